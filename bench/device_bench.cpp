// Sprite throughput of the drawing device against SDL's own software renderer: 2,000
// alpha-blended 32 x 32 textured quads per frame into a 320 x 240 target, shown scaled in a
// 1280 x 960 window. Run with SDL_VIDEODRIVER=offscreen; the fps counters compare the two, and
// BM_SpritesDeviceAgainstSdl gives their ratio from one run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/host/window.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kTargetW = 320, kTargetH = 240;
constexpr int kWindowW = 1280, kWindowH = 960;
constexpr int kSpriteSize = 32;

struct Placement {
    int x, y;
};

// The same scattered positions for both renderers, some partly off the target.
std::vector<Placement> Placements() {
    std::vector<Placement> out;
    uint32_t s = 12345;
    for (int i = 0; i < kSprites; ++i) {
        s = s * 1664525u + 1013904223u;
        int x = static_cast<int>(s >> 16) % (kTargetW + kSpriteSize) - kSpriteSize / 2;
        s = s * 1664525u + 1013904223u;
        int y = static_cast<int>(s >> 16) % (kTargetH + kSpriteSize) - kSpriteSize / 2;
        out.push_back({x, y});
    }
    return out;
}

// A soft-edged disc: opaque middle, a blended rim, transparent corners (0xAARRGGBB).
std::vector<uint32_t> SpritePixels() {
    std::vector<uint32_t> px(kSpriteSize * kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            double dx = x + 0.5 - 16, dy = y + 0.5 - 16, d = std::sqrt(dx * dx + dy * dy);
            double a = d < 10 ? 1.0 : (d < 16 ? (16 - d) / 6 : 0.0);
            uint32_t alpha = static_cast<uint32_t>(a * 255 + 0.5);
            px[static_cast<size_t>(y) * kSpriteSize + x] = alpha << 24 |
                                                           static_cast<uint32_t>(x * 8) << 16 |
                                                           static_cast<uint32_t>(y * 8) << 8 | 0x80;
        }
    return px;
}

std::unique_ptr<host::Window> BenchWindow(benchmark::State& state) {
    // Both renderers present through the same unaccelerated window surface, as the device's
    // presenter does in a headless run, whichever benchmark runs first.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    host::WindowOptions options;
    options.width = kWindowW;
    options.height = kWindowH;
    options.title = "device bench";
    options.resizable = false;
    std::string error;
    auto window = host::Window::Create(options, &error);
    if (!window) state.SkipWithError(("no window: " + error).c_str());
    return window;
}

// The device's side: its window, the device on it and the sprite texture.
class CDeviceSprites {
public:
    explicit CDeviceSprites(benchmark::State& state)
        : window_(BenchWindow(state)), at_(Placements()) {
        if (!window_) return;
        if (!GR_D3D_Init(window_.get(), kTargetW, kTargetH, 0)) {
            state.SkipWithError("device start-up failed");
            return;
        }
        started_ = true;
        std::vector<uint32_t> pixels = SpritePixels();
        tex_ = GR_Texture_CreateFromPixels(pixels.data(), kSpriteSize, kSpriteSize, nullptr);
        Draw_SetInterpolation(false);
        Draw_SetBlendMode(0);
        if (SDL_Renderer* r = SDL_GetRenderer(window_->Native())) {
            SDL_RendererInfo info;
            if (SDL_GetRendererInfo(r, &info) == 0)
                state.SetLabel(std::string("presented by ") + info.name);
        }
    }
    ~CDeviceSprites() {
        if (!started_) return;
        GR_Texture_Free(tex_);
        GR_D3D_Shutdown();
    }
    bool Ready() const { return started_; }

    void Frame(bool present, bool repeat = false) {
        GR_D3D_BeginFrame();
        // Unless asked, each frame differs from the last (by one step of the background), so
        // the device draws it in full rather than repeating it.
        GR_D3D_Clear(0xFF302010u ^ (repeat ? 0u : static_cast<uint32_t>(frames_ & 1)), 1.0f, 7);
        auto* v = static_cast<SVertexPCT*>(
            GR_D3D_ReserveVertices(kPrimTriangleList, tex_, kVertexPosColourUV, kSprites * 6));
        for (const Placement& p : at_) {
            float x1 = static_cast<float>(p.x), y1 = static_cast<float>(p.y);
            float x2 = x1 + kSpriteSize, y2 = y1 + kSpriteSize;
            const uint32_t c = 0xFFFFFFFFu;
            *v++ = {x1, y1, 0, c, 0, 0};
            *v++ = {x2, y1, 0, c, 1, 0};
            *v++ = {x2, y2, 0, c, 1, 1};
            *v++ = {x2, y2, 0, c, 1, 1};
            *v++ = {x1, y2, 0, c, 0, 1};
            *v++ = {x1, y1, 0, c, 0, 0};
        }
        GR_D3D_EndFrame(present);
        ++frames_;
    }

private:
    std::unique_ptr<host::Window> window_;
    std::vector<Placement> at_;
    SDeviceTexture* tex_ = nullptr;
    bool started_ = false;
    int64_t frames_ = 0;
};

