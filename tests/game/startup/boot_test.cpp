// The game's boot through rScreenInit into rm_dp on a stand-in display with no settings
// files: caption, window, persistent controllers, sound handles, option defaults and the
// framework configuration the hooks give dp.
#include "engine/object/object_instance.h"
#include "engine/room/room_table.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

// A window resize waits up to ten frames for the device reset.
constexpr int kSettleFrames = 12;

// A desktop that takes the default scale of 3.
class Boot : public GameHarness {
protected:
    Boot() {
        displayWidth = 1920;
        displayHeight = 1080;
    }
};

TEST_F(Boot, ReachesTheFrameworkRoomWithTheDefaults) {
    StartRealData();
    Frames(kSettleFrames);
    CObjectInstance* screen = First(res::object::oScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetReal(screen, "room"), res::room::rm_dp);
    EXPECT_EQ(CallText("window_get_caption"), "Delvanix XJ 1.111");
    EXPECT_EQ(gm::Global("dp_version_s").Str(), "1.111");
    EXPECT_EQ(CallReal("window_get_width"), 640);
    EXPECT_EQ(CallReal("window_get_height"), 480);
    EXPECT_EQ(CallReal("window_get_x"), 640);
    EXPECT_EQ(CallReal("window_get_y"), 300);
    EXPECT_FALSE(Saved("delvanix.ini"));

    const std::pair<const char*, double> globals[] = {
        {"musTitle", 61},   {"musCave", 12},    {"sndJump", 35},     {"sndCoin", 18},
        {"music", 1},       {"fullscreen", 1},  {"graphicsHigh", 1}, {"downToRun", 0},
        {"screenScale", 2}, {"musicVol", 15},   {"soundVol", 15},    {"gamepadOn", 0},
        {"keyJumpVal", 90}, {"joyStartVal", 10}};
    for (const auto& [name, value] : globals)
        EXPECT_EQ(GetGlobalReal(name), value) << name;
    EXPECT_EQ(gm::GlobalReal("dp_color", 1), 16431718);
    EXPECT_EQ(GetReal(screen, "screen_scale"), 2);
    EXPECT_EQ(InstanceCount(res::object::oGamepad), 1);
    CObjectInstance* pad = First(res::object::oGamepad);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(GetGlobalReal("gamepad"), gm::Id(pad));

    CObjectInstance* controller = First(res::object::dp);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(GetReal(controller, "texty_mainmenu"), 6);
    EXPECT_EQ(GetReal(controller, "maxlocal"), 1);
    EXPECT_EQ(GetReal(controller, "ui_vpad"), 4);
    EXPECT_EQ(GetReal(controller, "ui_color"), 16777215);
    EXPECT_EQ(GetReal(controller, "ui_font"), GetGlobalReal("myFontSmall"));
    EXPECT_EQ(GetReal(controller, "schemes"), 1);
    EXPECT_EQ(gm::Get(controller, "button_name", 12).Str(), "Stats");
    EXPECT_EQ(gm::Get(controller, "button", 14).Str(), "F10");
    for (int button = 0; button < 15; ++button)
        EXPECT_EQ(GetReal(controller, "button_async", button), button >= 12 ? 1 : 0) << button;
    EXPECT_EQ(GetReal(controller, "room_speed"), 60);

    // The three controllers are persistent; every other room runs at 150.
    CallReal("room_goto_next");
    Frames(2);
    EXPECT_EQ(GetReal(screen, "room"), res::room::rIntro);
    for (int32_t id : {100000, 100001, 100002})
        EXPECT_NE(gm::Instance(id), nullptr) << id;
    EXPECT_EQ(GetReal(gm::Instance(100001), "object_index"), res::object::oScreen);
    EXPECT_EQ(GetReal(gm::Instance(100002), "object_index"), res::object::dp);
    EXPECT_EQ(GetReal(gm::Instance(100002), "room_speed"), 150);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

using SoundHandles = GameHarness;

// Legacy paths name the game's sounds: only "/" separates folders and only an exact "wav"
// makes an effect; the volume setter changes nothing for a sound index.
TEST_F(SoundHandles, PathsNameSoundsAndNumericHandlesAnswerZeroText) {
    StartRealData();
    const auto load = [](const char* path) {
        return gm::Script(nullptr, nullptr, res::script::SS_LoadSound, {path, 0}).Real();
    };
    EXPECT_EQ(load("sound/ice.ogg"), 32);
    EXPECT_EQ(load("sound/bat.wav"), 3);
    EXPECT_EQ(load("sound/bat.WAV"), -1);  // looked up as mus_bat
    EXPECT_EQ(load("sound\\bat.wav"), -1);
    const gm::Value answer = gm::Script(nullptr, nullptr, res::script::SS_SetSoundVol, {18, 5000});
    EXPECT_EQ(answer.Str(), "0");
    EXPECT_TRUE(answer.IsString());
}

// Calling dp_defcon again restores the same defaults.
TEST_F(SoundHandles, DefaultControlsAreRestoredByASecondCall) {
    StartRealData();
    Frames(2);
    CObjectInstance* controller = First(res::object::dp);
    ASSERT_NE(controller, nullptr);
    gm::Set(controller, "button", "q", 5);
    gm::Script(controller, controller, res::script::dp_defcon);
    EXPECT_EQ(gm::Get(controller, "button", 5).Str(), "z");
    EXPECT_EQ(gm::Get(controller, "button_name", 11).Str(), "Buy/enter");
    EXPECT_EQ(GetReal(controller, "button_async", 11), 0);
}

}  // namespace
}  // namespace game_test
