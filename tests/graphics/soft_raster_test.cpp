// The rasteriser's own loops for the game's usual blends give, pixel for pixel, what its generic
// pixel pipeline gives for the same factors, with the 256-bit rows and without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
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
    bool linear = false;   // filtered when magnified and minified
};

class SoftRasterBlends : public ::testing::Test {
protected:
    // Plain texels come in rows of white, opaque black or an opaque colour, as a light map or a
    // room's picture has them, with a varied one here and there.
    // `packed` gives Rect the colour packed too, as the device gives it a rectangle's.
    std::vector<uint32_t> Draw(const SBlend& blend, const SShape& shape, bool generic,
                               bool plainTexels = false, bool packed = false) {
        std::vector<uint32_t> target(kSize * kSize), texels(16 * 16);
        for (int i = 0; i < kSize * kSize; ++i)
            target[size_t(i)] = Varied(uint32_t(i));
        const uint32_t plain[] = {0xFFFFFFFFu, 0xFF000000u, 0xFF3080C0u};
        for (int i = 0; i < 16 * 16; ++i)
            texels[size_t(i)] =
                plainTexels && i % 23 != 0 ? plain[(i / 16) % 3] : Varied(uint32_t(i) + 7000u);
        RasterState s;
        s.colour = target.data();
        s.pitch = kSize;
        s.clipRight = s.clipBottom = kSize;
        s.texture = {texels.data(), 16, 16, true};
        s.textured = shape.textured;
        s.linearMag = s.linearMin = shape.linear;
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
        const auto channel = [](float c, int shift) { return int64_t(c) << shift; };
        raster.Rect(tl, br,
                    packed ? channel(a, 24) | channel(r, 16) | channel(g, 8) | channel(b, 0) : -1);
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
        {"texel per pixel from a texel's last quarter, 12 wide", true, 2.75f, 3, 14.75f, 19,
         0.03125f, 0.78125f, 1, 255, 255, 255, 255},
        {"scaled up", true, 0, 0, 32, 32, 0, 1, 1, 255, 255, 255, 255},
        {"scaled up from a texel's second half", true, 0, 0, 30, 32, 0.03125f, 0.96875f, 1, 255,
         255, 255, 255},
        {"scaled down", true, 4, 4, 12, 12, 0, 1, 1, 255, 255, 255, 255},
        {"mirrored", true, 2, 3, 18, 19, 0.9375f, -0.0625f, 1, 255, 255, 255, 255},
        {"mirrored, 13 wide", true, 5, 1, 18, 17, 0.75f, -0.0625f, 1, 255, 255, 255, 255},
        {"tinted", true, 2, 3, 18, 19, 0, 1, 1, 200, 200, 200, 200},
        // Rows of 16 go two at a time: an odd count leaves one over.
        {"texel per pixel, 15 rows", true, 2, 3, 18, 18, 0, 1, 0.9375f, 255, 255, 255, 255},
        {"tinted, 15 rows", true, 2, 3, 18, 18, 0, 1, 0.9375f, 250, 128, 30, 180},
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
        {"texture wrapping", true, 0, 0, 32, 32, 0, 2.5f, 2, 255, 255, 255, 255},
        {"off the whole pixel", true, 2.3f, 3.6f, 18.3f, 19.6f, 0, 1, 1, 255, 255, 255, 255},
        {"off the whole pixel, tinted", true, 1.7f, 2.45f, 17.7f, 18.45f, 0, 1, 1, 250, 128, 30,
         180},
        {"clipped at the left", true, -5, 3, 11, 19, 0, 1, 1, 255, 255, 255, 255},
        {"clipped at the top", true, 2, -7, 18, 9, 0, 1, 1, 255, 255, 255, 255},
        {"clipped at the right", true, 20, 3, 36, 19, 0, 1, 1, 255, 255, 255, 255},
        {"clipped at the bottom", true, 2, 25, 18, 41, 0, 1, 1, 255, 255, 255, 255},
        {"5 x 7", true, 4, 6, 9, 13, 0.25f, 0.5625f, 0.4375f, 255, 255, 255, 255},
        {"one row", true, 3, 4, 19, 5, 0, 1, 0.0625f, 255, 255, 255, 255},
        {"wholly off the target", true, 40, 3, 56, 19, 0, 1, 1, 255, 255, 255, 255},
        {"thinner than a sub-pixel", true, 5, 5, 5.001f, 21, 0, 1, 1, 255, 255, 255, 255},
        {"scaled up, filtered", true, 0, 0, 32, 32, 0, 1, 1, 255, 255, 255, 255, true},
        {"scaled down, filtered", true, 4, 4, 12, 12, 0, 1, 1, 255, 255, 255, 255, true},
        {"texel per pixel, filtered", true, 2, 3, 18, 19, 0, 1, 1, 255, 255, 255, 255, true},
        {"u past the texture's last texel", true, 2, 3, 18, 19, 0.0625f, 1.0625f, 1, 255, 255, 255,
         255}};
    for (bool wide : {true, false}) {
        gfx::soft::SetWideRows(wide);
        for (const SBlend& blend : blends)
            for (const SShape& shape : shapes)
                for (bool plain : {false, true})
                    for (bool packed : {false, true}) {
                        if (plain && !shape.textured) continue;
                        EXPECT_EQ(Draw(blend, shape, false, plain, packed),
                                  Draw(blend, shape, true, plain))
                            << blend.name << ", " << shape.name << (wide ? ", wide rows" : "")
                            << (plain ? ", plain texels" : "") << (packed ? ", packed" : "");
                    }
    }
    gfx::soft::SetWideRows(true);
}

