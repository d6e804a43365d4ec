// Vector sprites from test records: a solid square, and a gradient square clipped by a
// triangular mask; squares of a bitmap fill, repeated and clamped, with fading fringes; each
// drawn as its golden image; gradient colours and mask runs; short data; a box beyond whole pixels
// refused; tiling; files read from the save area.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/run_state.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/window_state.h"
#include "engine/sprite/sprite_services.h"
#include "engine/sprite/sprite_vector.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/sprite/sprite_fixture.h"
#include "tools/formpack/texture_pages.h"

namespace {

class CWords {
public:
    CWords& W(uint32_t v) {
        words.push_back(v);
        return *this;
    }
    CWords& F(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return W(v);
    }
    CWords& Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        return W(uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24);
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out(words.size() * 4);
        std::memcpy(out.data(), words.data(), out.size());
        return out;
    }
    std::vector<uint32_t> words;
};

// A 20 x 20 pixel square (400 twips) as one mesh with the fill style given.
void Square(CWords& w, bool triangleOnly) {
    w.W(0).W(0).W(uint32_t(-1));                    // unused, fill style 0, no line
    w.W(4).W(0).W(triangleOnly ? 1 : 2).W(0).W(0);  // vertices, edges, triangles, outline
    w.W(0).W(0).W(0).W(0);                          // no fringes (version 6)
    for (float v : {0.f, 0.f, 400.f, 0.f, 400.f, 400.f, 0.f, 400.f})
        w.F(v);
    w.W(0).W(1).W(2);
    if (!triangleOnly) w.W(0).W(2).W(3);
}

// One placed shape of the test record's frame: its item, depth, clip depth and x offset.
struct SPlaced {
    uint32_t item, depth, clip;
    float dx;
};

std::vector<uint8_t> TestRecord(const std::vector<SPlaced>& placed = {
                                    {0, 1, 0, 0}, {2, 2, 3, 400}, {1, 3, 0, 400}}) {
    CWords w;
    w.W(0x80000000u).W(6);  // no JPEG tables, version 6
    w.W(3);                 // items
    // 0: a red square.
    w.W(1).W(1).F(0).F(0).F(400).F(400).W(1).W(1).W(0).W(1);
    w.W(1).Rgba(255, 0, 0, 255);
    Square(w, false);
    // 1: a square of a linear gradient from blue to green across it.
    w.W(1).W(2).F(0).F(0).F(400).F(400).W(1).W(1).W(0).W(1);
    w.W(2).W(0);
    for (float v : {81.92f, 0.f, -16384.f, 0.f, 81.92f, -16384.f, 0.f, 0.f, 1.f})
        w.F(v);
    w.W(2).W(0).Rgba(0, 0, 255, 255).W(255).Rgba(0, 255, 0, 255);
    Square(w, false);
    // 2: the mask, the square's upper-left half.
    w.W(1).W(3).F(0).F(0).F(400).F(400).W(1).W(1).W(0).W(1);
    w.W(1).Rgba(255, 255, 255, 255);
    Square(w, true);
    // One frame: the red square, then the mask and the gradient it clips, both 20 px right.
    w.W(0).W(1).F(0).F(800).F(0).F(400).W(0).W(0).W(0);
    w.W(uint32_t(placed.size())).F(0).F(40).F(0).F(20);
    auto instance = [&](uint32_t item, uint32_t depth, uint32_t clip, float dx) {
        w.W(1).W(item).W(depth).W(clip);
        for (int i = 0; i < 4; ++i)
            w.W(256);
        for (int i = 0; i < 4; ++i)
            w.W(0);
        w.F(0).F(0).F(0).F(0);
        for (float v : {1.f, 0.f, dx, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f})
            w.F(v);
    };
    for (const SPlaced& p : placed)
        instance(p.item, p.depth, p.clip, p.dx);
    return w.Bytes();
}

