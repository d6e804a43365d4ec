// The legacy "settings.cfg" that scrInit reads, and the run-wide globals oGlobals gives a
// fresh game from the joysticks and "delvanix.ini".
#include <string>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

// A desktop that takes the default scale of 3.
class LegacySettings : public GameHarness {
protected:
    // A height of 1080 allows a scale up to 1080 / 240 = 4.5, so the display does not limit the
    // scales used here. The size has to be set before StartRealData.
    LegacySettings() {
        displayWidth = 1920;
        displayHeight = 1080;
    }
};

TEST_F(LegacySettings, LinesAreComparedExactlyAndVolumesClamped) {
    // Lines in order: fullscreen, graphicsHigh, downToRun, gamepadOn, scale, musicVol, soundVol. A
    // "1" turns the first two on but gives downToRun 0.
    WriteSaved("settings.cfg", "1\n1\n1\n1\n2\n18\n-3\n");
    StartRealData();
    Frames(1);
    EXPECT_EQ(GetGlobalReal("fullscreen"), 1);
    EXPECT_EQ(GetGlobalReal("graphicsHigh"), 1);
    EXPECT_EQ(GetGlobalReal("downToRun"), 0);
    EXPECT_EQ(GetGlobalReal("gamepadOn"), 0) << "line 4 gives 1, but no joystick is there";
    // 18 is cut to 17 and the -3 of the last line is raised to 0.
    EXPECT_EQ(GetGlobalReal("musicVol"), 17);
    EXPECT_EQ(GetGlobalReal("soundVol"), 0);
}

TEST_F(LegacySettings, AZeroWithABlankIsNotZeroAndAJoystickKeepsTheGamepad) {
    // The first line is "0" plus a blank, which does not equal "0" as text and so counts as on;
    // the bare "0" below it gives graphicsHigh 0.
    WriteSaved("settings.cfg", "0 \n0\n0\n1\n4\n5\n6\n");
    // The second slot alone is enough. It is filled before the start because the settings are read
    // during it.
    joysticks.present[1] = true;
    StartRealData();
    Frames(1);
    EXPECT_EQ(GetGlobalReal("fullscreen"), 1);
    EXPECT_EQ(GetGlobalReal("graphicsHigh"), 0);
    EXPECT_EQ(GetGlobalReal("gamepadOn"), 1);
    EXPECT_EQ(GetGlobalReal("musicVol"), 5);
    EXPECT_EQ(GetGlobalReal("soundVol"), 6);
    // The scale of "settings.cfg" gives way to the settings file's.
    EXPECT_EQ(GetGlobalReal("screenScale"), 2);
}

using Globals = GameHarness;

TEST_F(Globals, TheGamepadChoiceFollowsTheJoysticks) {
    // joyid is 2 only when the second joystick is there without the first; with both the first
    // wins, and with none it is 1. The expected values run 1, 2, 1, 1, so a value left over from
    // the case before shows up in the second and third.
    struct SCase {
        bool first, second;
        double joyid;
    } cases[] = {{false, false, 1}, {false, true, 2}, {true, true, 1}, {true, false, 1}};
    StartRealData();
    Frames(1);
    for (const SCase& c : cases) {
        joysticks.present[0] = c.first;
        joysticks.present[1] = c.second;
        // Creating the object is what works out joyid again, so the joysticks are set first and no
        // frame is needed before the check.
        Create(res::object::oGlobals, 0, 0);
        EXPECT_EQ(GetGlobalReal("joyid"), c.joyid) << c.first << c.second;
    }
}

TEST_F(Globals, AudioAndChatSettingsAndTheRunsStartValues) {
    // musicVolume is a percentage, so 50 becomes 0.5. The keys music and soundVolume are left out
    // on purpose of the table below, where both come out as 1.
    WriteSaved("delvanix.ini", "[audio]\r\nmusicVolume=\"50\"\r\nsounds=\"0\"\r\n");
    StartRealData();
    Frames(1);
    Create(res::object::oGlobals, 0, 0);
    const std::pair<const char*, double> expected[] = {{"music", 1},
                                                       {"sounds", 0},
                                                       {"musicVolume", 0.5},
                                                       {"soundVolume", 1},
                                                       {"chatQdebug", 1},
                                                       {"chatOpacity", 1},
                                                       {"tunnel1Max", 100000},
                                                       {"tunnel2Max", 200000},
                                                       {"tunnel3Max", 300000},
                                                       {"customLevel", 0},
                                                       {"tTime", 0}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(GetGlobalReal(name), value) << name;
    EXPECT_EQ(gm::GlobalReal("udjatBlink", 0), 0);
    // These two hold text, so they are read with Str() and stay out of the table of numbers.
    EXPECT_EQ(gm::Global("testLevel").Str(), "");
    EXPECT_EQ(gm::Global("message").Str(), "");
}

}  // namespace
}  // namespace game_test
