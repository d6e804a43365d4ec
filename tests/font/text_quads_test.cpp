// The glyph quads of text: half-texel borders of page fonts, line placement by alignment,
// rotation, corner ids, and the packed game's own fonts measuring as the game expects.
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/debug/timing_bars.h"
#include "tests/font/font_fixture.h"
#include "tests/test_paths.h"

namespace {

using font_test::FontTest;

class TextQuadsTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        LoadFonts();
    }
    // The vertices of the pending triangle-list batch.
    static std::vector<SVertexPCT> Pending(SDeviceTexture* texture) {
        int kind = -1;
        const int n = GR_D3D_PendingVertexCount(&kind);
        if (n == 0) return {};
        auto* end =
            static_cast<SVertexPCT*>(GR_D3D_ReserveVertices(kind, texture, kVertexPosColourUV, 0));
        return {end - n, end};
    }
    static SDeviceTexture* PageOf(int font) {
        return Texture_GetDeviceTexture(Font_Data(font)->GetEntry()->texture);
    }
};

TEST_F(TextQuadsTest, PlacesGlyphQuadsByAlignmentAndRotation) {
    struct SCase {
        const char* what;
        int font, hAlign, vAlign;
        float angle;
        const char* text;
        float firstX, firstY;    // top-left corner of the first quad
        float secondX, secondY;  // top-left corner of the second quad
    };
    const SCase cases[] = {
        // One texel wider and taller than the glyph: half a texel on each side.
        {"left", 0, 0, 0, 0, "AB", 9.5f, 19.5f, 14.5f, 19.5f},
        {"centre of a 9 wide line", 1, 1, 0, 0, "AW", 5.5f, 19.5f, 9.5f, 19.5f},
        {"right", 0, 2, 0, 0, "AW", -1.5f, 19.5f, 3.5f, 19.5f},
        {"middle of 3 lines 13 apart", 0, 0, 1, 0, "A#A#A", 9.5f, 0.5f, 9.5f, 13.5f},
        {"bottom", 0, 0, 2, 0, "A#A", 9.5f, -6.5f, 9.5f, 6.5f},
        // Rotated a quarter turn the text runs upwards.
        {"rotated", 0, 0, 0, 90, "AB", 9.5f, 19.5f, 9.5f, 14.5f},
    };
    for (const SCase& c : cases) {
        Text_SetFont(c.font);
        Text_SetHAlign(c.hAlign);
        Text_SetVAlign(c.vAlign);
        if (c.angle != 0)
            Text_DrawTransformed(10, 20, c.text, -1, -1, 1, 1, c.angle);
        else
            Text_Draw(10, 20, c.text, -1, -1);
        const std::vector<SVertexPCT> v = Pending(PageOf(c.font));
        ASSERT_GE(v.size(), 12u) << c.what;
        EXPECT_NEAR(v[0].x, c.firstX, 1e-4) << c.what;
        EXPECT_NEAR(v[0].y, c.firstY, 1e-4) << c.what;
        EXPECT_NEAR(v[6].x, c.secondX, 1e-4) << c.what;
        EXPECT_NEAR(v[6].y, c.secondY, 1e-4) << c.what;
        GR_D3D_FlushBatch();
    }
}

TEST_F(TextQuadsTest, TexelBordersMatchTheQuadAndCornerIdsMarkTheCorners) {
    Text_SetFont(0);
    Draw_SetCornerIds(true);
    Text_Draw(10, 20, "A", -1, -1);
    const std::vector<SVertexPCT> v = Pending(PageOf(0));
    ASSERT_EQ(v.size(), 6u);
    const TexturePageEntry* e = Font_Data(0)->GetEntry();
    const STextureEntry* page = Texture_Entry(e->texture);
    const SGlyph* a = Font_Data(0)->FindGlyph(u'A');
    EXPECT_FLOAT_EQ(v[0].u, (e->sourceX + a->x - 0.5f) * page->texelWidth);
    EXPECT_FLOAT_EQ(v[2].u, (e->sourceX + a->x + a->width + 0.5f) * page->texelWidth);
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, a->width + 1.0f);
    EXPECT_FLOAT_EQ(v[2].y - v[0].y, a->height + 1.0f);
    const uint32_t codes[6] = {0x000000, 0x000001, 0x010000, 0x010000, 0x010001, 0x000000};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(v[i].colour & 0x010001u, codes[i]) << i;
    GR_D3D_FlushBatch();
}