// One red 5 x 5 pixel square (the 20-pixel square at a quarter) in the corner of a 20 x 20
// sprite, so that tiles of it stand apart.
std::vector<uint8_t> SmallSquareRecord() {
    CWords w;
    w.W(0x80000000u).W(6);
    w.W(1);
    w.W(1).W(1).F(0).F(0).F(400).F(400).W(1).W(1).W(0).W(1);
    w.W(1).Rgba(255, 0, 0, 255);
    Square(w, false);
    w.W(0).W(1).F(0).F(400).F(0).F(400).W(0).W(0).W(0);
    w.W(1).F(0).F(20).F(0).F(20);
    w.W(1).W(0).W(1).W(0);
    for (int i = 0; i < 4; ++i)
        w.W(256);
    for (int i = 0; i < 4; ++i)
        w.W(0);
    w.F(0).F(0).F(0).F(0);
    for (float v : {0.25f, 0.f, 0.f, 0.f, 0.25f, 0.f, 0.f, 0.f, 1.f})
        w.F(v);
    return w.Bytes();
}

// A 20 x 20 pixel square whose edges fade over a fringe: the offsets point out of its corners.
void FringedSquare(CWords& w) {
    w.W(0).W(0).W(uint32_t(-1));           // unused, fill style 0, no line
    w.W(4).W(0).W(2).W(0).W(0).W(4).W(4);  // vertices, edges, triangles, outline, fill fringe
    w.W(0).W(0);                           // no outline fringe
    for (float v : {0.f, 0.f, 400.f, 0.f, 400.f, 400.f, 0.f, 400.f})
        w.F(v);
    w.W(0).W(1).W(2).W(0).W(2).W(3);
    for (uint32_t i : {0u, 1u, 1u, 2u, 2u, 3u, 3u, 0u})
        w.W(i);
    for (float v : {-1.f, -1.f, 1.f, -1.f, 1.f, 1.f, -1.f, 1.f})
        w.F(v);
}

// A 2 x 2 bitmap (red, green / blue, white) filling two fringed squares side by side, 4 pixels
// apart (one frame 44 x 20): the first repeats it every 10 pixels, the second clamps it beyond its
// first 10. As a PNG the item's record gives a size of 1 x 1, which the image's own size overrules.
std::vector<uint8_t> BitmapFillRecord(bool png = false) {
    CWords w;
    w.W(0x80000000u).W(6);
    w.W(3);
    if (png) {
        const std::vector<uint8_t> file =
            Png_Encode({2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}});
        w.W(2).W(7).W(3).W(1).W(1).W(uint32_t(file.size())).W(0).W(0);
        std::vector<uint8_t> padded(file);
        padded.resize((padded.size() + 3) & ~size_t{3});
        for (size_t i = 0; i < padded.size(); i += 4) {
            uint32_t word;
            std::memcpy(&word, padded.data() + i, 4);
            w.W(word);
        }
    } else {
        w.W(2).W(7).W(6).W(2).W(2).W(16).W(0).W(0);  // raw pixels
        w.Rgba(255, 0, 0, 255).Rgba(0, 255, 0, 255).Rgba(0, 0, 255, 255).Rgba(255, 255, 255, 255);
    }
    for (uint32_t fillType : {0u, 1u}) {
        w.W(1).W(1 + fillType).F(0).F(0).F(400).F(400).W(1).W(1).W(0).W(1);
        w.W(3).W(fillType).W(7);  // bitmap fill of the item with id 7
        for (float v : {0.01f, 0.f, 0.f, 0.f, 0.01f, 0.f, 0.f, 0.f, 1.f})
            w.F(v);
        FringedSquare(w);
    }
    w.W(0).W(1).F(0).F(880).F(0).F(400).W(0).W(0).W(0);
    w.W(2).F(0).F(44).F(0).F(20);
    for (uint32_t item : {1u, 2u}) {
        w.W(1).W(item).W(item).W(0);
        for (int i = 0; i < 4; ++i)
            w.W(256);
        for (int i = 0; i < 4; ++i)
            w.W(0);
        w.F(0).F(0).F(0).F(0);
        for (float v : {1.f, 0.f, item == 1 ? 0.f : 480.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f})
            w.F(v);
    }
    return w.Bytes();
}

