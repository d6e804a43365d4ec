// TrueType fonts through FreeType: set-up from a font file found at run time (skipped when the
// system has none), the glyph cache's lazy rasterising and reuse, and refused font files.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/font/font_files.h"
#include "engine/font/text_lines.h"
#include "tests/font/font_fixture.h"
#include "tests/font/tiny_truetype.h"

namespace {

using font_test::FontTest;

// A font of a Debian package, used only as test input.
const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

std::vector<uint8_t> g_fileBytes;  // what the test reader hands out for "test.ttf"

bool TestReader(const std::string& name, std::vector<uint8_t>* bytes) {
    if (name != "test.ttf") return false;
    *bytes = g_fileBytes;
    return true;
}

std::vector<uint8_t> SystemFont() {
    for (const char* path : kSystemFonts) {
        std::ifstream in(path, std::ios::binary);
        if (in) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return {};
}

class TrueTypeFontTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        Font_SetFileReader(TestReader);
    }
    void TearDown() override {
        Font_SetFileReader(nullptr);
        g_fileBytes.clear();
        FontTest::TearDown();
    }
    // font_add through the builtin.
    static int Add(int size, int first, int last) {
        VMValue args[6];
        VMValue_SetString(&args[0], "test.ttf");
        const double reals[5] = {double(size), 0, 0, double(first), double(last)};
        for (int i = 0; i < 5; ++i)
            VMValue_SetReal(&args[i + 1], reals[i]);
        VMValue r =
            CallBuiltin("font_add", {&args[0], &args[1], &args[2], &args[3], &args[4], &args[5]});
        VMValue_Free(&args[0]);
        return static_cast<int>(r.real);
    }
};

TEST_F(TrueTypeFontTest, OurTinyFontGivesItsMetricsAndDrawsItsBox) {
    g_fileBytes = font_test::TinyTrueTypeFont();
    const int font = Add(16, -5, 300);  // 16 units per em: one pixel per unit
    CFontQV* f = Font_Data(font);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Real("font_get_first", {double(font)}), 0);
    EXPECT_EQ(Real("font_get_last", {double(font)}), 255);
    EXPECT_EQ(TextResult("font_get_fontname", font), "test.ttf");
    EXPECT_STREQ(Font_GetName(font), ("__newfont" + std::to_string(font)).c_str());
    ASSERT_EQ(f->GetGlyphCount(), 3) << "the made-up space and the two characters of the map";
    EXPECT_EQ(f->GetLineHeight(), 16);
    const SGlyph* a = f->FindGlyph(u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->advance, 12);
    EXPECT_EQ(a->width, 8);
    EXPECT_EQ(a->offset, 2);
    EXPECT_EQ(a->height, 14) << "from the line's top: ascender 14, box top 12, box height 12";
    EXPECT_EQ(f->GetAdvance(u' '), 6);
    EXPECT_EQ(f->FindGlyph(u'B'), nullptr);
    Text_SetFont(font);
    EXPECT_EQ(Measure("string_width", "A AB"), 12 + 6 + 12);

    // The box lies 2..10 across and, from the line's top, 2..14 down.
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    Draw_SetColour(0xFFFFFF);
    DrawText("draw_text", 20, 10, "A");
    GR_D3D_FlushBatch();
    EXPECT_EQ(Screen_GetPixel(20 + 5, 10 + 8) & 0xFFFFFF, 0xFFFFFFu) << "inside";
    EXPECT_EQ(Screen_GetPixel(20 + 1, 10 + 8) & 0xFFFFFF, 0u) << "left of the box";
    EXPECT_EQ(Screen_GetPixel(20 + 5, 10 + 1) & 0xFFFFFF, 0u) << "above the box";
    EXPECT_EQ(Screen_GetPixel(20 + 11, 10 + 8) & 0xFFFFFF, 0u) << "right of the box";
}

TEST_F(TrueTypeFontTest, ACacheOfOneCellRasterisesEachGlyphAgainInTurn) {
    g_fileBytes = font_test::TinyTrueTypeFont();
    CFontQV* f = Font_Data(Add(400, 32, 127));  // cells of 300 x 400 texels: one fits
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Cache().CellCount(), 1);
    SGlyph* a = f->FindGlyph(u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 2);
    SGlyph* space = f->FindGlyph(u' ');  // the face's own space, not the made-up one
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->x, 2);
    EXPECT_EQ(a->x, -1) << "evicted by the space";
    EXPECT_EQ(f->FindGlyph(u'A'), a);
    EXPECT_EQ(a->x, 2);
    EXPECT_EQ(space->x, -1);

    // Too large for any cell: measured all the same, drawn as nothing.
    const int huge = Add(600, 32, 127);
    ASSERT_EQ(Font_Data(huge)->Cache().CellCount(), 0);
    Text_SetFont(huge);
    EXPECT_EQ(Measure("string_width", "AA"), 2 * 450);
    int kind = -1;
    const int before = GR_D3D_PendingVertexCount(&kind);
    DrawText("draw_text", 0, 0, "AA");
    DrawText("draw_text_colour", 0, 0, "AA", {0, 0, 0, 0, 1});
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), before);
}

