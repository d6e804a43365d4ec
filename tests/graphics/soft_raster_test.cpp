// The rasteriser's own loops for the game's usual blends give, pixel for pixel, what its generic
// pixel pipeline gives for the same factors, with the 256-bit rows and without them.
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
    float u0, u1, v1;      // u at its left and right sides, v at its bottom (0 at its top)
    float r, g, b, a;      // the vertex colour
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
        const float r = shape.r, g = shape.g, b = shape.b, a = shape.a;
        const RasterVertex tl{shape.x0, shape.y0, 0, 1, r, g, b, a, shape.u0, 0, 0};
        const RasterVertex br{shape.x1, shape.y1, 0, 1, r, g, b, a, shape.u1, shape.v1, 0};
        const RasterVertex tr{shape.x1, shape.y0, 0, 1, r, g, b, a, shape.u1, 0, 0};
        raster.Rect(tl, br);
        raster.Triangle(tl, tr, br);
        return target;
    }
};

TEST_F(SoftRasterBlends, EachOwnLoopMatchesTheGenericPipeline) {
    const SBlend blends[] = {
        {"off", false, gfx::kBlendOne, gfx::kBlendZero},
        {"one/zero", true, gfx::kBlendOne, gfx::kBlendZero},
        {"alpha", true, gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha},
        {"one/inverse alpha", true, gfx::kBlendOne, gfx::kBlendInvSrcAlpha},
        {"source colour/one", true, gfx::kBlendSrcColor, gfx::kBlendOne},
        {"destination colour/zero", true, gfx::kBlendDestColor, gfx::kBlendZero}};
    // Widths of 8 and more take the wide rows, with a tail when not a multiple of 8; a mirrored
    // rectangle's texels lie inside the texture from its first pixel centre to its last.
    const SShape shapes[] = {
        {"texel per pixel", true, 2, 3, 18, 19, 0, 1, 1, 255, 255, 255, 255},
        {"scaled up", true, 0, 0, 32, 32, 0, 1, 1, 255, 255, 255, 255},
        {"scaled up from a texel's second half", true, 0, 0, 30, 32, 0.03125f, 0.96875f, 1, 255,
         255, 255, 255},
        {"scaled down", true, 4, 4, 12, 12, 0, 1, 1, 255, 255, 255, 255},
        {"mirrored", true, 2, 3, 18, 19, 0.9375f, -0.0625f, 1, 255, 255, 255, 255},
        {"mirrored, 13 wide", true, 5, 1, 18, 17, 0.75f, -0.0625f, 1, 255, 255, 255, 255},
        {"tinted", true, 2, 3, 18, 19, 0, 1, 1, 200, 200, 200, 200},
        {"tinted in colour, 13 wide", true, 1, 2, 14, 18, 0, 0.8125f, 1, 250, 128, 30, 180},
        {"tinted and mirrored", true, 2, 3, 18, 19, 0.9375f, -0.0625f, 1, 40, 255, 160, 255},
        {"tinted and scaled up", true, 0, 0, 32, 32, 0, 1, 1, 255, 90, 255, 128},
        {"coloured", false, 1, 1, 31, 30, 0, 1, 1, 90, 90, 90, 90},
        {"opaque black over all", false, 0, 0, 32, 32, 0, 1, 1, 0, 0, 0, 255},
        {"opaque colour, 13 wide", false, 3, 2, 16, 30, 0, 1, 1, 200, 10, 90, 255},
        {"clear colour", false, 1, 1, 31, 30, 0, 1, 1, 255, 255, 255, 0},
        {"coloured, 3 wide", false, 5, 5, 8, 9, 0, 1, 1, 30, 220, 255, 77},
        {"texel per pixel, 3 wide", true, 5, 5, 8, 9, 0, 0.1875f, 1, 255, 255, 255, 255},
        {"past the target's edges", true, -3, -2, 35, 34, 0, 1, 1, 255, 255, 255, 255},
        {"coloured past the target's edges", false, -3, -2, 35, 34, 0, 1, 1, 10, 20, 30, 140},
        {"texture wrapping", true, 0, 0, 32, 32, 0, 2.5f, 2, 255, 255, 255, 255}};
    for (bool wide : {true, false}) {
        gfx::soft::SetWideRows(wide);
        for (const SBlend& blend : blends)
            for (const SShape& shape : shapes)
                EXPECT_EQ(Draw(blend, shape, false), Draw(blend, shape, true))
                    << blend.name << ", " << shape.name << (wide ? ", wide rows" : "");
    }
    gfx::soft::SetWideRows(true);
}

}  // namespace