// A whole picture's row of one colour by (source colour, one), the frame's opaque fix among
// them, as long rows: runs of 32 pixels, of 8 and a tail, each as the generic pipeline sets it.
TEST(SoftRasterRows, LongRowsOfSourceColourOneMatchTheGenericPipeline) {
    constexpr int kW = 77, kH = 3;  // 64 + 8 + 5
    const uint32_t colours[] = {0xFF000000u, 0xC0804020u, 0x10FFFFFFu};
    const auto draw = [&](uint32_t colour, bool generic) {
        std::vector<uint32_t> target(kW * kH);
        for (int i = 0; i < kW * kH; ++i)
            target[size_t(i)] = Varied(uint32_t(i) + 40u);
        RasterState s;
        s.colour = target.data();
        s.pitch = kW;
        s.clipRight = kW, s.clipBottom = kH;
        s.srcBlend = gfx::kBlendSrcColor;
        s.destBlend = gfx::kBlendOne;
        s.alphaTest = generic;  // passed by every pixel, through the full pipeline
        s.alphaFunc = gfx::kCmpAlways;
        Rasteriser raster;
        raster.Prepare(s);
        const auto channel = [colour](int shift) { return float((colour >> shift) & 255); };
        const float r = channel(16), g = channel(8), b = channel(0), a = channel(24);
        raster.Rect({-0.5f, -0.5f, 0, 1, r, g, b, a, 0, 0, 0},
                    {kW - 0.5f, kH - 0.5f, 0, 1, r, g, b, a, 1, 1, 0});
        return target;
    };
    for (bool wide : {true, false}) {
        gfx::soft::SetWideRows(wide);
        for (uint32_t colour : colours)
            EXPECT_EQ(draw(colour, false), draw(colour, true))
                << std::hex << colour << (wide ? ", wide rows" : "");
    }
    gfx::soft::SetWideRows(true);
}

