// SDL presenting of finished frames through a streaming texture.
#include "engine/graphics/device/sdl_presenter.h"

#include <SDL.h>

#include <cstring>

#include "engine/graphics/device/soft_raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gfx {

namespace {

// A GL renderer whose GL is itself a software rasteriser (a machine without a GPU, a virtual
// X server) adds a texture upload and a rasterised quad of its own to every frame, about a
// quarter of a level's cost; SDL's software renderer copies the frame straight to the window.
bool IsSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, soft)) return true;
    return false;
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           std::strcmp(info.name, "software") == 0;
}

#if defined(__x86_64__)
const bool g_avx2 = soft::HasWideRows();

// Eight pixels from `from`, opaque.
__attribute__((target("avx2"))) inline __m256i Opaque8(const uint32_t* from) {
    return _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)),
                           _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// WidenRow's once and twice, 32 pixels a turn while 32 remain and then eight; gives how many
// pixels of `from` it did.
__attribute__((target("avx2"))) int WidenRowWide(const uint32_t* from, int width, int times,
                                                 uint32_t* to) {
    const __m256i low = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3),
                  high = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    int x = 0;
    if (times == 2) {
        for (; x + 32 <= width; x += 32) {
            auto* out = reinterpret_cast<__m256i*>(to + 2 * x);
            for (int k = 0; k < 4; ++k) {
                const __m256i v = Opaque8(from + x + 8 * k);
                _mm256_storeu_si256(out + 2 * k, _mm256_permutevar8x32_epi32(v, low));
                _mm256_storeu_si256(out + 2 * k + 1, _mm256_permutevar8x32_epi32(v, high));
            }
        }
    } else {
        for (; x + 32 <= width; x += 32) {
            auto* out = reinterpret_cast<__m256i*>(to + x);
            for (int k = 0; k < 4; ++k)
                _mm256_storeu_si256(out + k, Opaque8(from + x + 8 * k));
        }
    }
    for (; x + 8 <= width; x += 8) {
        const __m256i v = Opaque8(from + x);
        auto* out = reinterpret_cast<__m256i*>(to + x * times);
        if (times == 1) {
            _mm256_storeu_si256(out, v);
        } else {
            _mm256_storeu_si256(out, _mm256_permutevar8x32_epi32(v, low));
            _mm256_storeu_si256(out + 1, _mm256_permutevar8x32_epi32(v, high));
        }
    }
    return x;
}
#endif

// One row of the frame, each pixel repeated `times` over, opaque.
void WidenRow(const uint32_t* from, int width, int times, uint32_t* to) {
    constexpr uint32_t kOpaque = 0xFF000000u;
    int x = 0;
#if defined(__x86_64__)
    if (g_avx2 && (times == 1 || times == 2)) {
        x = WidenRowWide(from, width, times, to);
        to += x * times;
    }
#endif
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    if (times == 1) {
        for (; x + 4 <= width; x += 4, to += 4)
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(to),
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), opaque));
    } else if (times == 2) {
        for (; x + 4 <= width; x += 4, to += 8) {
            const __m128i v =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), opaque);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi32(v, v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), _mm_unpackhi_epi32(v, v));
        }
    } else if (times == 4) {
        for (; x + 4 <= width; x += 4, to += 16) {
            const __m128i v =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), opaque);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi32(v, 0x00));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), _mm_shuffle_epi32(v, 0x55));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_shuffle_epi32(v, 0xAA));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 12), _mm_shuffle_epi32(v, 0xFF));
        }
    }
#endif
    for (; x < width; ++x) {
        const uint32_t pixel = from[x] | kOpaque;
        for (int k = 0; k < times; ++k)
            *to++ = pixel;
    }
}

}  // namespace

SdlPresenter::SdlPresenter(SDL_Window* window, bool softwareOnly) : window_(window) {
    if (!window_) return;
    renderer_ = SDL_GetRenderer(window_);  // a renderer the window already has is shared
    if (!renderer_) {
        if (!softwareOnly) {
            renderer_ = SDL_CreateRenderer(window_, -1, 0);
            if (renderer_ && IsSoftwareGl(renderer_)) {
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
                softwareOnly = true;
            }
        }
        // Nothing is shown in a headless run, and a software GL is the cost being avoided:
        // no GL context behind the window surface either.
        if (softwareOnly) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        owned_ = renderer_ != nullptr;
    }
    if (!renderer_) return;
    // Our own software renderer draws into the window's surface, where a frame can go directly.
    direct_ = owned_ && IsSoftwareRenderer(renderer_);
    windowId_ = SDL_GetWindowID(window_);
    SDL_AddEventWatch(WatchEvents, this);
}

