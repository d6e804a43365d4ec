// Line splitting with '#' breaks and word wrap, and the measuring builtins, on our pixel font
// (letters advance 5, W and M 6, a space 4).
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/font/text_lines.h"
#include "engine/graphics/device/window_overlay.h"
#include "tests/font/font_fixture.h"

namespace {

using font_test::FontTest;

class TextLayoutTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        LoadFonts();
        Text_SetFont(0);
    }
    // The vertices a draw in the font left in the pending batch, which is then sent.
    static std::vector<SVertexPCT> TakePending(int font) {
        int kind = -1;
        const int n = GR_D3D_PendingVertexCount(&kind);
        std::vector<SVertexPCT> v;
        if (n > 0) {
            SDeviceTexture* page = Texture_GetDeviceTexture(Font_Data(font)->GetEntry()->texture);
            auto* end =
                static_cast<SVertexPCT*>(GR_D3D_ReserveVertices(kind, page, kVertexPosColourUV, 0));
            v.assign(end - n, end);
        }
        GR_D3D_FlushBatch();
        return v;
    }
};

TEST_F(TextLayoutTest, SplitsAtBreaksAndWrapsAtSpaces) {
    struct SCase {
        const char* text;
        int wrap;
        std::vector<std::u16string> lines;
    };
    const SCase cases[] = {
        {"A#B", -1, {u"A", u"B"}},
        {"A\\#B", -1, {u"A#B"}},
        {"#", -1, {u""}},
        {"A#", -1, {u"A"}},
        {"A\r\nB", -1, {u"A", u"", u"B"}},
        {"A\nB", 100, {u"A\nB"}},            // with wrapping a line feed is an ordinary character
        {"A\nB ", 10000000, {u"A", u"B "}},  // the default's own width does not wrap
        {"A\nB ", 10000001, {u"A\nB"}},
        {"", -1, {}},
        {"AB CD", 0, {}},                               // nothing fits
        {"AAAAAAAA B", 10, {u"AAAAAAAA", u"B"}},        // a long word stays whole
        {"AB   CD", 15, {u"AB", u"  CD"}},              // the rest of the space run starts the line
        {"AB     ", 10, {u"AB"}},                       // a line of spaces only is dropped
        {"AB CD", 10, {u"AB", u"CD"}},                  // a line may be exactly the width
        {"AB#CD EF", 18, {u"AB", u"CD", u"EF"}},        // breaks still break when wrapping
        {"\xC3\xA9t\xC3\xA9", -1, {u"\u00E9t\u00E9"}},  // UTF-8 decoded to 16-bit characters
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Text_SplitLines(c.text, c.wrap, Text_CurrentFont()), c.lines)
            << c.text << " wrapped at " << c.wrap;
}

TEST_F(TextLayoutTest, MeasuresTheWidestLineAndLineHeights) {
    struct SCase {
        const char* text;
        int font;
        double width, height;
    };
    const SCase cases[] = {
        {"AW", 0, 11, 13},    // advances 5 and 6; the tallest glyph
        {"A#AW", 0, 11, 26},  // a line break: two lines
        {"#", 0, 0, 13},      // one empty line
        {"", 0, 0, 0},       {"AW", 1, 9, 6},
    };
    for (const SCase& c : cases) {
        Text_SetFont(c.font);
        EXPECT_EQ(Measure("string_width", c.text), c.width) << c.text;
        EXPECT_EQ(Measure("string_height", c.text), c.height) << c.text;
    }
    Text_SetFont(0);
    EXPECT_EQ(Measure("string_height_ext", "A#B#C", {20, -1}), 13 + 2 * 20);
    EXPECT_EQ(Measure("string_width_ext", "AB CD", {-1, 10}), 10);
    EXPECT_EQ(Measure("string_height_ext", "AB CD", {-1, 10}), 26);
    EXPECT_EQ(Measure("string_width_ext", "AB CD", {-1, 0}), 0);
    EXPECT_EQ(Measure("string_height_ext", "AB CD", {-1, 0}), 0);
}

TEST_F(TextLayoutTest, AlignmentsAndFontSelectionFloorTheirArguments) {
    struct SCase {
        const char* name;
        double argument;
        int expected;
        int (*get)();
    };
    const SCase cases[] = {
        {"draw_set_halign", 1.9, 1, Text_GetHAlign}, {"draw_set_halign", 2, 2, Text_GetHAlign},
        {"draw_set_halign", 5, 0, Text_GetHAlign},   {"draw_set_valign", 1.5, 1, Text_GetVAlign},
        {"draw_set_valign", -1, 0, Text_GetVAlign},  {"draw_set_font", 1.7, 1, Text_GetFont},
        {"draw_set_font", 7, -1, Text_GetFont},  // no such font: the default font
    };
    for (const SCase& c : cases) {
        VMValue v = CallBuiltin(c.name, {c.argument});
        VMValue_Free(&v);
        EXPECT_EQ(c.get(), c.expected) << c.name << " " << c.argument;
    }
}