class SpriteVector : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(48, 24);
        SpriteTables_Start();
        Draw_ResetColourState();
    }
    void TearDown() override {
        Draw_SetVectorAntialias(false);
        Draw_SetVectorAntialiasLevel(1);
        SpriteTables_Stop();
        GraphicsTest::TearDown();
    }
    static uint32_t PixelAt(int x, int y) { return TargetPixel(x, y) & 0xFFFFFFu; }
    // Draws the bitmap-fill record's two squares and probes their texels and fringes.
    void RunBitmapFillChecks(CSprite& sprite);
    static std::vector<uint32_t> AllPixels() {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 48; ++x)
                pixels.push_back(PixelAt(x, y));
        return pixels;
    }
};

TEST_F(SpriteVector, ATestRecordDrawsItsGoldenImage) {
    const std::vector<uint8_t> record = TestRecord();
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadVector(record.data(), record.size(), 0, 0, true));
    EXPECT_EQ(sprite.kind, kSpriteVector);
    EXPECT_EQ(sprite.frameCount, 1);
    EXPECT_EQ(sprite.width, 40);
    EXPECT_EQ(sprite.height, 20);
    EXPECT_FALSE(sprite.precise) << "a file without masks";
    Draw_Clear(0);
    Sprite_SetViewCullingSwitch(true);
    EXPECT_TRUE(sprite.Draw(0, 2, 2, 1, 1, 0, 0xFFFFFF, 1));
    Sprite_SetViewCullingSwitch(false);
    CheckGolden("vector_sprite", 48, 24);

    // Short data is refused whole.
    CSprite cut;
    EXPECT_FALSE(cut.LoadVector(record.data(), record.size() - 8, 0, 0, true));
    EXPECT_EQ(cut.frameCount, 0);
}

// Masks whose clip depth a shape lies beyond stop clipping it even when a mask pushed after
// them still holds: the triangle (clip 3) and the square (clip 10) both mask the right square,
// and the gradient at depth 4 is clipped by the square alone, so it fills the triangle's
// lower-left side too.
TEST_F(SpriteVector, EveryMaskBelowAShapesDepthIsRemovedNotOnlyTheLastPushed) {
    const std::vector<uint8_t> record =
        TestRecord({{0, 1, 0, 0}, {2, 2, 3, 400}, {0, 3, 10, 400}, {1, 4, 0, 400}});
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadVector(record.data(), record.size(), 0, 0, true));
    Draw_Clear(0);
    Sprite_SetViewCullingSwitch(true);
    EXPECT_TRUE(sprite.Draw(0, 2, 2, 1, 1, 0, 0xFFFFFF, 1));
    Sprite_SetViewCullingSwitch(false);
    EXPECT_NE(PixelAt(25, 18), 0u) << "below the triangle's diagonal, inside the square";
    EXPECT_NE(PixelAt(38, 4), 0u) << "inside both masks";
    EXPECT_EQ(PixelAt(44, 10), 0u) << "outside the square";
}

// The automatic box of a vector sprite is its overall bounds, and a frame's bounds are that
// frame's own (the test record: 40 x 20 overall, its one frame 2 x 1).
TEST_F(SpriteVector, TheAutomaticBoxAndTheFrameBoundsAreTheVectorBounds) {
    const std::vector<uint8_t> record = TestRecord();
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadVector(record.data(), record.size(), 0, 0, true));
    const auto box = [&] {
        return std::vector<int>{sprite.bbox.left, sprite.bbox.top, sprite.bbox.right,
                                sprite.bbox.bottom};
    };
    EXPECT_EQ(box(), (std::vector<int>{0, 0, 40, 20}));
    sprite.SetBoundingBoxMode(1);
    EXPECT_EQ(box(), (std::vector<int>{0, 0, 39, 19}));
    sprite.SetBoundingBoxMode(0);
    EXPECT_EQ(box(), (std::vector<int>{0, 0, 40, 20}));
    const SSpriteRect frame = sprite.GetFrameBounds(0);
    EXPECT_EQ((std::vector<int>{frame.left, frame.top, frame.right, frame.bottom}),
              (std::vector<int>{0, 0, 2, 1}));
    EXPECT_EQ(sprite.GetFrameBounds(1).right, 0) << "outside the frames";
}

