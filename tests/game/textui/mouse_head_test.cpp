// The mouse picture's elements in both views, and the stick head's place for its inputs.
#include <algorithm>

#include "game/netplay/netplay.h"
#include "tests/game/textui/textui_fixture.h"

namespace game_test {
namespace {

class TextyMousePicture : public TextyTest {
protected:
    void SetUp() override {
        StartWithPage({}, [this] {
            for (const char* script : {"dp_texty_layout_button", "dp_texty_layout_axis",
                                       "draw_circle_px", "dp_texty_layout_head"})
                StubScript(script);
        });
    }
    // The stub log grows through the whole test. Passing its size from just before a call as the
    // start keeps the calls of earlier views out.
    std::vector<SStubCall> Calls(const char* script, size_t from) {
        std::vector<SStubCall> calls;
        for (size_t k = from; k < StubCalls().size(); ++k)
            if (StubCalls()[k].script == script) calls.push_back(StubCalls()[k]);
        return calls;
    }
    // Takes argument k of each call as text; k counts all the script's arguments, numbers
    // included.
    std::vector<std::string> Texts(const std::vector<SStubCall>& calls, size_t k) {
        std::vector<std::string> texts;
        for (const SStubCall& c : calls)
            texts.push_back(c.texts[k]);
        return texts;
    }
};

TEST_F(TextyMousePicture, ButtonAndAxisViews) {
    // Units of unequal width and height show up a mix-up of the two: the first button lies one
    // unit in, at 100 + 16 and 50 + 12, and is two units wide and high, 32 x 24. Its two text
    // arguments read as 0 among the numbers.
    gm::Set(Dp(), "texty_layout_mouse_unit_width", 16);
    gm::Set(Dp(), "texty_layout_mouse_unit_height", 12);
    size_t from = StubCalls().size();
    CallScript("dp_texty_layout_mouse", Dp(), {100, 50, 0});
    std::vector<SStubCall> buttons = Calls("dp_texty_layout_button", from);
    ASSERT_GE(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].texts[2], "B1");
    EXPECT_EQ(buttons[0].arguments, (std::vector<double>{116, 62, 0, 0, 32, 24}));
    EXPECT_EQ(Texts(buttons, 3),
              (std::vector<std::string>{"mb1", "mb2", "mwu", "mb3", "mwd", "mouse_x", "mouse_y"}));
    EXPECT_TRUE(Calls("dp_texty_layout_axis", from).empty());
    const auto circles = Calls("draw_circle_px", from);
    ASSERT_EQ(circles.size(), 1u);
    // The centre is 10.5 units across and 5.5 down: 100 + 168 and 50 + 66.
    EXPECT_EQ(circles[0].arguments, (std::vector<double>{268, 116, 24, 1}));
    const auto heads = Calls("dp_texty_layout_head", from);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(Texts(heads, 4), std::vector<std::string>{"mouse_dx"});

    // The second view has one wheel axis in place of the wheel's two buttons, and two motion axes
    // in place of the stick head.
    from = StubCalls().size();
    CallScript("dp_texty_layout_mouse", Dp(), {100, 50, 1});
    EXPECT_EQ(Texts(Calls("dp_texty_layout_button", from), 3),
              (std::vector<std::string>{"mb1", "mb2", "mouse_x", "mouse_y"}));
    const auto axes = Calls("dp_texty_layout_axis", from);
    EXPECT_EQ(Texts(axes, 2), (std::vector<std::string>{"mw", "mouse_dx", "mouse_dy"}));
    ASSERT_EQ(axes.size(), 3u);
    // 9.1 units of 16 from x = 100; the product is not exact in binary, hence the tolerance.
    EXPECT_NEAR(axes[1].arguments[0], 245.6, 1e-9);
    // Index 4 is the axis's size; its kind comes after it.
    EXPECT_EQ(axes[1].arguments[4], 6);
    EXPECT_NEAR(CallReal("draw_get_alpha"), 1, 1.0 / 255);

    gm::Set(Dp(), "texty_layout_name", "");
    EXPECT_EQ(CallScript("dp_texty_layout_mouse", Dp(), {0, 0, -1}), 0);
    EXPECT_EQ(gm::Get(Dp(), "texty_layout_name").Str(), "Mouse");
}

TEST_F(TextyMousePicture, OwnHeadLookOnlyForTheCall) {
    // The picture's own values differ from the shared ones, so a shared value left overwritten
    // after the call would be noticed.
    gm::Set(Dp(), "texty_layout_mouse_head_back", 3);
    gm::Set(Dp(), "texty_layout_mouse_head_pad", -1);
    gm::Set(Dp(), "texty_layout_head_back", -1);
    gm::Set(Dp(), "texty_layout_head_pad", 0);
    CallScript("dp_texty_layout_mouse", Dp(), {0, 0, 0});
    EXPECT_EQ(Var("texty_layout_head_back"), -1);
    EXPECT_EQ(Var("texty_layout_head_pad"), 0);
}

std::vector<std::vector<double>> g_circles;
// Keeps every argument, so a comparison with the whole list also checks how many were passed.
VMValue* RecordCircle(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    std::vector<double> call;
    for (int k = 0; k < argc; ++k)
        call.push_back(gm::ArgReal(argc, args, k));
    g_circles.push_back(call);
    return result;
}

using TextyStickHead = TextyTest;

TEST_F(TextyStickHead, ShortenedToTheUnitCircleAndRounded) {
    StartWithPage({}, [this] { ReplaceScript("draw_circle_px", RecordCircle); });
    // An input pair longer than 1 is scaled back to length 1: "1","1" with reach 20 gives 20 x
    // 0.707 = 14.1 each way, so 114, 64. The last two cases settle the rounding: 112.5 goes to 112
    // and 113.5 to 114, halves to the even number. It is the finished place that is rounded;
    // rounding the offset 12.5 to 12 first would give 113.
    struct SCase {
        double cx, reach;
        const char *hx, *hy;
        double x, y;
    } cases[] = {{100, 20, "0.6", "0.8", 112, 66}, {100, 20, "1", "1", 114, 64},
                 {100, 20, "-2", "0", 80, 50},     {100, 20, "0", "0", 100, 50},
                 {100, 25, "0.5", "0", 112, 50},   {101, 25, "0.5", "0", 114, 50}};
    for (const SCase& c : cases) {
        // Emptied for each case, so that the size check means one circle per call.
        g_circles.clear();
        gm::Script(Dp(), Dp(), res::script::dp_texty_layout_head,
                   {c.cx, 50, c.reach, 6, c.hx, c.hy});
        ASSERT_EQ(g_circles.size(), 1u);
        EXPECT_EQ(g_circles[0], (std::vector<double>{c.x, c.y, 6, 1})) << c.hx << "," << c.hy;
    }
}

}  // namespace
}  // namespace game_test