// A picture drawn whole onto another by (one, 1 - source alpha) and a light map then multiplied
// over it, texel for pixel, leave in one pass what the two rectangles leave one after the other:
// a width of 22 takes the wide rows, the four-pixel loop and a tail, each row mixing runs of
// opaque, clear and partly clear texels over the target and white, opaque black, one colour and
// varied texels in the light map, over rows of the target opaque and rows of varied alpha.
TEST(SoftRasterPasses, AnOverAndAMultiplyInOnePassLeaveWhatTheirRectanglesLeave) {
    constexpr int kW = 22, kH = 12;
    std::vector<uint32_t> start(kW * kH), over(kW * kH), light(kW * kH);
    const uint32_t plain[] = {0xFFFFFFFFu, 0xFF000000u, 0xFF3080C0u};
    for (int i = 0; i < kW * kH; ++i) {
        const int row = i / kW, x = i % kW;
        // Every other row opaque, as the picture the game draws over is after its last frame.
        start[size_t(i)] = Varied(uint32_t(i) + 300u) | (row % 2 == 0 ? 0xFF000000u : 0);
        // Rows of opaque texels, of varied ones, and opaque ones broken by one clear texel.
        const uint32_t opaque = Varied(uint32_t(i) + 900u) | 0xFF000000u;
        over[size_t(i)] = row % 3 == 0   ? opaque
                          : row % 3 == 1 ? Varied(uint32_t(i) + 900u)
                                         : (x == 5 || x == 17 ? 0x00102030u : opaque);
        // Rows of one plain texel each, with a varied one in some of the groups of eight.
        light[size_t(i)] = row % 4 == 3 || (row % 2 == 1 && x == 20) ? Varied(uint32_t(i) + 50u)
                                                                     : plain[(row / 2 + x / 8) % 3];
    }
    const auto twoRects = [&](bool multiply) {
        std::vector<uint32_t> target = start;
        const RasterVertex tl{-0.5f, -0.5f, 0, 1, 255, 255, 255, 255, 0, 0, 0};
        const RasterVertex br{kW - 0.5f, kH - 0.5f, 0, 1, 255, 255, 255, 255, 1, 1, 0};
        for (int pass = 0; pass < (multiply ? 2 : 1); ++pass) {
            RasterState s;
            s.colour = target.data();
            s.pitch = kW;
            s.clipRight = kW, s.clipBottom = kH;
            s.texture = {pass == 0 ? over.data() : light.data(), kW, kH, false};
            s.textured = true;
            s.srcBlend = pass == 0 ? gfx::kBlendOne : gfx::kBlendDestColor;
            s.destBlend = pass == 0 ? gfx::kBlendInvSrcAlpha : gfx::kBlendZero;
            Rasteriser raster;
            raster.Prepare(s);
            EXPECT_TRUE(raster.DrawsWhole(
                tl, br,
                pass == 0 ? Rasteriser::EWholeMode::kOver : Rasteriser::EWholeMode::kMultiply));
            raster.Rect(tl, br);
        }
        return target;
    };
    for (bool wide : {true, false}) {
        gfx::soft::SetWideRows(wide);
        std::vector<uint32_t> overOnly = start, both = start;
        gfx::soft::OverRows(over.data(), overOnly.data(), kW, kH);
        gfx::soft::OverThenMultiplyRows(over.data(), light.data(), both.data(), kW, kH);
        EXPECT_EQ(overOnly, twoRects(false)) << (wide ? "wide rows" : "");
        EXPECT_EQ(both, twoRects(true)) << (wide ? "wide rows" : "");
        // Told where the light map is not black, and then that the target is wholly opaque.
        gfx::soft::SBlockRuns lit;
        gfx::soft::FindLitRuns(light.data(), kW, kH, lit);
        EXPECT_FALSE(lit.runs.empty());
        both = start;
        gfx::soft::OverThenMultiplyRows(over.data(), light.data(), both.data(), kW, kH, &lit);
        EXPECT_EQ(both, twoRects(true)) << "lit blocks" << (wide ? ", wide rows" : "");
    }
    for (uint32_t& pixel : start)
        pixel |= 0xFF000000u;
    for (bool wide : {true, false}) {
        gfx::soft::SetWideRows(wide);
        gfx::soft::SBlockRuns lit;
        gfx::soft::FindLitRuns(light.data(), kW, kH, lit);
        std::vector<uint32_t> both = start;
        gfx::soft::OverThenMultiplyRows(over.data(), light.data(), both.data(), kW, kH, &lit, true);
        EXPECT_EQ(both, twoRects(true)) << "an opaque target" << (wide ? ", wide rows" : "");
    }
    gfx::soft::SetWideRows(true);
}