// The start-up texture step gives a vector sprite neither texture ids nor page entries, so a
// proportional sprite font made from it measures each glyph by the frame's own bounds (2 wide).
TEST_F(SpriteVector, TheStartUpTextureStepLeavesTheFramesMeasuredByTheirBounds) {
    const std::vector<uint8_t> record = TestRecord();
    const int index = Sprite_AddEmpty();
    CSprite* sprite = Sprite_Data(index);
    ASSERT_TRUE(sprite->LoadVector(record.data(), record.size(), 0, 0, false));
    Sprite_InitTextures();
    EXPECT_FALSE(sprite->HasEntries());
    EXPECT_EQ(sprite->GetTexture(0), -1);
    int left = -1, right = -1;
    Sprite_FontSprites().FrameExtent(index, 0, &left, &right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 2);
}

// The plain draw (draw_sprite, an instance at its default transform) shows a vector frame white
// and opaque whatever the draw alpha, as the full draw with alpha 1 does.
TEST_F(SpriteVector, APlainDrawIsOpaqueWhateverTheDrawAlpha) {
    const std::vector<uint8_t> record = TestRecord();
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadVector(record.data(), record.size(), 0, 0, true));
    const auto drawn = [&](bool plain) {
        Draw_Clear(0);
        Draw_SetAlpha(0.5f);
        EXPECT_TRUE(plain ? sprite.DrawSimple(0, 2, 2)
                          : sprite.Draw(0, 2, 2, 1, 1, 0, 0xFFFFFF, 1));
        Draw_SetAlpha(1);
        return AllPixels();
    };
    EXPECT_EQ(drawn(true), drawn(false));
}

// Stretched to its own size at the origin's corner, a vector frame shows as the full draw does.
TEST_F(SpriteVector, AStretchedDrawShowsTheVectorFrame) {
    const std::vector<uint8_t> record = TestRecord();
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadVector(record.data(), record.size(), 0, 0, true));
    const auto drawn = [&](bool stretched) {
        Draw_Clear(0);
        Sprite_SetViewCullingSwitch(true);
        if (stretched)
            sprite.DrawStretched(0, 2, 2, 40, 20, 0xFFFFFF, 1);
        else
            sprite.Draw(0, 2, 2, 1, 1, 0, 0xFFFFFF, 1);
        Sprite_SetViewCullingSwitch(false);
        return AllPixels();
    };
    const std::vector<uint32_t> full = drawn(false);
    ASSERT_NE(std::count(full.begin(), full.end(), 0u), std::ptrdiff_t(full.size()));
    EXPECT_EQ(drawn(true), full);
}

// A box the sprite's size and box cannot be made from (beyond every whole pixel a float holds,
// or no number) refuses the record, and the sprite keeps the frames it had.
TEST_F(SpriteVector, ABoxBeyondWholePixelsIsRefusedAndTheSpriteKeepsItsFrames) {
    const std::vector<uint8_t> record = TestRecord();
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadVector(record.data(), record.size(), 0, 0, true));
    // The record's right edge, 800 twips, is its only word of that value.
    const float right = 800.f;
    size_t at = 0;
    while (at + 4 <= record.size() && std::memcmp(record.data() + at, &right, 4) != 0)
        at += 4;
    ASSERT_LT(at + 4, record.size());
    for (const float bad : {4.7e27f, -4.7e27f, 3.4e8f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()}) {
        std::vector<uint8_t> damaged = record;
        std::memcpy(damaged.data() + at, &bad, 4);
        EXPECT_FALSE(sprite.LoadVector(damaged.data(), damaged.size(), 0, 0, true)) << bad;
        EXPECT_EQ(sprite.width, 40) << bad;
        EXPECT_EQ(sprite.frameCount, 1) << bad;
    }
    // The farthest whole pixel a float holds is still a box.
    std::vector<uint8_t> wide = record;
    const float farthest = 16777216.f * 20;
    std::memcpy(wide.data() + at, &farthest, 4);
    ASSERT_TRUE(sprite.LoadVector(wide.data(), wide.size(), 0, 0, true));
    EXPECT_EQ(sprite.width, 16777216);
}

