// Line splitting with '#' breaks and word wrap, and the measuring builtins, on our pixel font
// (letters advance 5, W and M 6, a space 4).
#include <string>
#include <vector>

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
        {"A\nB", 100, {u"A\nB"}},  // with wrapping a line feed is an ordinary character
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

}  // namespace