// A picture drawn whole by (one, 1 - source alpha) onto rows long enough for turns of 32: the
// wide rows leave what the four-pixel loop leaves, over a target of varied alpha, for rows
// wholly opaque, opaque but for one clear or partly clear texel in each place a turn can hold
// it, and varied; 78 pixels take two turns, a block of eight, the four-pixel loop and a tail.
TEST(SoftRasterPasses, AnOverOfLongRowsLeavesWhatTheNarrowLoopLeaves) {
    constexpr int kW = 78;
    const int breaks[] = {0, 9, 31, 32, 45, 63, 64, 71, 72, 76};
    const int kH = 2 * int(std::size(breaks)) + 2;
    std::vector<uint32_t> start(size_t(kW * kH)), over(size_t(kW * kH));
    for (int i = 0; i < kW * kH; ++i) {
        const int row = i / kW, x = i % kW;
        start[size_t(i)] = Varied(uint32_t(i) + 300u);
        const uint32_t opaque = Varied(uint32_t(i) + 900u) | 0xFF000000u;
        const int b = (row - 1) / 2;
        if (row == 0)
            over[size_t(i)] = opaque;
        else if (row == kH - 1)
            over[size_t(i)] = Varied(uint32_t(i) + 900u);
        else
            over[size_t(i)] = x == breaks[b] ? (row % 2 == 1 ? 0x00102030u : 0x80102030u) : opaque;
    }
    std::vector<uint32_t> rows[2];
    for (bool wide : {true, false}) {
        gfx::soft::SetWideRows(wide);
        rows[wide] = start;
        gfx::soft::OverRows(over.data(), rows[wide].data(), kW, kH);
    }
    gfx::soft::SetWideRows(true);
    for (int row = 0; row < kH; ++row)
        EXPECT_TRUE(std::equal(rows[1].begin() + row * kW, rows[1].begin() + (row + 1) * kW,
                               rows[0].begin() + row * kW))
            << "row " << row;
}

// A light map's blocks of eight not all opaque black, row by row, as runs of white blocks and
// runs of blocks neither black nor white; a row's last pixels short of eight are in none.
TEST(SoftRasterPasses, LitRunsHoldEachRunOfWhiteBlocksAndOfOtherBlocks) {
    constexpr int kW = 43, kH = 3;  // five blocks and three pixels
    constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
    std::vector<uint32_t> pixels(kW * kH, kBlack);
    const auto set = [&](int x, int y, uint32_t value) { pixels[size_t(y * kW + x)] = value; };
    for (int x = 16; x < 32; ++x)
        set(x, 0, kWhite);
    set(0, 0, 0xFF000001u), set(15, 0, 0x00000000u), set(39, 0, kWhite);  // 0-1, 2-3 white, 4
    set(41, 1, 0x12345678u);                                              // the tail only
    for (int x = 0; x < 40; ++x)
        set(x, 2, x < 8 || x >= 24 ? kWhite : 0xFF0000FFu);  // 0 white, 1-2, 3 white,
    set(35, 2, 0xFEFFFFFFu);                                 // 4 not quite
    const uint32_t w = gfx::soft::kWhiteRun;
    for (bool wide : {true, false}) {
        gfx::soft::SetWideRows(wide);
        gfx::soft::SBlockRuns lit;
        gfx::soft::FindLitRuns(pixels.data(), kW, kH, lit);
        EXPECT_EQ(lit.rowStart, (std::vector<uint32_t>{0, 6, 6, 14})) << wide;
        EXPECT_EQ(lit.runs, (std::vector<uint32_t>{0, 2, 2 | w, 4, 4, 5,              // row 0
                                                   0 | w, 1, 1, 3, 3 | w, 4, 4, 5}))  // row 2
            << wide;
    }
    gfx::soft::SetWideRows(true);
}