SdlPresenter::~SdlPresenter() {
    if (renderer_) SDL_DelEventWatch(WatchEvents, this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_ && owned_) SDL_DestroyRenderer(renderer_);
}

// Called as each event is queued, on the thread that pumps them.
int SdlPresenter::WatchEvents(void* self, SDL_Event* event) {
    auto* presenter = static_cast<SdlPresenter*>(self);
    bool lost = event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET;
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == presenter->windowId_) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                lost = true;
                break;
            default:
                break;
        }
    }
    if (lost) presenter->stale_ = true;
    return 1;
}

void SdlPresenter::SetDestination(int x, int y, int width, int height) {
    if (!hasDestination_ || x != dx_ || y != dy_ || width != dw_ || height != dh_) stale_ = true;
    hasDestination_ = true;
    dx_ = x, dy_ = y, dw_ = width, dh_ = height;
}

void SdlPresenter::ClearDestination() {
    if (hasDestination_) stale_ = true;
    hasDestination_ = false;
}

void SdlPresenter::SetBorderColour(uint32_t rgb) {
    if (rgb != border_) stale_ = true;
    border_ = rgb;
}

bool SdlPresenter::PresentRepeat(const uint32_t* pixels, int width, int height, int pitch) {
    if (stale_ || width != shownWidth_ || height != shownHeight_)
        return PresentFrame(pixels, width, height, pitch);
    return true;
}

bool SdlPresenter::PresentFrame(const uint32_t* pixels, int width, int height, int pitch) {
    stale_ = false;  // what arrives from here on marks it again
    if (Show(pixels, width, height, pitch)) {
        shownWidth_ = width, shownHeight_ = height;
        return true;
    }
    stale_ = true;
    return false;
}

// A window that is a whole multiple of the frame each way takes it scaled straight into its
// surface: each row widened once, then copied down over the rows it covers. Any other window,
// or a surface of another pixel format, goes through the renderer's own stretch.
bool SdlPresenter::ShowScaled(const uint32_t* pixels, int width, int height, int pitch) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !surface->format ||
        (surface->format->format != SDL_PIXELFORMAT_RGB888 &&
         surface->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    const int across = surface->w / width, down = surface->h / height;
    if (across < 1 || down < 1 || across * width != surface->w || down * height != surface->h)
        return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    auto* to = static_cast<uint8_t*>(surface->pixels);
    const auto* from = reinterpret_cast<const uint8_t*>(pixels);
    const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
    // Rows side by side in both, each shown once: the frame widens as one row.
    if (down == 1 && static_cast<size_t>(pitch) == static_cast<size_t>(width) * 4 &&
        static_cast<size_t>(surface->pitch) == rowBytes) {
        WidenRow(pixels, width * height, across, reinterpret_cast<uint32_t*>(to));
    } else {
        for (int y = 0; y < height; ++y) {
            uint8_t* row = to + static_cast<size_t>(y) * down * surface->pitch;
            WidenRow(reinterpret_cast<const uint32_t*>(from + static_cast<size_t>(y) * pitch),
                     width, across, reinterpret_cast<uint32_t*>(row));
            for (int k = 1; k < down; ++k)
                std::memcpy(row + static_cast<size_t>(k) * surface->pitch, row, rowBytes);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return SDL_UpdateWindowSurface(window_) == 0;
}

bool SdlPresenter::Show(const uint32_t* pixels, int width, int height, int pitch) {
    if (!renderer_ || !pixels || width <= 0 || height <= 0) return false;
    if (direct_ && !hasDestination_ && ShowScaled(pixels, width, height, pitch)) return true;
    if (!texture_ || width != textureWidth_ || height != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
        if (!texture_) return false;
        // The frame replaces what is shown; its alpha is not blended into the window.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = width, textureHeight_ = height;
    }
    if (SDL_UpdateTexture(texture_, nullptr, pixels, pitch) != 0) return false;
    if (hasDestination_) {  // the border shows only around a frame that does not fill the window
        SDL_SetRenderDrawColor(renderer_, (border_ >> 16) & 255, (border_ >> 8) & 255,
                               border_ & 255, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_Rect dst{dx_, dy_, dw_, dh_};
    if (SDL_RenderCopy(renderer_, texture_, nullptr, hasDestination_ ? &dst : nullptr) != 0)
        return false;
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace gfx
