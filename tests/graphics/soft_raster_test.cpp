// The rasteriser's own loops for the game's usual blends give, pixel for pixel, what its generic
// pixel pipeline gives for the same factors.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/device/gfx_device.h"
#include "engine/graphics/device/soft_raster.h"

namespace {

using gfx::soft::Rasteriser;
using gfx::soft::RasterState;
using gfx::soft::RasterVertex;

constexpr int kSize = 32;

// Pixels of every kind of alpha, clear and opaque included, and colours that saturate.
uint32_t Varied(uint32_t seed) {
    uint32_t x = seed * 2654435761u + 0x9E3779B9u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    const uint32_t alphas[] = {0, 255, 128, 1, 254, x >> 24};
    return (alphas[(x >> 5) % 6] << 24) | (x & 0x00FFFFFFu);
}

struct SBlend {
    const char* name;
    bool blend;
    uint32_t src, dest;
};

struct SShape {
    const char* name;
    bool textured;
    float x0, y0, x1, y1;  // the rectangle on the target
    float u1, v1;          // the texture coordinates of its bottom-right corner
    float colour;          // each channel of the vertex colour
};

class SoftRasterBlends : public ::testing::Test {
protected:
    std::vector<uint32_t> Draw(const SBlend& blend, const SShape& shape, bool generic) {
        std::vector<uint32_t> target(kSize * kSize), texels(16 * 16);
        for (int i = 0; i < kSize * kSize; ++i)
            target[size_t(i)] = Varied(uint32_t(i));
        for (int i = 0; i < 16 * 16; ++i)
            texels[size_t(i)] = Varied(uint32_t(i) + 7000u);
        RasterState s;
        s.colour = target.data();
        s.pitch = kSize;
        s.clipRight = s.clipBottom = kSize;
        s.texture = {texels.data(), 16, 16, true};
        s.textured = shape.textured;
        s.blend = blend.blend;
        s.srcBlend = blend.src;
        s.destBlend = blend.dest;
        // An alpha test that every pixel passes leaves the pixels alone but takes the loop
        // of the full pipeline.
        s.alphaTest = generic;
        s.alphaFunc = gfx::kCmpAlways;
        Rasteriser raster;
        raster.Prepare(s);
        const float c = shape.colour;
        const RasterVertex tl{shape.x0, shape.y0, 0, 1, c, c, c, c, 0, 0, 0};
        const RasterVertex br{shape.x1, shape.y1, 0, 1, c, c, c, c, shape.u1, shape.v1, 0};
        const RasterVertex tr{shape.x1, shape.y0, 0, 1, c, c, c, c, shape.u1, 0, 0};
        raster.Rect(tl, br);
        raster.Triangle(tl, tr, br);
        return target;
    }
};

TEST_F(SoftRasterBlends, EachOwnLoopMatchesTheGenericPipeline) {
    const SBlend blends[] = {{"off", false, gfx::kBlendOne, gfx::kBlendZero},
                             {"one/zero", true, gfx::kBlendOne, gfx::kBlendZero},
                             {"alpha", true, gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha},
                             {"one/inverse alpha", true, gfx::kBlendOne, gfx::kBlendInvSrcAlpha},
                             {"source colour/one", true, gfx::kBlendSrcColor, gfx::kBlendOne}};
    const SShape shapes[] = {{"texel per pixel", true, 2, 3, 18, 19, 1, 1, 255},
                             {"scaled up", true, 0, 0, 32, 32, 1, 1, 255},
                             {"scaled down", true, 4, 4, 12, 12, 1, 1, 255},
                             {"tinted", true, 2, 3, 18, 19, 1, 1, 200},
                             {"coloured", false, 1, 1, 31, 30, 1, 1, 90},
                             {"texture wrapping", true, 0, 0, 32, 32, 2.5f, 2, 255}};
    for (const SBlend& blend : blends)
        for (const SShape& shape : shapes)
            EXPECT_EQ(Draw(blend, shape, false), Draw(blend, shape, true))
                << blend.name << ", " << shape.name;
}

}  // namespace
