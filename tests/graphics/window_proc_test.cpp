// The window procedure's rules over platform-neutral messages.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/window.h"

namespace {

struct Recorded {
    std::vector<int> downs, ups;
    std::vector<uint32_t> chars;
};

class WindowProcTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window_State() = SWindowState{};
        GR_D3D_State() = SD3DDisplayState{};
        SWindowHandlers h;
        h.keyDown = [this](int key, int, bool) { rec.downs.push_back(key); };
        h.keyUp = [this](int key, int) { rec.ups.push_back(key); };
        h.setFullscreen = [this](bool on) { fullscreenAsked = on ? 1 : 0; };
        h.altEnterAllowed = [this] { return altEnterAllowed; };
        h.character = [this](uint32_t c) { rec.chars.push_back(c); };
        Window_SetHandlers(h);
    }
    void TearDown() override { Window_SetHandlers({}); }
    static SWindowMessage Msg(EWindowMessage m) {
        SWindowMessage s;
        s.message = m;
        return s;
    }
    Recorded rec;
    int fullscreenAsked = -1;
    bool altEnterAllowed = false;
};

TEST_F(WindowProcTest, FirstSizeIsSkippedThenResizesCountDown) {
    SWindowMessage size = Msg(EWindowMessage::kSize);
    size.clientWidth = 800, size.clientHeight = 600;
    Window_Proc(size);
    EXPECT_EQ(Window_State().resizeCountdown, 0) << "the first size after creation";
    Window_Proc(size);
    EXPECT_EQ(Window_State().resizeCountdown, 10);
    EXPECT_EQ(GR_D3D_State().pendingWidth, 800);
    EXPECT_TRUE(Window_State().userResized);

    Window_State().resizeCountdown = 0;
    size.sizeKind = ESizeKind::kMinimised;
    Window_Proc(size);
    EXPECT_EQ(Window_State().resizeCountdown, 0) << "minimising starts no resize";
}

TEST_F(WindowProcTest, DraggingResizesOnlyAtTheEndAndAtLeastOnePixel) {
    Window_State().skipNextSize = false;
    EXPECT_EQ(Window_Proc(Msg(EWindowMessage::kSizing)), 0);
    SWindowMessage size = Msg(EWindowMessage::kSize);
    size.clientWidth = 300, size.clientHeight = 200;
    Window_Proc(size);
    EXPECT_EQ(Window_State().resizeCountdown, 0);
    SWindowMessage end = Msg(EWindowMessage::kExitSizeMove);
    end.clientWidth = 0, end.clientHeight = 0;
    Window_Proc(end);
    EXPECT_EQ(Window_State().resizeCountdown, 10);
    EXPECT_EQ(GR_D3D_State().pendingWidth, 1);
    EXPECT_EQ(GR_D3D_State().pendingHeight, 1);
}

TEST_F(WindowProcTest, SidedKeysFollowTheGenericOne) {
    SWindowMessage key = Msg(EWindowMessage::kKeyDown);
    key.key = 0x10, key.sideKey = 0xA1;  // right shift
    Window_Proc(key);
    key.message = EWindowMessage::kKeyUp;
    Window_Proc(key);
    key.message = EWindowMessage::kKeyDown;
    key.key = 0x12, key.sideKey = 0, key.extended = true;  // right alt by the extended bit
    Window_Proc(key);
    EXPECT_EQ(rec.downs, (std::vector<int>{0x10, 0xA1, 0x12, 0xA5}));
    EXPECT_EQ(rec.ups, (std::vector<int>{0x10, 0xA1}));
}

TEST_F(WindowProcTest, AltEnterTogglesOnlyWhenAllowed) {
    SWindowMessage menu = Msg(EWindowMessage::kSysKeyMenu);
    menu.syskeyParam = 13;
    Window_Proc(menu);
    EXPECT_EQ(fullscreenAsked, -1);
    altEnterAllowed = true;
    Window_Proc(menu);
    EXPECT_EQ(fullscreenAsked, 1);
}

TEST_F(WindowProcTest, AltEnterSwitchesAfterItsKeyIsReported) {
    std::vector<int> calls;  // keys reported, and -1 for the switch
    SWindowHandlers h;
    h.keyDown = [&](int key, int, bool) { calls.push_back(key); };
    h.setFullscreen = [&](bool) { calls.push_back(-1); };
    h.altEnterAllowed = [] { return true; };
    Window_SetHandlers(h);
    host::Event enter;
    enter.kind = host::EventKind::kKeyDown;
    enter.key = enter.sideKey = 0x0D;
    enter.modifiers = 2;  // Alt held
    Window_HandleHostEvent(enter);
    EXPECT_EQ(calls, (std::vector<int>{0x0D, -1}));
}

TEST_F(WindowProcTest, FocusAndWheelResults) {
    EXPECT_EQ(Window_Proc(Msg(EWindowMessage::kKillFocus)), 0);
    EXPECT_FALSE(Window_State().focus);
    SWindowMessage nc = Msg(EWindowMessage::kNcActivate);
    Window_Proc(nc);
    EXPECT_TRUE(Window_State().focus);
    SWindowMessage wheel = Msg(EWindowMessage::kMouseWheel);
    wheel.wheelDelta = 0;
    EXPECT_EQ(Window_Proc(wheel), 1) << "no handler took it";
}

// Over the client area the cursor question is answered here only while the cursor is hidden by
// the constant -1 (the cursor-visible flag off); -5 shows no cursor either but is left to the
// default handling.
TEST_F(WindowProcTest, TheCursorQuestionIsAnsweredOnlyWhileTheCursorIsHidden) {
    SWindowMessage ask = Msg(EWindowMessage::kSetCursor);
    ask.hitClient = true;
    Window_State().cursorIndex = kCursorNone;
    Window_State().cursorVisible = false;
    EXPECT_EQ(Window_Proc(ask), 0);
    Window_State().cursorVisible = true;  // window_set_cursor (-5)
    EXPECT_EQ(Window_Proc(ask), 1);
    ask.hitClient = false;
    Window_State().cursorVisible = false;
    EXPECT_EQ(Window_Proc(ask), 1) << "outside the client area";

    // A window made for a game that does not show the cursor starts with it hidden that way.
    SWindowConfig config;
    config.gameWidth = 64, config.gameHeight = 48;
    ASSERT_TRUE(Window_Create(64, 48, config));
    EXPECT_EQ(Window_State().cursorConstant, -1);
    EXPECT_FALSE(Window_State().cursorVisible);
    Window_Destroy();
}

// Typed text reaches the character handler as the window's character messages carry it: one
// 16-bit code per character, a surrogate pair for one past the first 65,536.
TEST_F(WindowProcTest, TypedTextArrivesAsSixteenBitCodes) {
    host::Event typed;
    typed.kind = host::EventKind::kText;
    typed.text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, e acute, euro, a smiling face
    Window_HandleHostEvent(typed);
    EXPECT_EQ(rec.chars, (std::vector<uint32_t>{0x61, 0xE9, 0x20AC, 0xD83D, 0xDE00}));
}

}  // namespace
