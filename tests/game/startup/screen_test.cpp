// oScreen: the scale limited by the display, the window's size and place, the full-screen
// watch, the scale keys, the settings file written back, the rooms' views, and the end of a
// run that has no game surface.
#include <string>

#include "engine/base/exit_codes.h"
#include "engine/base/run_state.h"
#include "engine/room/room_table.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "game/startup/screen_object.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

constexpr int kSettleFrames = 12;
constexpr int kF2 = 113, kF3 = 114, kF4 = 115;

class Screen : public GameHarness {
protected:
    // Starts on the display with "delvanix.ini" holding `ini` ("" for no file).
    void Boot(int width, int height, const std::string& ini) {
        displayWidth = width;
        displayHeight = height;
        if (!ini.empty()) WriteSaved("delvanix.ini", ini);
        StartRealData();
        Frames(1);
        screen_ = First(res::object::oScreen);
        ASSERT_NE(screen_, nullptr);
    }
    std::string Ini() const { return ReadSaved("delvanix.ini"); }
    void Press(int key) {
        KeyDown(key);
        Frames(2);
        KeyUp(key);
        Frames(kSettleFrames);
    }
    CObjectInstance* screen_ = nullptr;
};

TEST_F(Screen, AScaleTooLargeForTheDisplayIsLimitedAndWrittenBack) {
    Boot(800, 600, "[audio]\r\nmusic=\"0\"\r\n[screen]\r\nscale=\"4\"\r\n");
    Frames(kSettleFrames);
    EXPECT_EQ(GetReal(screen_, "screen_scale"), 2.5);
    EXPECT_EQ(GetGlobalReal("screenScale"), 2.5);
    EXPECT_EQ(CallReal("window_get_width"), 800);
    EXPECT_EQ(CallReal("window_get_height"), 600);
    EXPECT_EQ(CallReal("window_get_x"), 0);
    // The other section survives the rewrite; the order of sections is the ini service's.
    EXPECT_NE(Ini().find("[screen]\r\nscale=\"2.5\"\r\n"), std::string::npos) << Ini();
    EXPECT_NE(Ini().find("[audio]\r\nmusic=\"0\"\r\n"), std::string::npos) << Ini();
}

TEST_F(Screen, F4OnAWideDisplaySettlesAtTheHeightsScaleAndCentres) {
    Boot(1366, 768, "");
    Press(kF4);
    EXPECT_DOUBLE_EQ(GetReal(screen_, "screen_scale"), 768.0 / 240);
    EXPECT_EQ(CallReal("window_get_width"), 1024);
    EXPECT_EQ(CallReal("window_get_height"), 768);
    EXPECT_EQ(CallReal("window_get_x"), 171);
    EXPECT_EQ(CallReal("window_get_y"), 0);
    EXPECT_NE(Ini().find("scale=\"3.2"), std::string::npos) << Ini();
}

TEST_F(Screen, TheScaleKeysWriteOnlyAChangedScale) {
    Boot(960, 720, "");
    Press(kF2);
    EXPECT_FALSE(Saved("delvanix.ini"));
    Press(kF3);
    EXPECT_EQ(GetReal(screen_, "screen_scale"), 3);
    EXPECT_EQ(Ini(), "[screen]\r\nscale=\"3\"\r\n");
    EXPECT_EQ(CallReal("window_get_width"), 960);
}

TEST_F(Screen, TheFullScreenKeyIsTakenAsAFlagAndRewrittenAtTheFirstEndStep) {
    struct SCase {
        const char* full;
        double fullscreen;
        const char* written;
    } cases[] = {{"2", 1, "1"}, {"0.3", 0, "0"}};
    for (const SCase& c : cases) {
        Boot(1920, 1080, std::string("[screen]\r\nfull=\"") + c.full + "\"\r\n");
        EXPECT_EQ(CallReal("window_get_fullscreen"), c.fullscreen) << c.full;
        Frames(2);  // the first End Step comes in the framework's room
        EXPECT_EQ(GetReal(screen_, "screen_full"), c.fullscreen) << c.full;
        EXPECT_EQ(Ini(), std::string("[screen]\r\nfull=\"") + c.written + "\"\r\n") << c.full;
        if (c.fullscreen == 1) {
            // The GUI layer centres the picture on a full screen: its corner is the layer's.
            EXPECT_EQ(GetReal(screen_, "screen_x"), 0);
            EXPECT_EQ(GetReal(screen_, "screen_y"), 0);
        }
        Stop();
        RemoveSaveArea();
    }
}