TEST_F(SpriteVector, GradientColoursAndMaskRuns) {
    SVectorFill fill;
    fill.kind = 2;
    fill.stops = {{10, 0xFFFF0000u}, {255, 0xFF0000FFu}};
    EXPECT_EQ(CSprite::GradientColour(fill, 0), 0xFFFF0000u) << "below the first stop";
    const uint32_t middle = CSprite::GradientColour(fill, 132);
    EXPECT_NEAR(double(middle >> 16 & 0xFF), 128, 2);
    EXPECT_NEAR(double(middle & 0xFF), 127, 2);
    EXPECT_EQ(CSprite::GradientColour(fill, 300), 0xFF0000FFu);
    // Stops as far apart as the data's words allow still blend: ratio 0 lies at the near end
    // of the span, a 255th of the way from blue.
    fill.stops = {{std::numeric_limits<int32_t>::min(), 0xFFFF0000u}, {255, 0xFF0000FFu}};
    EXPECT_EQ(CSprite::GradientColour(fill, 0), 0xFE0000FEu);

    SVectorData data;
    data.maskWidth = 4;
    data.maskHeight = 3;
    data.maskRuns = {{0x85, 0x05}};
    const auto masks = Vector_DecodeMasks(data);
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(masks[0], (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Sprite_WrapPositive(-5, 4), 3);
}

TEST_F(SpriteVector, ABitmapFillRepeatsOrClampsAndItsFringeFades) {
    const std::vector<uint8_t> record = BitmapFillRecord();
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadVector(record.data(), record.size(), 0, 0, true));
    RunBitmapFillChecks(sprite);
}

TEST_F(SpriteVector, ABitmapItemTakesTheSizeOfItsDecodedImage) {
    const std::vector<uint8_t> record = BitmapFillRecord(true);
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadVector(record.data(), record.size(), 0, 0, true));
    RunBitmapFillChecks(sprite);
}

