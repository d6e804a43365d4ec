// Text in the bitmap font: which cells are drawn where, line breaks, the escape and scaling.
#include <ostream>
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

// One drawn glyph: its cell in the font sheet and the position it was drawn at. Positions are
// compared exactly, which holds because the tests expect whole pixels.
struct SGlyph {
    int cell;
    double x, y;
    bool operator==(const SGlyph&) const = default;
};

// Lets a failed comparison print glyphs as cell and position instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const SGlyph& g) {
    return out << "{" << g.cell << " " << g.x << "," << g.y << "}";
}

class BitmapText : public SharedScriptsTest {
protected:
    void SetUp() override {
        StartRoom();
        Run("ftx_init", self_);
        Record({"draw_background_part_ext"});
    }
    // The glyphs one call draws, as cells at their pen positions.
    std::vector<SGlyph> Draw(const std::string& text, double xscale = 1, double yscale = 1) {
        // Drop what earlier calls recorded, so the list holds this call's glyphs alone; it stays
        // filled afterwards for tests that read further arguments.
        Recorded().clear();
        // Unscaled text takes the short call, so the script's own default scales are checked to be
        // 1 below.
        if (xscale == 1 && yscale == 1)
            Run("ftx_draw", self_, {10, 20, text});
        else
            Run("ftx_draw", self_, {10, 20, text, 0, 0, xscale, yscale});
        std::vector<SGlyph> glyphs;
        for (const SBuiltinCall& call : Recorded()) {
            EXPECT_EQ(call.args.at(0), res::background::bgFont);
            EXPECT_EQ(call.args.at(3), 8);
            EXPECT_EQ(call.args.at(4), 16);
            EXPECT_EQ(call.args.at(7), xscale);
            EXPECT_EQ(call.args.at(8), yscale);
            // The sheet has 16 cells of 8 by 16 to a row: left 8, top 64 gives 1 + 4 * 16 = 65,
            // the cell of "a" (code 97 less 32).
            const int cell = int(call.args.at(1)) / 8 + int(call.args.at(2)) / 16 * 16;
            glyphs.push_back({cell, call.args.at(5), call.args.at(6)});
        }
        return glyphs;
    }
};

using Glyphs = std::vector<SGlyph>;

// With the pen at y 20 the first line lands at 16 and each # adds 8, so "##a" is drawn at 32. A
// space advances 8 without drawing, while tab and newline neither draw nor advance. The literal
// with bytes past ASCII is split because a following "a" would be read as part of the hex escape.
TEST_F(BitmapText, LinesBreakAtHashAndTheEscapeDrawsOne) {
    const std::pair<const char*, Glyphs> cases[] = {
        {"", {}},
        {"ab#cd", {{65, 10, 16}, {66, 18, 16}, {67, 10, 24}, {68, 18, 24}}},
        {"\\#x", {{3, 10, 16}, {88, 18, 16}}},
        {"\\\\#", {{60, 10, 16}, {3, 18, 16}}},
        {"a\\", {{65, 10, 16}, {60, 18, 16}}},
        {"##a", {{65, 10, 32}}},
        {"a b", {{65, 10, 16}, {66, 26, 16}}},
        {"a\tb\nc", {{65, 10, 16}, {66, 18, 16}, {67, 26, 16}}},
        {"A\xe4\xb8\x80"
         "a",
         {{33, 10, 16}, {65, 26, 16}}},  // a code past the table: a space
    };
    for (const auto& [text, glyphs] : cases)
        EXPECT_EQ(Draw(text), glyphs) << text;
}

TEST_F(BitmapText, CapitalsAndSmallLettersShareCellsOutsideAscii) {
    const std::pair<const char*, int> cases[] = {
        {"\xd0\xb0", 96},  {"\xd0\x90", 96},  {"a", 65},         {"A", 33},
        {"\xd1\x91", 128}, {"\xd0\x81", 128}, {"\xd1\x97", 130}, {"\xd0\x84", 131},
        {"\xc3\xa4", 134}, {"\xc3\x85", 135}, {"\xc3\xa9", 133}, {"\xc3\x96", 136},
        {"\xc3\xbc", 137}, {"~", 94},
    };
    for (const auto& [text, cell] : cases)
        EXPECT_EQ(Draw(text), (Glyphs{{cell, 10, 16}})) << text;
    // A code inside the table without a glyph is skipped without advancing.
    EXPECT_EQ(Draw("\xc3\xa6z"), (Glyphs{{90, 10, 16}}));
}

TEST_F(BitmapText, ScalesMoveThePenButNotTheFirstLine) {
    // Across, b stands at 10 + 8 * 2 = 26; down, c stands at 16 + 8 * 3 = 40. The first line's
    // rise of 4 above the given y is not scaled.
    EXPECT_EQ(Draw("ab#c", 2, 3), (Glyphs{{65, 10, 16}, {66, 26, 16}, {67, 10, 40}}));
}

TEST_F(BitmapText, GlyphsTakeTheDrawingColourAndAlpha) {
    gm::Call(self_, self_, "draw_set_colour", {255});
    gm::Call(self_, self_, "draw_set_alpha", {0.5});
    Draw("a");
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].args.at(9), 255);
    // Compared with the alpha read back, since that may differ slightly from the 0.5 set.
    EXPECT_EQ(Recorded()[0].args.at(10), CallReal("draw_get_alpha"));
    EXPECT_NEAR(Recorded()[0].args.at(10), 0.5, 0.01);
    gm::Call(self_, self_, "draw_set_alpha", {1});
}

}  // namespace
}  // namespace game_test