TEST_F(TextLayoutTest, ADeletedFontFallsBackToTheDefaultFont) {
    Text_SetFont(1);
    EXPECT_EQ(Measure("string_height", "A"), 6);
    ASSERT_TRUE(Font_Delete(1));
    EXPECT_EQ(Measure("string_height", "A"), 14) << "the default font's tallest glyph";
}

TEST_F(TextLayoutTest, TheDefaultFontDrawsFromTheDebugOverlaysImage) {
    CFontQV* font = Text_GetDefaultFont();
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->GetEntry(), nullptr);
    SDeviceTexture* image = Texture_GetDeviceTexture(font->GetEntry()->texture);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(WindowOverlay_Font(), image) << "one image, loaded once";
    Debug_BeginOverlay();
    Debug_EndOverlay();
    EXPECT_EQ(WindowOverlay_Font(), image);
    Text_Shutdown();
    EXPECT_EQ(WindowOverlay_Font(), nullptr) << "freed with the default font";
}

// Texts are laid out once and kept: the same measures and the same quads as a fresh layout,
// told apart by font, wrap width and text, and never kept past a change of the font's glyphs.
TEST_F(TextLayoutTest, AKeptTextMeasuresAndDrawsAsItsFirstLayoutDid) {
    struct SCase {
        const char* text;
        int font, halign, wrap;
    };
    const SCase cases[] = {
        {"AB CD", 0, 0, -1}, {"AB CD", 0, 0, 10}, {"AB CD", 1, 0, 10},
        {"A#AW", 0, 1, -1},  {"A#AW", 0, 2, -1},  {"AW#A", 1, 2, -1},
    };
    for (const SCase& c : cases) {
        Text_SetFont(c.font);
        Text_SetHAlign(c.halign);
        std::vector<SVertexPCT> drawn[2];
        double width[2], height[2];
        for (int pass = 0; pass < 2; ++pass) {
            width[pass] = Measure("string_width_ext", c.text, {-1, double(c.wrap)});
            height[pass] = Measure("string_height_ext", c.text, {-1, double(c.wrap)});
            GR_D3D_FlushBatch();
            DrawText("draw_text_ext", 30, 20, c.text, {-1, double(c.wrap)});
            drawn[pass] = TakePending(c.font);
        }
        const std::string label = std::string(c.text) + " font " + std::to_string(c.font) +
                                  " align " + std::to_string(c.halign) + " wrap " +
                                  std::to_string(c.wrap);
        EXPECT_EQ(width[1], width[0]) << label;
        EXPECT_EQ(height[1], height[0]) << label;
        ASSERT_EQ(drawn[1].size(), drawn[0].size()) << label;
        for (size_t k = 0; k < drawn[0].size(); ++k)
            EXPECT_EQ(std::memcmp(&drawn[1][k], &drawn[0][k], sizeof(SVertexPCT)), 0)
                << label << ", vertex " << k;
    }
    Text_SetFont(0);
    // One text at two wrap widths and in two fonts: each keeps its own lines.
    EXPECT_EQ(Measure("string_width_ext", "AB CD", {-1, 10}), 10);
    EXPECT_EQ(Measure("string_width_ext", "AB CD", {-1, -1}), 24);
    Text_SetFont(1);
    EXPECT_EQ(Measure("string_width_ext", "AB CD", {-1, -1}), Measure("string_width", "AB CD"));
    EXPECT_LT(Measure("string_width", "AB CD"), 24);
}

TEST_F(TextLayoutTest, FontsLoadedAgainMeasureByTheirNewGlyphs) {
    EXPECT_EQ(Measure("string_width", "AW"), 11);
    EXPECT_EQ(Measure("string_height", "AW"), 13);
    // The same index, now with the tiny font's glyphs.
    SPackGame swapped = font_test::PixelFontGame();
    std::swap(swapped.fonts[0], swapped.fonts[1]);
    std::swap(swapped.fonts[0].index, swapped.fonts[1].index);
    Font_Shutdown();
    Font_Init();
    LoadFonts(swapped);
    Text_SetFont(0);
    EXPECT_EQ(Measure("string_width", "AW"), 9);
    EXPECT_EQ(Measure("string_height", "AW"), 6);
}

TEST_F(TextLayoutTest, ManyDifferentTextsAreKeptWithinABoundAndFreedAtShutdown) {
    for (int n = 1; n <= 3000; ++n) {
        const std::string text(size_t(n % 50 + 5), 'A');  // wider than the number below it
        ASSERT_EQ(Measure("string_width", (text + "#" + std::to_string(n)).c_str()),
                  double(5 * text.size()))
            << n;
        ASSERT_LE(Text_KeptLineCount(), 1024);
    }
    EXPECT_GT(Text_KeptLineCount(), 0);
    Text_Shutdown();
    EXPECT_EQ(Text_KeptLineCount(), 0);
}

}  // namespace
