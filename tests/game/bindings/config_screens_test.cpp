// The older configuration screens and the gamepad poller on the real game: the files written
// when a screen's room ends, the capture of keys and buttons, and the poller's flags.
#include <filesystem>
#include <string>

#include "engine/code/code_error.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

// Drives the two configuration rooms and the gamepad poller with injected keys and a faked
// joystick, then checks instance variables, globals and saved files. Input goes into shared state
// (`KeyDown`, `joysticks`) and takes effect when a frame is stepped, so the helpers pair the
// change with `Frames`. The screen tests enter a room through `StartIn`, move its `status` from
// action to action, and go to the other screen's room before reading the file. The poller tests
// stay in the starting room and switch polling on through globals.
constexpr int kSettleFrames = 12;
constexpr int kEscape = 27;

class ConfigScreens : public GameHarness {
protected:
    void StartIn(int room) {
        StartRealData();
        Frames(kSettleFrames);
        Goto(room);
    }
    // In GameMaker `room_goto` takes effect at the end of the running step, so frames must pass
    // before the old room has ended and the new room's screen can be looked up.
    void Goto(int room) {
        CallReal("room_goto", {double(room)});
        Frames(2);
    }
    // The step after the release lets the same key count as a new press next time; three calls
    // with Escape are three presses, not one long hold.
    void Press(int key) {
        KeyDown(key);
        Frames(1);
        KeyUp(key);
        Frames(1);
    }
    // Holds exactly the given pad buttons (bit n-1 for button n) for one step.
    void HoldButtons(uint32_t buttons) {
        // The mask replaces the previous one, so a button left out of it is released.
        joysticks.position[0].buttons = buttons;
        Frames(1);
    }
};

TEST_F(ConfigScreens, LeavingTheKeyScreenUntouchedWritesTheTwelveDefaults) {
    StartIn(res::room::rKeyConfig);
    ASSERT_EQ(InstanceCount(res::object::oKeyConfig), 1);
    Goto(res::room::rJoyConfig);
    EXPECT_EQ(ReadSaved("keys.cfg"),
              "38\r\n40\r\n37\r\n39\r\n90\r\n88\r\n67\r\n16\r\n65\r\n83\r\n70\r\n32");
    // Twelve two-digit codes are 24 characters and the eleven line breaks between them 22,
    // together 46: no line break follows the last code.
    EXPECT_EQ(ReadSaved("keys.cfg").size(), 46u);
    // Going back ends the joystick room, which is what writes gamepad.cfg.
    Goto(res::room::rKeyConfig);
    EXPECT_EQ(ReadSaved("gamepad.cfg"), "2\r\n1\r\n3\r\n5\r\n7\r\n8\r\n4\r\n6\r\n10");
    // Nine values with ten digits and eight two-character line breaks: 10 + 16 = 26.
    EXPECT_EQ(ReadSaved("gamepad.cfg").size(), 26u);
}

// A folder standing at a screen's file: leaving the screen writes nothing and raises no error
// for the writes it skips.
TEST_F(ConfigScreens, AFileThatCannotBeWrittenIsSkippedWithoutErrors) {
    StartIn(res::room::rKeyConfig);
    for (const char* name : {"keys.cfg", "gamepad.cfg"})
        std::filesystem::create_directories(SaveArea() + name);
    // Drops errors left from starting up, so the check below sees just those raised by the two
    // room changes.
    Code_Error_Reset();
    Goto(res::room::rJoyConfig);
    Goto(res::room::rKeyConfig);
    EXPECT_FALSE(CodeErrorState.errorOccurred) << CodeErrorState.lastError;
    for (const char* name : {"keys.cfg", "gamepad.cfg"})
        EXPECT_TRUE(std::filesystem::is_empty(SaveArea() + name)) << name;
}

TEST_F(ConfigScreens, EscapeKeepsAKeyAndPressesPastTheLastChangeNothing) {
    StartIn(res::room::rKeyConfig);
    CObjectInstance* screen = First(res::object::oKeyConfig);
    ASSERT_NE(screen, nullptr);
    // Three Escapes pass the actions 0 to 2 and leave `status` at 3, the fourth line of the file.
    for (int k = 0; k < 3; ++k)
        Press(kEscape);
    EXPECT_EQ(GetReal(screen, "status"), 3);
    Press('1');  // at RIGHT
    EXPECT_EQ(GetGlobalReal("keyRightVal"), 49);
    EXPECT_EQ(GetGlobalReal("keyUpVal"), 38) << "Escape stores nothing";
    EXPECT_EQ(GetReal(screen, "status"), 4);
    // Eight Escapes take `status` from 4 to 12, one past the last action. Q then still advances it
    // to 13 but is stored nowhere.
    for (int k = 4; k < 12; ++k)
        Press(kEscape);
    Press('Q');
    EXPECT_EQ(GetReal(screen, "status"), 13);
    EXPECT_EQ(GetGlobalReal("keyPayVal"), 32);
    EXPECT_EQ(GetReal(screen, "currVal"), 32) << "the last action's key as it was shown";
    Goto(res::room::rJoyConfig);
    // The fourth line alone differs from the defaults: 49, the code of '1', instead of 39.
    EXPECT_EQ(ReadSaved("keys.cfg"),
              "38\r\n40\r\n37\r\n49\r\n90\r\n88\r\n67\r\n16\r\n65\r\n83\r\n70\r\n32");
}