// Its measuring fills the glyph cache as drawing does, so that a cache too small for a page of
// text keeps the glyphs measured last: each measure looks its glyphs up again, none is kept.
TEST_F(TrueTypeFontTest, EachMeasureOfATextLooksItsGlyphsUpAgain) {
    g_fileBytes = font_test::TinyTrueTypeFont();
    const int font = Add(400, 32, 127);  // one cell
    CFontQV* f = Font_Data(font);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Cache().CellCount(), 1);
    Text_SetFont(font);
    const double width = Measure("string_width", "A");
    SGlyph* a = f->FindGlyph(u'A');
    SGlyph* space = f->FindGlyph(u' ');
    ASSERT_TRUE(a && space);
    ASSERT_EQ(a->x, -1) << "evicted by the space";
    EXPECT_EQ(Measure("string_width", "A"), width);
    EXPECT_EQ(a->x, 2) << "rasterised again by the measure";
    EXPECT_EQ(space->x, -1);
    EXPECT_EQ(Text_KeptLineCount(), 0);
}

TEST_F(TrueTypeFontTest, AFontFileGivesMetricsAndDrawsFromItsCache) {
    g_fileBytes = SystemFont();
    if (g_fileBytes.empty()) GTEST_SKIP() << "no TrueType font on this system";
    const int font = Add(12, -5, 300);
    CFontQV* f = Font_Data(font);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Real("font_get_first", {double(font)}), 0);
    EXPECT_EQ(Real("font_get_last", {double(font)}), 255);
    EXPECT_EQ(Real("font_get_size", {double(font)}), 12);
    EXPECT_EQ(f->GetTextureId(), f->Cache().TextureId());
    EXPECT_GT(f->Cache().CellCount(), 10);

    // Measuring makes the glyphs resident; a glyph outside first..last is there all the same.
    Text_SetFont(font);
    EXPECT_GT(Measure("string_width", "Hi\xC3\xA9"), 10);
    EXPECT_EQ(Measure("string_height", "Hi"), f->GetLineHeight());
    const SGlyph* h = f->FindGlyph(u'H');
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->x, -1);
    EXPECT_NE(f->FindGlyph(0x00E9), nullptr);

    // Drawn white text leaves lit pixels where the glyph lies and none far from it.
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    Draw_SetColour(0xFFFFFF);
    DrawText("draw_text", 4, 4, "HH");
    GR_D3D_FlushBatch();
    int lit = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            lit += (Screen_GetPixel(x, y) & 0xFF) > 0x80;
    EXPECT_GT(lit, 10);
    EXPECT_EQ(Screen_GetPixel(80, 50) & 0xFFFFFF, 0u);
}

TEST_F(TrueTypeFontTest, TheLeastRecentlyUsedGlyphGivesUpItsCell) {
    g_fileBytes = SystemFont();
    if (g_fileBytes.empty()) GTEST_SKIP() << "no TrueType font on this system";
    CFontQV* f = Font_Data(Add(12, 32, 127));
    ASSERT_NE(f, nullptr);
    const int cells = f->Cache().CellCount();
    SGlyph* first = f->FindGlyph(u'A');
    ASSERT_NE(first, nullptr);
    const int16_t firstX = first->x, firstY = first->y;
    // Enough other characters to use every cell once more.
    int placed = 0;
    for (uint16_t c = 0x21; placed < cells && c < 0x3000; ++c) {
        if (c == u'A') continue;
        if (SGlyph* g = f->FindGlyph(c); g && g->x != 0) ++placed;
    }
    ASSERT_EQ(placed, cells) << "the face has enough characters";
    EXPECT_EQ(first->x, -1) << "evicted";
    f->FindGlyph(u'A');
    EXPECT_NE(first->x, -1) << "rasterised again on lookup";
    EXPECT_FALSE(first->x == firstX && first->y == firstY) << "in another cell";
}

TEST_F(TrueTypeFontTest, BadFontFilesLeaveAnEmptyFontAndAConsoleLine) {
    struct SCase {
        const char* what;
        std::vector<uint8_t> bytes;
        bool present;
        const char* line;
    };
    std::vector<uint8_t> truncated = font_test::TinyTrueTypeFont();
    truncated.resize(60);
    // The only character map made a Macintosh one (its platform and encoding words).
    std::vector<uint8_t> noUnicode = font_test::TinyTrueTypeFont();
    const size_t cmap = 12 + 16 * 9;
    noUnicode[cmap + 5] = 1;
    noUnicode[cmap + 7] = 0;
    const SCase cases[] = {
        {"missing", {}, false, "FreeType :: unable to find font file test.ttf\n"},
        {"empty", {}, true, "Unable to open font file test.ttf\n"},
        {"not a font", std::vector<uint8_t>(300, 0x5A), true,
         "Unable to open font file test.ttf\n"},
        {"truncated", truncated, true, "FreeType :: error = "},
        {"no Unicode map", noUnicode, true, "Unable to select unicode font character map\n"},
    };
    for (const SCase& c : cases) {
        font_test::CConsoleCapture log;
        g_fileBytes = c.bytes;
        Font_SetFileReader(c.present ? TestReader : [](const std::string&, std::vector<uint8_t>*) {
            return false;
        });
        const int font = Add(12, 32, 127);
        ASSERT_TRUE(Font_Exists(font)) << c.what;
        EXPECT_EQ(Font_Data(font)->GetGlyphCount(), 0) << c.what;
        Text_SetFont(font);
        EXPECT_EQ(Measure("string_width", "abc"), 0) << c.what;
        EXPECT_NE(log.Text().find(c.line), std::string::npos) << c.what << ": " << log.Text();
        DrawText("draw_text", 0, 0, "abc");  // draws nothing and does not fail
    }
}

}  // namespace
