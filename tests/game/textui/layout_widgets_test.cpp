// The device pictures' button and axis: the button's alpha by held and hovered, its half-open
// box; the axis tracks' hover areas and the click that hands their expression on.
#include "game/netplay/netplay.h"
#include "tests/game/textui/textui_fixture.h"

namespace game_test {
namespace {

constexpr double kAlphaTolerance = 1.0 / 255;
std::vector<double> g_rectangleAlphas;

// Stands in for the rectangle script and notes the alpha at the moment of drawing. The button puts
// the caller's alpha back before it returns, so reading it afterwards would not show what the
// rectangle was drawn with.
VMValue* RectangleAlpha(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    g_rectangleAlphas.push_back(gm::Call(self, self, "draw_get_alpha").Real());
    return result;
}

class TextyLayoutWidgets : public TextyTest {
protected:
    void SetUp() override {
        g_rectangleAlphas.clear();
        StartWithPage({}, [this] { ReplaceScript("draw_rectangle_px", RectangleAlpha); });
        gm::Set(Dp(), "ui_active", 1);
        gm::Set(Dp(), "ui_clicked", 0);
        gm::Set(Dp(), "texty_layout_result", "");
    }
    // Resets the cursor too, so that Hovers() tells only of widgets called after the move; without
    // it an earlier hover would still count.
    void Pointer(double x, double y) {
        gm::Set(Dp(), "ui_mouse_x", x);
        gm::Set(Dp(), "ui_mouse_y", y);
        gm::Set(Dp(), "ui_cursor", 0);
    }
    // A 20 x 10 rectangle key at (100, 50).
    double Key(const char* input) {
        return gm::Script(Dp(), Dp(), res::script::dp_texty_layout_button,
                          {100, 50, "", input, 20, 10, 1})
            .Real();
    }
    double Axis(double x, double y, double length, double size, double kind) {
        return gm::Script(Dp(), Dp(), res::script::dp_texty_layout_axis,
                          {x, y, "0.25", length, size, kind})
            .Real();
    }
    bool Hovers() { return Var("ui_cursor") == -21; }
};

TEST_F(TextyLayoutWidgets, PictureButtonAlphaFollowsHeldAndHovered) {
    // The expected alpha is 0.3 at rest, 0.7 when held or hovered and 1 when both, times the
    // caller's: 0.5 x 0.7 = 0.35.
    struct SCase {
        double caller;
        bool over;
        const char* input;
        double alpha;
    } cases[] = {{1, false, "0", 0.3},   {1, false, "1", 0.7},    {1, true, "0", 0.7},
                 {1, true, "1", 1.0},    {0.5, false, "0", 0.15}, {0.5, false, "1", 0.35},
                 {0.5, true, "0", 0.35}, {0.5, true, "1", 0.5}};
    for (const SCase& c : cases) {
        Call("draw_set_alpha", {c.caller});
        const double held = CallReal("draw_get_alpha");
        // (100, 50) is the key's own top left corner, so this also shows that the left and top
        // edges are inside.
        Pointer(c.over ? 100 : 0, c.over ? 50 : 0);
        g_rectangleAlphas.clear();
        EXPECT_EQ(Key(c.input), 0);
        ASSERT_EQ(g_rectangleAlphas.size(), 1u);
        // Scaled from the caller's alpha as the engine holds it (0.5 is kept as 127/255).
        EXPECT_NEAR(g_rectangleAlphas[0], held * c.alpha / c.caller, kAlphaTolerance)
            << c.caller << c.over << c.input;
        // The button must leave the caller's alpha as it found it.
        EXPECT_NEAR(CallReal("draw_get_alpha"), c.caller, kAlphaTolerance);
        EXPECT_EQ(Var("ui_over"), c.over);
    }
    EXPECT_EQ(Var("ui_right"), 120);
    EXPECT_EQ(Var("ui_bottom"), 60);
    Pointer(120, 55);  // the right edge is outside
    Key("0");
    EXPECT_EQ(Var("ui_over"), 0);
    EXPECT_FALSE(Hovers());
    // The last point inside: the box ends before 100 + 20 = 120 and 50 + 10 = 60.
    Pointer(119, 59);
    gm::Set(Dp(), "ui_clicked", 1);
    EXPECT_EQ(Key("k"), 1);
    EXPECT_EQ(gm::Get(Dp(), "texty_layout_result").Str(), "k");
    EXPECT_TRUE(Hovers());
}

TEST_F(TextyLayoutWidgets, AxisHoverAreasAndClick) {
    // With length 40 and size 6 the area of kinds 4 and 0 reaches x = 100 + 40 + 6 = 146, that
    // edge included, unlike the button's. Kind 6 with size 3 begins at 100 - 3 = 97. Kinds 8 and
    // -1 do not hover even at the axis's own place.
    struct SCase {
        double x, y, size, kind;
        bool hovers;
    } cases[] = {{146, 56, 6, 4, true},  {147, 56, 6, 4, false}, {146, 57, 6, 4, false},
                 {96, 46, 5, 6, false},  {97, 48, 3, 6, true},   {96, 48, 3, 6, false},
                 {146, 50, 6, 0, true},  {147, 50, 6, 0, false}, {100, 50, 6, 8, false},
                 {100, 50, 6, -1, false}};
    for (const SCase& c : cases) {
        Call("draw_set_alpha", {0.8});
        Pointer(c.x, c.y);
        EXPECT_EQ(Axis(100, 50, 40, c.size, c.kind), 0);
        EXPECT_EQ(Hovers(), c.hovers) << c.x << "," << c.y << " s " << c.size << " kind " << c.kind;
        EXPECT_NEAR(CallReal("draw_get_alpha"), 0.8, kAlphaTolerance);
    }
    EXPECT_EQ(gm::Get(Dp(), "texty_layout_result").Str(), "");  // no click yet
    gm::Set(Dp(), "ui_clicked", 1);
    gm::Set(Dp(), "ui_active", 0);
    Pointer(146, 56);
    Axis(100, 50, 40, 6, 4);
    EXPECT_EQ(gm::Get(Dp(), "texty_layout_result").Str(), "");  // the interface has no input
    // The click and the pointer still stand from above, so the input flag alone makes the
    // difference.
    gm::Set(Dp(), "ui_active", 1);
    // Unlike the button, the axis answers 0 even when clicked; the click shows only in
    // texty_layout_result.
    EXPECT_EQ(Axis(100, 50, 40, 6, 4), 0);
    EXPECT_EQ(gm::Get(Dp(), "texty_layout_result").Str(), "0.25");
}

}  // namespace
}  // namespace game_test