TEST_F(ConfigScreens, AButtonCountsOnlyFromNothingHeldAndClearsThePollersPresses) {
    joysticks.present[0] = true;
    StartIn(res::room::rJoyConfig);
    CObjectInstance* screen = First(res::object::oJoyConfig);
    ASSERT_NE(screen, nullptr);
    SetGlobal("joyid", 1);
    const int32_t poller = gm::Global("gamepad").Int();

    // The left trigger at JUMP.
    joysticks.position[0].axes[2] = 65535;
    Frames(1);
    EXPECT_EQ(GetGlobalReal("joyJumpVal"), -1);
    EXPECT_EQ(GetReal(screen, "status"), 1);
    // Back to the middle of the range, so the trigger is not captured again for the next action.
    joysticks.position[0].axes[2] = 32767;
    Frames(1);

    // Button 3 held, then 5 pressed as well: only 3 is stored, at ACTION.
    gm::SetOn(poller, "attackPressed", 1);
    HoldButtons(1u << 2);
    EXPECT_EQ(GetGlobalReal("joyAttackVal"), 3);
    EXPECT_EQ(gm::GetOn(poller, "attackPressed").Real(), 0);
    HoldButtons((1u << 2) | (1u << 4));
    EXPECT_EQ(GetReal(screen, "status"), 2);
    EXPECT_EQ(GetGlobalReal("joyItemVal"), 3) << "unchanged default";
    HoldButtons(0);
    Press(kEscape);
    EXPECT_EQ(GetReal(screen, "status"), 3);
    EXPECT_EQ(GetGlobalReal("joyRunVal"), 5);
}

class Poller : public ConfigScreens {
protected:
    CObjectInstance* StartPolling() {
        // `joyid` counts from 1 while the arrays count from 0: joystick 1 is entry 0.
        joysticks.present[0] = true;
        StartRealData();
        Frames(kSettleFrames);
        SetGlobal("gamepadOn", 1);
        SetGlobal("joyid", 1);
        return gm::Instance(gm::Global("gamepad").Int());
    }
};

TEST_F(Poller, APressLastsOneStepAndAReleaseIsSeenOnce) {
    CObjectInstance* pad = StartPolling();
    ASSERT_NE(pad, nullptr);
    HoldButtons(1u << 1);  // button 2, the jump
    EXPECT_EQ(GetReal(pad, "jump"), 1);
    EXPECT_EQ(GetReal(pad, "jumpPressed"), 1);
    Frames(1);
    EXPECT_EQ(GetReal(pad, "jump"), 1);
    EXPECT_EQ(GetReal(pad, "jumpPressed"), 0);
    HoldButtons(0);
    EXPECT_EQ(GetReal(pad, "jump"), 0);
    EXPECT_EQ(GetReal(pad, "jumpReleased"), 1);
    Frames(1);
    EXPECT_EQ(GetReal(pad, "jumpReleased"), 0);

    // A run value of 0 gives no reading at all.
    SetGlobal("joyRunVal", 0);
    // Set by hand: a poller that took a reading would bring it to 0 once the buttons are let go.
    Set(pad, "run", 1);
    HoldButtons(0xFFFFF);
    EXPECT_EQ(GetReal(pad, "run"), 1);
    HoldButtons(0);
    EXPECT_EQ(GetReal(pad, "run"), 1);
}

TEST_F(Poller, DiagonalsHoldTwoDirectionsWithoutPressingThem) {
    joysticks.caps[0] = 16;
    CObjectInstance* pad = StartPolling();
    ASSERT_NE(pad, nullptr);
    // The hat angle is in hundredths of a degree: 4500 is 45 degrees, between up and right.
    joysticks.position[0].pov = 4500;
    Frames(1);
    EXPECT_EQ(GetReal(pad, "right"), 1);
    EXPECT_EQ(GetReal(pad, "up"), 1);
    EXPECT_EQ(GetReal(pad, "rightPressed"), 0);
    EXPECT_EQ(GetReal(pad, "upPressed"), 0);
    // With the diagonal still held, the cardinal reading first drops `right` and raises
    // `rightReleased`, then the diagonal sets `right` again, so both are 1 after the same step.
    Frames(1);
    EXPECT_EQ(GetReal(pad, "rightReleased"), 1) << "the cardinal reading is false first";
    EXPECT_EQ(GetReal(pad, "right"), 1);

    // The stick pushed left and down.
    joysticks.position[0].pov = kJoystickPovCentred;
    // Axes run from 0 to 65535, so 0 is fully left and 65535 fully down.
    joysticks.position[0].axes[0] = 0;
    joysticks.position[0].axes[1] = 65535;
    Frames(1);
    EXPECT_EQ(GetReal(pad, "left"), 1);
    EXPECT_EQ(GetReal(pad, "down"), 1);
    EXPECT_EQ(GetReal(pad, "right"), 0);
    EXPECT_EQ(GetReal(pad, "leftPressed"), 0);
}

TEST_F(Poller, WithTheGamepadOffNothingChanges) {
    CObjectInstance* pad = StartPolling();
    ASSERT_NE(pad, nullptr);
    SetGlobal("gamepadOn", 0);
    // A 1 that survives the step shows that the flags are not cleared either, besides not being
    // read.
    Set(pad, "jumpPressed", 1);
    HoldButtons(1u << 1);
    EXPECT_EQ(GetReal(pad, "jump"), 0);
    EXPECT_EQ(GetReal(pad, "jumpPressed"), 1);
}

}  // namespace
}  // namespace game_test
