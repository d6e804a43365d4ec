// Sprite throughput of the drawing device against SDL's own software renderer: 2,000
// alpha-blended 32 x 32 textured quads per frame into a 320 x 240 target, shown scaled in a
// 1280 x 960 window. Run with SDL_VIDEODRIVER=offscreen; the fps counters compare the two.
#include <SDL.h>
#include <benchmark/benchmark.h>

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

void RunDeviceSprites(benchmark::State& state, bool present, bool repeat = false) {
    auto window = BenchWindow(state);
    if (!window) return;
    if (!GR_D3D_Init(window.get(), kTargetW, kTargetH, 0)) {
        state.SkipWithError("device start-up failed");
        return;
    }
    std::vector<uint32_t> pixels = SpritePixels();
    SDeviceTexture* tex =
        GR_Texture_CreateFromPixels(pixels.data(), kSpriteSize, kSpriteSize, nullptr);
    const std::vector<Placement> at = Placements();
    Draw_SetInterpolation(false);
    Draw_SetBlendMode(0);
    if (SDL_Renderer* r = SDL_GetRenderer(window->Native())) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) == 0)
            state.SetLabel(std::string("presented by ") + info.name);
    }
    int64_t frames = 0;
    for (auto _ : state) {
        GR_D3D_BeginFrame();
        // Unless asked, each frame differs from the last (by one step of the background), so
        // the device draws it in full rather than repeating it.
        GR_D3D_Clear(0xFF302010u ^ (repeat ? 0u : static_cast<uint32_t>(frames & 1)), 1.0f, 7);
        auto* v = static_cast<SVertexPCT*>(
            GR_D3D_ReserveVertices(kPrimTriangleList, tex, kVertexPosColourUV, kSprites * 6));
        for (const Placement& p : at) {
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
        ++frames;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    GR_Texture_Free(tex);
    GR_D3D_Shutdown();
}

void BM_DeviceSprites(benchmark::State& state) {
    RunDeviceSprites(state, true);
}
// The same frames without presenting: the rasteriser's share of a frame.
void BM_DeviceSpritesDrawOnly(benchmark::State& state) {
    RunDeviceSprites(state, false);
}
// One frame over and over: what an unchanging picture (an idle menu) costs once it repeats.
void BM_DeviceSpritesRepeated(benchmark::State& state) {
    RunDeviceSprites(state, true, true);
}

void RunSdlSprites(benchmark::State& state, bool present) {
    auto window = BenchWindow(state);
    if (!window) return;
    SDL_Renderer* r = SDL_CreateRenderer(window->Native(), -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            kTargetW, kTargetH);
    SDL_Texture* sprite = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                            kSpriteSize, kSpriteSize);
    std::vector<uint32_t> pixels = SpritePixels();
    SDL_UpdateTexture(sprite, nullptr, pixels.data(), kSpriteSize * 4);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);  // shown as is, as the device's frame
    const std::vector<Placement> at = Placements();
    int64_t frames = 0;
    for (auto _ : state) {
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 0x30, 0x20, 0x10, 0xFF);
        SDL_RenderClear(r);
        for (const Placement& p : at) {
            SDL_Rect dst{p.x, p.y, kSpriteSize, kSpriteSize};
            SDL_RenderCopy(r, sprite, nullptr, &dst);
        }
        SDL_SetRenderTarget(r, nullptr);
        if (present) {
            SDL_RenderCopy(r, target, nullptr, nullptr);
            SDL_RenderPresent(r);
        }
        ++frames;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
}

void BM_SdlSoftwareRendererSprites(benchmark::State& state) {
    RunSdlSprites(state, true);
}
void BM_SdlSoftwareRendererSpritesDrawOnly(benchmark::State& state) {
    RunSdlSprites(state, false);
}

}  // namespace

BENCHMARK(BM_DeviceSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeviceSpritesDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeviceSpritesRepeated)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlSoftwareRendererSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlSoftwareRendererSpritesDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
