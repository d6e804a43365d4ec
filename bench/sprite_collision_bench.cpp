// Pixel collision tests of two 32 x 32 sprites with a ring mask, overlapping by half, on the
// integer, scaled and rotated paths: the cost of one precise instance test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/sprite/sprite.h"
#include "engine/texture/texture_table.h"

namespace {

// A ring, so the test walks most of the overlap before it meets a solid pair.
CSprite& Ring() {
    static CSprite sprite;
    static bool made = false;
    if (!made) {
        Texture_Init();
        std::vector<uint32_t> pixels(32 * 32, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double r = std::hypot(x - 15.5, y - 15.5);
                if (r > 13 && r < 15) pixels[static_cast<size_t>(y) * 32 + x] = 0xFFFFFFFFu;
            }
        sprite.LoadFromImage(pixels.data(), 32, 32, 1, true, false, false, 16, 16, true);
        sprite.transparent = true;
        sprite.CreateMask();
        made = true;
    }
    return sprite;
}

void Collide(benchmark::State& state, float scale, float angle) {
    CSprite& s = Ring();
    const SSpritePlacement a{0, {84, 84, 115, 115}, 100, 100, scale, scale, angle};
    const SSpritePlacement b{0, {100, 84, 131, 115}, 116, 100, 1, 1, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(s.PreciseCollision(a, s, b));
}

void BM_PreciseInteger(benchmark::State& state) {
    Collide(state, 1, 0);
}
void BM_PreciseScaled(benchmark::State& state) {
    Collide(state, 1.25f, 0);
}
void BM_PreciseRotated(benchmark::State& state) {
    Collide(state, 1, 30);
}
BENCHMARK(BM_PreciseInteger);
BENCHMARK(BM_PreciseScaled);
BENCHMARK(BM_PreciseRotated);

}  // namespace