TEST_F(Screen, LeavingFullScreenClearsChattingAndLaysOutAgain) {
    Boot(1920, 1080, "");
    Frames(2);
    CObjectInstance* controller = First(res::object::dp);
    ASSERT_NE(controller, nullptr);
    Set(controller, "chatting", 1);
    // A scale set by hand (unit test of the watch) that only the layout limits shows it ran.
    Set(screen_, "screen_scale", 9);
    CallReal("window_set_fullscreen", {1});
    Frames(1);
    EXPECT_EQ(GetReal(controller, "chatting"), 0);
    EXPECT_EQ(GetReal(screen_, "screen_full"), 1);
    EXPECT_EQ(GetReal(screen_, "screen_scale"), 4.5);
    EXPECT_EQ(GetReal(screen_, "screen_x"), 0);
    EXPECT_NE(Ini().find("full=\"1\"\r\n"), std::string::npos) << Ini();
}

TEST_F(Screen, AScaleWithoutDigitsIsRaisedToOne) {
    Boot(1920, 1080, "[screen]\r\nscale=\"big\"\r\n");
    EXPECT_EQ(GetReal(screen_, "screen_scale"), 1);
    EXPECT_EQ(Ini(), "[screen]\r\nscale=\"1\"\r\n");
}

TEST_F(Screen, EveryGameRoomShowsThePictureAtItsOwnSize) {
    Boot(1920, 1080, "");
    const SRoomRecord* level = Room_Data(res::room::rLevel);
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->views.size(), 2u);
    const SRoomView& v = level->views[0];
    EXPECT_TRUE(v.visible);
    EXPECT_EQ(v.viewX, 0);
    EXPECT_EQ(v.viewW, 320);
    EXPECT_EQ(v.viewH, 240);
    EXPECT_EQ(v.portW, 320);
    EXPECT_EQ(v.portH, 240);
    EXPECT_EQ(v.hborder, 128);
    EXPECT_EQ(v.vborder, 96);
    EXPECT_EQ(v.hspeed, -1);
    EXPECT_EQ(v.vspeed, -1);
    EXPECT_EQ(v.follow, res::object::oPlayer);
    EXPECT_FALSE(level->views[1].visible);
    EXPECT_EQ(level->views[1].follow, res::object::oPlayer);

    const SRoomView& intro = Room_Data(res::room::rIntro)->views[0];
    EXPECT_EQ(intro.hborder, 128);
    EXPECT_EQ(intro.vborder, 0);
    EXPECT_EQ(intro.follow, res::object::oPDummy3);
    EXPECT_EQ(intro.portW, 320);
    EXPECT_EQ(Room_Data(res::room::rTitle)->views[0].follow, -4);

    // The start-up rooms keep what the data stores.
    EXPECT_EQ(Room_Data(res::room::rm_dp)->views[0].portW, 640);
    EXPECT_EQ(Room_Data(res::room::rm_dp)->views[0].portH, 480);
    EXPECT_EQ(Room_Data(res::room::rm_dp)->views[0].viewW, 320);
    EXPECT_EQ(Room_Data(res::room::rm_dp)->views[0].hborder, 32);
    EXPECT_FALSE(Room_Data(res::room::rScreenInit)->views[0].visible);
}

// Without a game surface the message is shown (logged, headless) and the run ends as a game
// that could not start, not as a clean end.
TEST_F(Screen, NoGameSurfaceEndsTheRunAsNotStarted) {
    Boot(1920, 1080, "");
    Set(screen_, "screen", -1);
    Screen_FinishCreate(screen_, screen_);
    Frames(1);
    EXPECT_FALSE(g_RunGlobals.running);
    EXPECT_TRUE(g_Runner.startupFailed);
    EXPECT_EQ(g_Runner.failureExitCode, exit_code::kStartupFailed);
    g_Runner.startupFailed = false;
}

}  // namespace
}  // namespace game_test
