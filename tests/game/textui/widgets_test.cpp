// The button and the text field as a page draws them, with the driver's pointer, click and
// focus state of each frame; and a focused field's copy and paste.
#include "tests/game/textui/textui_fixture.h"

namespace game_test {
namespace {

using TextyWidgets = TextyTest;
constexpr double kAlphaStep = 1.0 / 255;  // the draw alpha is kept in 255ths

class TextyButtonPage : public TextyTest {
protected:
    void SetUp() override {
        StartWithPage([this](CObjectInstance* dp) {
            results.push_back(
                gm::Script(dp, dp, res::script::dp_texty_button, {10, 10, "[Back]", level}).Real());
        });
        OpenPage();
        Watch({"draw_text"});
    }
    // A press and a release at the point: the button's answers in those two frames.
    std::vector<double> ClickAt(double x, double y) {
        PointAt(x, y);
        Frames(1);
        results.clear();
        Press();
        Release();
        return results;
    }
    double level = 1;
    std::vector<double> results;
};

TEST_F(TextyButtonPage, ClicksOnReleaseOverItsHalfOpenBox) {
    EXPECT_EQ(ClickAt(12, 12), (std::vector<double>{0, 1}));
    EXPECT_EQ(Var("ui_width"), 48);
    EXPECT_EQ(Var("ui_height"), 8);
    EXPECT_EQ(Var("ui_right"), 58);
    EXPECT_EQ(Var("ui_over"), 1);
    EXPECT_EQ(CallReal("window_get_cursor"), -21);
    results.clear();
    Frames(1);
    EXPECT_EQ(results, std::vector<double>{0});  // the click lasts one frame
    EXPECT_EQ(ClickAt(58, 12), (std::vector<double>{0, 0}));
    EXPECT_EQ(Var("ui_mouse_x"), 58);
    EXPECT_EQ(Var("ui_over"), 0);
    EXPECT_EQ(CallReal("window_get_cursor"), 0);
    EXPECT_EQ(ClickAt(10, 10), (std::vector<double>{0, 1}));  // the top-left edge is inside
}

TEST_F(TextyButtonPage, EnableLevelZeroDimsAndNeverClicks) {
    level = 0;
    EXPECT_EQ(ClickAt(12, 12), (std::vector<double>{0, 0}));
    EXPECT_EQ(Var("ui_over"), 0);
    ASSERT_FALSE(TextCalls("[Back]").empty());
    EXPECT_NEAR(TextCalls("[Back]").back().alpha, 0.3, kAlphaStep);
    EXPECT_NEAR(CallReal("draw_get_alpha"), 1, kAlphaStep);  // put back after the draw
    level = 0.5;
    Watched().clear();
    PointAt(100, 100);
    Frames(1);
    EXPECT_NEAR(TextCalls("[Back]").back().alpha, 0.5, kAlphaStep);
    EXPECT_EQ(ClickAt(12, 12), (std::vector<double>{0, 1}));
    EXPECT_NEAR(TextCalls("[Back]").back().alpha, 1, kAlphaStep);  // hovered: the full alpha
}

TEST_F(TextyButtonPage, AnInactiveInterfaceHoversButNeverClicks) {
    gm::Set(Dp(), "ui_active", 0.7);  // cut toward zero: 0
    EXPECT_EQ(ClickAt(12, 12), (std::vector<double>{0, 0}));
    EXPECT_EQ(Var("ui_over"), 1);
    EXPECT_EQ(CallReal("window_get_cursor"), -21);
    EXPECT_EQ(Var("ui_active"), 0.7);  // the menu room's driver leaves it alone
}

class TextyFieldPage : public TextyTest {
protected:
    void SetUp() override {
        StartWithPage([this](CObjectInstance* dp) {
            took.push_back(
                gm::Script(dp, dp, res::script::dp_texty_input, {10, 30, "[$]", value, 0}).Real());
        });
        OpenPage();
    }
    void Click() {
        PointAt(12, 32);
        Frames(1);
        Press();
        Release();
    }
    std::string Typed() { return gm::Get(Dp(), "keyboard_string").Str(); }
    gm::Value value = 1.5;
    std::vector<double> took;
};

TEST_F(TextyFieldPage, AClickFocusesWithTheValueAsText) {
    Click();
    EXPECT_EQ(took.back(), 1);
    EXPECT_EQ(Var("texty_focus"), 0);
    EXPECT_EQ(Typed(), "1.50");
    EXPECT_EQ(CallReal("window_get_cursor"), -4);
    Frames(1);
    EXPECT_EQ(took.back(), 0);
    gm::Set(Dp(), "texty_focus", -1);
    value = 6510;
    Click();
    EXPECT_EQ(Typed(), "6510");
    // While focused the field shows what is typed, its "#" escaped.
    gm::Set(Dp(), "keyboard_string", "a#b");
    Watch({"draw_text"});
    Frames(1);
    EXPECT_FALSE(TextCalls("[a\\#b]").empty());
}

TEST_F(TextyFieldPage, TheCaretBlinksSevenTenthsOfASecondEach) {
    Click();
    const double focused = Var("texty_focus_flicker");
    Watch({"draw_line"});
    for (const auto& [seconds, shown] :
         {std::pair{0.3, true}, {0.8, false}, {1.3, false}, {1.5, true}, {2.2, false}}) {
        clock.Advance(int64_t(focused + seconds * 1e6 - CallReal("get_timer")));
        Watched().clear();
        Frames(1);
        EXPECT_EQ(Watched().size(), shown ? 1u : 0u) << seconds;
    }
}

TEST_F(TextyWidgets, CtrlVPastesTheClipboardTrimmedAndCtrlCCopiesFirst) {
    StartMenu();
    gm::Set(Dp(), "texty_focus", 0);
    KeyDown(17);
    KeyDown(86);
    const std::pair<const char*, const char*> pastes[] = {
        {" \tab c\r\n", "ab c"}, {"\r\n \t", ""}, {"", ""}, {"x", "x"}};
    for (const auto& [clipboard, typed] : pastes) {
        Call("clipboard_set_text", {}, clipboard);
        Frames(1);
        EXPECT_EQ(gm::Get(Dp(), "keyboard_string").Str(), typed) << clipboard;
    }
    gm::Set(Dp(), "keyboard_string", "  kept ");
    KeyDown(67);
    Frames(1);
    EXPECT_EQ(CallText("clipboard_get_text"), "  kept ");
    EXPECT_EQ(gm::Get(Dp(), "keyboard_string").Str(), "kept");
    // Without a focused field neither key acts.
    gm::Set(Dp(), "texty_focus", -1);
    gm::Set(Dp(), "keyboard_string", "mine");
    Call("clipboard_set_text", {}, "theirs");
    Frames(1);
    EXPECT_EQ(gm::Get(Dp(), "keyboard_string").Str(), "mine");
    EXPECT_EQ(CallText("clipboard_get_text"), "theirs");
}

}  // namespace
}  // namespace game_test