// Each texel's count of opaque texels from it on along its row, blocks of eight wholly opaque,
// wholly not or mixed, and a row's last texels short of eight, with the wide rows and without.
TEST(SoftRasterPasses, OpaqueRunsCountTheOpaqueTexelsFromEachOnAlongItsRow) {
    constexpr int kW = 45, kH = 3;  // five blocks and five texels
    std::vector<uint32_t> texels(kW * kH, 0xFF102030u);
    const auto set = [&](int x, int y, uint32_t alpha) {
        texels[size_t(y * kW + x)] = alpha << 24 | 0x00405060u;
    };
    set(3, 0, 0), set(20, 0, 254), set(44, 0, 0);  // mixed blocks and tail
    for (int x = 8; x < 24; ++x)
        set(x, 1, 0);  // two blocks none opaque
    set(41, 2, 128);   // only the tail
    std::vector<uint16_t> expected(texels.size());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int n = 0;
            while (x + n < kW && texels[size_t(y * kW + x + n)] >> 24 == 255)
                ++n;
            expected[size_t(y * kW + x)] = uint16_t(n);
        }
    for (bool wide : {true, false}) {
        gfx::soft::SetWideRows(wide);
        std::vector<uint16_t> runs;
        gfx::soft::FindOpaqueRuns(texels.data(), kW, kH, runs);
        EXPECT_EQ(runs, expected) << wide;
    }
    gfx::soft::SetWideRows(true);
}

// A ring of points about a centre as a circle or ellipse is drawn: n segments, closing on the
// first point, turning `loops` times round and radii varying by `wobble` between neighbours.
struct SFan {
    const char* name;
    float cx, cy, rx, ry;
    int segments;
    int loops;      // 1 for a polygon; 2 winds twice round
    float wobble;   // 0 keeps it convex; more makes a star
    bool reversed;  // wound the other way
    bool open;      // the last point stops short of the first
    bool drawn;     // whether it should be taken as one polygon
};

std::vector<RasterVertex> Ring(const SFan& f, float r, float g, float b, float a) {
    std::vector<RasterVertex> ring;
    for (int i = 0; i <= f.segments; ++i) {
        const int k = f.reversed ? f.segments - i : i;
        const double turn =
            f.loops * 6.283185307179586 * k / f.segments - (f.open && i == f.segments ? 0.3 : 0.0);
        const float scale = (k % 2) ? 1.0f - f.wobble : 1.0f;
        ring.push_back({f.cx + float(std::cos(turn)) * f.rx * scale,
                        f.cy + float(std::sin(turn)) * f.ry * scale, 0.5f, 1, r, g, b, a, 0, 0, 0});
    }
    return ring;
}

// The fan drawn as its polygon and as its triangles onto a w x h target of varied pixels, with a
// clip rectangle short of two of its sides; false when the polygon was refused.
bool DrawFanBothWays(const SBlend& blend, const SFan& fan, int w, int h,
                     std::vector<uint32_t>& asPolygon, std::vector<uint32_t>& asTriangles) {
    asPolygon.resize(size_t(w) * h);
    asTriangles.resize(size_t(w) * h);
    for (int i = 0; i < w * h; ++i)
        asPolygon[size_t(i)] = asTriangles[size_t(i)] = Varied(uint32_t(i));
    RasterState s;
    s.pitch = w;
    s.clipLeft = 1, s.clipTop = 0, s.clipRight = w - 2, s.clipBottom = h - 1;
    s.blend = blend.blend;
    s.srcBlend = blend.src;
    s.destBlend = blend.dest;
    const std::vector<RasterVertex> ring = Ring(fan, 200, 40, 90, 128);
    const RasterVertex centre{fan.cx, fan.cy, 0.5f, 1, 200, 40, 90, 128, 0, 0, 0};
    Rasteriser raster;
    s.colour = asPolygon.data();
    raster.Prepare(s);
    const bool drawn = raster.ConvexFan(centre, ring.data(), int(ring.size()));
    s.colour = asTriangles.data();
    raster.Prepare(s);
    for (size_t k = 0; k + 1 < ring.size(); ++k)
        raster.Triangle(centre, ring[k], ring[k + 1]);
    return drawn;
}

const SBlend kFanBlends[] = {
    {"off", false, gfx::kBlendOne, gfx::kBlendZero},
    {"alpha", true, gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha},
    {"source colour/one", true, gfx::kBlendSrcColor, gfx::kBlendOne},
    {"inverse destination", true, gfx::kBlendInvDestColor, gfx::kBlendOne}};