// SDL's software renderer on a window of its own, drawing the same sprites into a target
// texture of the device's size and showing it scaled, as the device's frame is.
class CSdlSprites {
public:
    explicit CSdlSprites(benchmark::State& state) : window_(BenchWindow(state)), at_(Placements()) {
        if (!window_) return;
        r_ = SDL_CreateRenderer(window_->Native(), -1, SDL_RENDERER_SOFTWARE);
        if (!r_) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        target_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    kTargetW, kTargetH);
        sprite_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    kSpriteSize, kSpriteSize);
        std::vector<uint32_t> pixels = SpritePixels();
        SDL_UpdateTexture(sprite_, nullptr, pixels.data(), kSpriteSize * 4);
        SDL_SetTextureBlendMode(sprite_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);  // shown as is, as the device's frame
    }
    ~CSdlSprites() {
        if (!r_) return;
        SDL_DestroyTexture(sprite_);
        SDL_DestroyTexture(target_);
        SDL_DestroyRenderer(r_);
    }
    bool Ready() const { return r_ != nullptr; }

    void Frame(bool present) {
        SDL_SetRenderTarget(r_, target_);
        SDL_SetRenderDrawColor(r_, 0x30, 0x20, 0x10, 0xFF);
        SDL_RenderClear(r_);
        for (const Placement& p : at_) {
            SDL_Rect dst{p.x, p.y, kSpriteSize, kSpriteSize};
            SDL_RenderCopy(r_, sprite_, nullptr, &dst);
        }
        SDL_SetRenderTarget(r_, nullptr);
        if (present) {
            SDL_RenderCopy(r_, target_, nullptr, nullptr);
            SDL_RenderPresent(r_);
        }
    }

private:
    std::unique_ptr<host::Window> window_;
    std::vector<Placement> at_;
    SDL_Renderer* r_ = nullptr;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* sprite_ = nullptr;
};

template <typename Sprites, typename... Flags>
void RunSprites(benchmark::State& state, Flags... flags) {
    Sprites sprites(state);
    if (!sprites.Ready()) return;
    int64_t frames = 0;
    for (auto _ : state) {
        sprites.Frame(flags...);
        ++frames;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_DeviceSprites(benchmark::State& state) {
    RunSprites<CDeviceSprites>(state, true);
}
// The same frames without presenting: the rasteriser's share of a frame.
void BM_DeviceSpritesDrawOnly(benchmark::State& state) {
    RunSprites<CDeviceSprites>(state, false);
}
// One frame over and over: what an unchanging picture (an idle menu) costs once it repeats.
void BM_DeviceSpritesRepeated(benchmark::State& state) {
    RunSprites<CDeviceSprites>(state, true, true);
}

void BM_SdlSoftwareRendererSprites(benchmark::State& state) {
    RunSprites<CSdlSprites>(state, true);
}
void BM_SdlSoftwareRendererSpritesDrawOnly(benchmark::State& state) {
    RunSprites<CSdlSprites>(state, false);
}

// Both renderers side by side in one run, for their ratio: each iteration is a round of a few
// frames of each, drawn and draw only, in turns, and each keeps its fastest round, so a busy
// machine's slow moments fall on both alike and leave the ratio. Run it pinned to one core
// (taskset -c N).
void BM_SpritesDeviceAgainstSdl(benchmark::State& state) {
    CDeviceSprites device(state);
    CSdlSprites sdl(state);
    if (!device.Ready() || !sdl.Ready()) return;
    constexpr int kFrames = 8;
    double best[4] = {1e30, 1e30, 1e30, 1e30};  // device drawn, SDL drawn, then draw only
    auto time = [&](int slot, auto&& frame) {
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < kFrames; ++k)
            frame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count() /
            kFrames;
        best[slot] = std::min(best[slot], ms);
    };
    for (auto _ : state) {
        for (const bool present : {true, false}) {
            const int at = present ? 0 : 2;
            time(at, [&] { device.Frame(present); });
            time(at + 1, [&] { sdl.Frame(present); });
        }
    }
    state.counters["device_ms"] = best[0];
    state.counters["sdl_ms"] = best[1];
    state.counters["device_draw_ms"] = best[2];
    state.counters["sdl_draw_ms"] = best[3];
    state.counters["drawn_x"] = best[1] / best[0];
    state.counters["draw_only_x"] = best[3] / best[2];
}

}  // namespace

BENCHMARK(BM_DeviceSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeviceSpritesDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeviceSpritesRepeated)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlSoftwareRendererSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlSoftwareRendererSpritesDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesDeviceAgainstSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(80);