void SpriteVector::RunBitmapFillChecks(CSprite& sprite) {
    Sprite_SetViewCullingSwitch(true);
    Draw_SetVectorAntialias(true);
    Draw_Clear(0);
    EXPECT_TRUE(sprite.Draw(0, 2, 2, 1, 1, 0, 0xFFFFFF, 1));
    CheckGolden("vector_sprite_bitmap_fringe", 48, 24);
    struct SProbe {
        int x, y;
        uint32_t rgb;
    };
    // Texels are 5 pixels: the first square repeats red, green / blue, white; the second shows
    // them once, then its last column and row stretch to the far sides.
    const SProbe probes[] = {
        {3, 3, 0xFF0000},  {8, 3, 0x00FF00},   {3, 8, 0x0000FF},   {8, 8, 0xFFFFFF},
        {13, 3, 0xFF0000}, {18, 18, 0xFFFFFF}, {27, 3, 0xFF0000},  {32, 3, 0x00FF00},
        {43, 3, 0x00FF00}, {27, 18, 0x0000FF}, {43, 18, 0xFFFFFF},
    };
    for (const SProbe& p : probes)
        EXPECT_EQ(PixelAt(p.x, p.y), p.rgb) << p.x << "," << p.y;
    // Outside the edges a 2-pixel fringe fades the fill to nothing, its texels wrapping round
    // on the repeating square (the blue row above the red one) and clamped on the other.
    const SProbe fringe[] = {
        {6, 1, 0x0000BF},  {6, 0, 0x000040},   {30, 1, 0xBF0000},
        {30, 0, 0x400000}, {46, 12, 0xBFBFBF},
    };
    for (const SProbe& p : fringe)
        EXPECT_EQ(PixelAt(p.x, p.y), p.rgb) << p.x << "," << p.y;

    // Without anti-aliasing there is no fringe; a level of 0 leaves one without width.
    Draw_SetVectorAntialias(false);
    Draw_Clear(0);
    EXPECT_TRUE(sprite.Draw(0, 2, 2, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(PixelAt(6, 1), 0u);
    EXPECT_EQ(PixelAt(3, 3), 0xFF0000u);
    Draw_SetVectorAntialias(true);
    Draw_SetVectorAntialiasLevel(0);
    Draw_Clear(0);
    EXPECT_TRUE(sprite.Draw(0, 2, 2, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(PixelAt(6, 1), 0u);
    Sprite_SetViewCullingSwitch(false);
}

// A frame tiles the area at its scaled size, mirrored tiles starting a tile further on: the
// 5-pixel square of a 20-pixel sprite stands at 15..20 and 35..40 at x scale -1, at 30..40 alone
// (the next at 70) at x scale -2, and a scale of 0 draws nothing.
TEST_F(SpriteVector, TilesStandAtTheScaledSpriteSizeAndAScaleOfZeroDrawsNone) {
    const std::vector<uint8_t> record = SmallSquareRecord();
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadVector(record.data(), record.size(), 0, 0, true));
    ASSERT_EQ(sprite.width, 20);
    struct SCase {
        float xscale;
        std::vector<int> red, clear;  // columns probed on row 2
    };
    const SCase cases[] = {
        {1, {2, 22, 42}, {7, 17, 27, 37, 47}},
        {-1, {17, 37}, {2, 12, 22, 32, 42}},
        {-2, {31, 38}, {2, 17, 28, 42, 47}},
        {0, {}, {2, 17, 31, 38, 42}},
    };
    Sprite_SetViewCullingSwitch(true);
    for (const SCase& c : cases) {
        Draw_Clear(0);
        sprite.DrawTiled(0, 0, 0, c.xscale, 1, true, true, 0, 0, 48, 24, 0xFFFFFF, 1);
        for (int x : c.red)
            EXPECT_GT(PixelAt(x, 2) >> 16, 200u) << c.xscale << " at " << x;
        for (int x : c.clear)
            EXPECT_EQ(PixelAt(x, 2), 0u) << c.xscale << " at " << x;
        if (c.xscale != 0) EXPECT_GT(PixelAt(c.red[0], 22) >> 16, 200u) << "the second row";
    }
    Sprite_SetViewCullingSwitch(false);
}

// A vector sprite file is read from the save area by its name (the program folder's files from
// there), and so is the path sprite_add resolves; a name in neither place loads nothing.
TEST_F(SpriteVector, AFileIsReadFromTheSaveAreaByItsName) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sprite_vector_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::optional<std::string> previous = g_Runner.savePrefix;
    g_Runner.savePrefix = folder.string() + "/";
    const std::vector<uint8_t> record = TestRecord();
    std::ofstream(folder / "shapes.zqs", std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
    CSprite sprite;
    EXPECT_TRUE(sprite.LoadVectorFile("shapes.zqs", 3, 4));
    EXPECT_EQ(sprite.kind, kSpriteVector);
    EXPECT_EQ(sprite.frameCount, 1);
    EXPECT_EQ(sprite.width, 40);
    EXPECT_EQ(sprite.xorigin, 3);
    CSprite missing;
    EXPECT_FALSE(missing.LoadVectorFile("absent.zqs", 0, 0));
    // sprite_add's way: the name resolved into the save area first, the extension in any case.
    std::filesystem::rename(folder / "shapes.zqs", folder / "shapes.ZQS");
    const int added = Sprite_Add("shapes.ZQS", 1, false, false, false, false, 1, 2);
    ASSERT_GE(added, 0);
    EXPECT_EQ(Sprite_Data(added)->kind, kSpriteVector);
    EXPECT_EQ(Sprite_Data(added)->yorigin, 2);
    g_Runner.savePrefix = previous;
    std::filesystem::remove_all(folder);
}

}  // namespace