TEST_F(TextQuadsTest, PlainAndTransformedDrawsEachOpenAndCloseATextBar) {
    Text_SetFont(0);
    static int64_t tick = 0;
    TimingBar_SetClock([] { return ++tick; });
    // The overlay's bars, as the run's wiring gives them to the text drawing.
    const STextTimingBars previous = Text_SetTimingBars({TimingBar_Begin, TimingBar_End});
    TimingBar_Reset();
    Text_Draw(10, 20, "A", -1, -1);
    Text_DrawTransformed(10, 20, "A", -1, -1, 2, 2, 30);
    Text_DrawColour(10, 20, "A", -1, -1, 0, 0, 0, 0, 1);
    Text_DrawTransformedColour(10, 20, "A", -1, -1, 1, 1, 0, 0, 0, 0, 0, 1);
    GR_D3D_FlushBatch();
    ASSERT_EQ(TimingBar_Count(), 3) << "Total and two Text bars";
    for (int i = 1; i < 3; ++i) {
        EXPECT_STREQ(TimingBar_Get(i).name, "Text");
        EXPECT_EQ(TimingBar_Get(i).colour, 0x00FFFF00u);
    }
    // Both closed again: the next end closes Total itself.
    TimingBar_End();
    EXPECT_GT(TimingBar_Get(0).end, TimingBar_Get(2).end);
    TimingBar_SetStarted(false);
    TimingBar_SetClock(nullptr);
    Text_SetTimingBars(previous);
}

TEST_F(TextQuadsTest, FourColoursSpreadAcrossTheLineAtAdvanceBoundaries) {
    Text_SetFont(0);
    // Red on the left edge, blue on the right: "AB" splits at 5 of 10.
    Text_DrawColour(10, 20, "AB", -1, -1, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 1);
    const std::vector<SVertexPCT> v = Pending(PageOf(0));
    ASSERT_EQ(v.size(), 12u);
    const uint32_t red = 0xFFFF0000u, mid = 0xFF800080u, blue = 0xFF0000FFu;
    const uint32_t want[2][4] = {{red, mid, mid, red}, {mid, blue, blue, mid}};
    const int corner[4] = {0, 1, 2, 4};  // top-left, top-right, bottom-right, bottom-left
    for (int g = 0; g < 2; ++g)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(v[size_t(g * 6 + corner[k])].colour, want[g][k]) << g << " " << k;
    EXPECT_FLOAT_EQ(v[0].x, 10) << "the coloured forms add no border";
    EXPECT_FLOAT_EQ(v[6].x, 15);
    GR_D3D_FlushBatch();
}

// The builtin rounds a colour from the whole real: 0x1000001 keeps its low red bit, which
// narrowing to a float first would lose.
TEST_F(TextQuadsTest, TheColourBuiltinRoundsColoursFromTheWholeReal) {
    Text_SetFont(0);
    const double colour = 16777217.0;
    VMValue v =
        CallWithText("draw_text_colour", "A", {10, 20, colour, colour, colour, colour, 1}, 2);
    VMValue_Free(&v);
    const std::vector<SVertexPCT> quad = Pending(PageOf(0));
    ASSERT_EQ(quad.size(), 6u);
    for (const SVertexPCT& vertex : quad)
        EXPECT_EQ(vertex.colour, 0xFF010000u);
    GR_D3D_FlushBatch();
}

TEST_F(TextQuadsTest, AFontScaleScalesDrawingButNotMeasuring) {
    SPackGame game = font_test::PixelFontGame();
    game.fonts[0].xScale = 2;
    game.fonts[0].yScale = 3;
    LoadFonts(game);
    Text_SetFont(0);
    EXPECT_EQ(Text_Width("AB", -1, -1), 10);
    EXPECT_EQ(Text_Height("AB", -1, -1), 13);
    Text_Draw(10, 20, "AB", -1, -1);
    const std::vector<SVertexPCT> v = Pending(PageOf(0));
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[2].x, 10 + 3 * 2 + 0.5f);
    EXPECT_FLOAT_EQ(v[2].y, 20 + 13 * 3 + 0.5f);
    EXPECT_FLOAT_EQ(v[6].x, 10 + 5 * 2 - 0.5f);
    GR_D3D_FlushBatch();
}

TEST_F(TextQuadsTest, TheGameDataFontsMeasureAsTheGameExpects) {
    std::ifstream in(DELVANIX_DATA_WIN, std::ios::binary);
    ASSERT_TRUE(in) << DELVANIX_DATA_WIN;
    image_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const font_test::SChunkAt font = font_test::FindChunk(image_, form_layout::kFont);
    ASSERT_TRUE(Font_LoadChunk(image_.data(), image_.size(), font.at, font.size));
    ASSERT_EQ(Font_Find("fnt_dp"), 0);
    ASSERT_EQ(Font_Find("fnt_tiny"), 1);
    Text_SetFont(0);
    EXPECT_EQ(Text_Width("AW", -1, -1), 12);  // two 5-wide glyphs, each 1 apart
    EXPECT_EQ(Text_Height("any one line", -1, -1), 13);
    EXPECT_EQ(Font_Data(0)->GetGlyphCount(), 96);
    Text_SetFont(1);
    EXPECT_EQ(Text_Height("any one line", -1, -1), 6);
    EXPECT_STREQ(Font_Data(1)->GetName(), "bit3x5p");
}

}  // namespace