// A fan drawn as its polygon sets each pixel its triangles set, and sets it once: a half-clear
// colour blended twice, or missed, shows.
TEST(SoftRasterFans, APolygonSetsWhatItsTrianglesSetEachOnce) {
    const SFan fans[] = {
        {"circle of 24", 15.5f, 16.0f, 9.0f, 9.0f, 24, 1, 0, false, false, true},
        {"circle off the pixel grid", 12.37f, 17.81f, 7.3f, 7.3f, 24, 1, 0, false, false, true},
        {"wound the other way", 12.37f, 17.81f, 7.3f, 7.3f, 24, 1, 0, true, false, true},
        {"flat ellipse", 16.2f, 10.5f, 14.0f, 2.6f, 24, 1, 0, false, false, true},
        {"tall ellipse", 9.5f, 16.5f, 1.7f, 15.0f, 32, 1, 0, false, false, true},
        {"square", 16, 16, 6.5f, 6.5f, 4, 1, 0, false, false, true},
        // Edges, spokes and the centre through pixel centres, where the fill rule decides.
        {"diamond on pixel centres", 16, 16, 6, 6, 4, 1, 0, false, false, true},
        {"diamond the other way", 16, 16, 6, 6, 4, 1, 0, true, false, true},
        {"centred on a pixel centre", 16, 16, 8, 8, 24, 1, 0, false, false, true},
        {"triangle of three", 16.25f, 16.25f, 8, 8, 3, 1, 0, false, false, true},
        {"past the target's corner", 2.4f, 1.6f, 11, 11, 24, 1, 0, false, false, true},
        {"wholly past the target", -30, 10, 6, 6, 24, 1, 0, false, false, true},
        {"many segments", 16.1f, 15.9f, 13.0f, 12.0f, 64, 1, 0, false, false, true},
        {"small", 16.3f, 16.0f, 2.5f, 2.5f, 24, 1, 0, false, false, true},
        {"winds twice", 16, 16, 9, 9, 24, 2, 0, false, false, false},
        {"a star", 16, 16, 12, 12, 16, 1, 0.6f, false, false, false},
        {"open", 16, 16, 9, 9, 24, 1, 0, false, true, false}};
    std::vector<uint32_t> asPolygon, asTriangles;
    for (const SBlend& blend : kFanBlends)
        for (const SFan& fan : fans) {
            const bool drawn = DrawFanBothWays(blend, fan, kSize, kSize, asPolygon, asTriangles);
            EXPECT_EQ(drawn, fan.drawn) << blend.name << ", " << fan.name;
            if (drawn)
                EXPECT_EQ(asPolygon, asTriangles) << blend.name << ", " << fan.name;
            else
                for (int i = 0; i < kSize * kSize; ++i)
                    ASSERT_EQ(asPolygon[size_t(i)], Varied(uint32_t(i)))
                        << blend.name << ", " << fan.name << ": drawn though refused";
        }
}

// Polygons of hundreds of rows, a light's circle on a large target among them, are bounded a
// stretch of rows at a time: the stretches join without a seam.
TEST(SoftRasterFans, ATallPolygonSetsWhatItsTrianglesSet) {
    const SFan fans[] = {
        {"circle of 300 rows", 40.3f, 160.2f, 36.0f, 150.0f, 24, 1, 0, false, false, true},
        {"ellipse from above the target", 20.0f, 90.7f, 19.0f, 260.0f, 40, 1, 0, true, false, true},
        {"diamond on pixel centres", 40, 200, 30, 128, 4, 1, 0, false, false, true}};
    std::vector<uint32_t> asPolygon, asTriangles;
    for (const SBlend& blend : kFanBlends)
        for (const SFan& fan : fans) {
            ASSERT_TRUE(DrawFanBothWays(blend, fan, 80, 330, asPolygon, asTriangles)) << fan.name;
            EXPECT_EQ(asPolygon, asTriangles) << blend.name << ", " << fan.name;
        }
}

}  // namespace
