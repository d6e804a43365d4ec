// The harness itself: frames step the game, host key events reach the keyboard builtins,
// pads and joysticks come from the harness's sources, a stubbed script records its calls and
// the stand-in dp carries what tests set.
#include "engine/base/run_state.h"
#include "engine/host/window.h"
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

int g_probeSteps = 0;
void ProbeStep(CObjectInstance*, CObjectInstance*) {
    ++g_probeSteps;
}

// A test room at the front of the room order, holding the stand-in dp and, when given, one
// instance of the object at `probe`.
void AddTestRoom(SPackGame& game, int probe = -1) {
    SPackRoom room;
    room.index = int(game.rooms.size());
    room.name = "rHarness";
    room.width = 320;
    room.height = 240;
    room.instances.push_back({0, 0, res::object::dp, 200000});
    if (probe >= 0) room.instances.push_back({32, 32, probe, 200001});
    game.rooms.push_back(room);
    game.header.roomOrder.insert(game.header.roomOrder.begin(), room.index);
}

class Harness : public GameHarness {
protected:
    // The test room with one probe, whose step event counts into g_probeSteps.
    void StartWithProbe() {
        const int step = AddEvent("qvs_Object_oProbe_Step_0", ProbeStep);
        StartEdited([&](SPackGame& game) {
            // A reserved slot becomes the probe object.
            SPackObject& probe = game.objects[size_t(res::object::oReserved460)];
            probe.name = "oProbe";
            probe.events.push_back({3, 0, step});
            AddTestRoom(game, probe.index);
        });
        g_probeSteps = 0;
    }
};

TEST_F(Harness, AProbeCountsOneStepAFrame) {
    StartWithProbe();
    Frames(10);
    EXPECT_EQ(g_probeSteps, 10);
    EXPECT_EQ(InstanceCount(res::object::oReserved460), 1);
}

// Each error's abort posts a quit for the main window; when that run's process goes on to start
// another, as the test program does, the new run must not take the old quits as its own (the
// start-up's own pump takes only the first).
TEST_F(Harness, ARunStartedAfterAnAbortedOneIgnoresTheQuitsItLeft) {
    host::PostQuit();
    host::PostQuit();
    StartWithProbe();
    Frames(3);
    EXPECT_TRUE(g_RunGlobals.running);
    EXPECT_EQ(g_probeSteps, 3);
}

TEST_F(Harness, AHeldKeyReadsInTheKeyboardBuiltins) {
    StartEdited([](SPackGame& game) { AddTestRoom(game); });
    const int z = 90;
    Frames(1);  // the first frame takes the window's input from the step's, so events come after it
    KeyDown(z);
    Frames(1);
    EXPECT_EQ(CallReal("keyboard_check", {double(z)}), 1);
    EXPECT_EQ(CallReal("keyboard_check_pressed", {double(z)}), 1);
    Frames(2);
    EXPECT_EQ(CallReal("keyboard_check", {double(z)}), 1);
    EXPECT_EQ(CallReal("keyboard_check_pressed", {double(z)}), 0);
    KeyUp(z);
    Frames(1);
    EXPECT_EQ(CallReal("keyboard_check", {double(z)}), 0);

    MouseMove(40, 30);
    MouseButton(1, true);
    Frames(1);
    EXPECT_EQ(CallReal("mouse_check_button", {1}), 1);
    MouseButton(1, false);
    Frames(1);
    EXPECT_EQ(CallReal("mouse_check_button", {1}), 0);
}

TEST_F(Harness, PadsAndJoysticksComeFromTheHarness) {
    pads.present[0] = true;
    joysticks.present[0] = true;
    joysticks.position[0].buttons = 1;
    StartEdited([](SPackGame& game) { AddTestRoom(game); });
    Frames(2);
    EXPECT_EQ(CallReal("gamepad_is_connected", {0}), 1);
    EXPECT_EQ(CallReal("gamepad_is_connected", {1}), 0);
    EXPECT_EQ(CallReal("joystick_exists", {1}), 1);
    EXPECT_EQ(CallReal("joystick_check_button", {1, 1}), 1);
}

TEST_F(Harness, AStubbedScriptRecordsItsCall) {
    StubScript("isCollisionLeft");
    StartEdited([](SPackGame& game) { AddTestRoom(game); });
    CObjectInstance* player = Create(res::object::oFrill, 64, 64);
    ASSERT_NE(player, nullptr);
    CallScript("isCollisionLeft", player, {3});
    ASSERT_EQ(StubCalls().size(), 1u);
    EXPECT_EQ(StubCalls()[0].script, "isCollisionLeft");
    EXPECT_EQ(StubCalls()[0].self, player);
    EXPECT_EQ(StubCalls()[0].arguments, std::vector<double>{3});
}

TEST_F(Harness, TheStandInDpCarriesWhatTheTestSets) {
    StartEdited([](SPackGame& game) { AddTestRoom(game); });
    dp.players = 2;
    dp.active = {1, 1};
    dp.local = {1, 0};
    dp.follow = 1;
    dp.down = {{5}, {0}};
    dp.pressed = {{4}, {0}};
    Frames(1);
    CObjectInstance* controller = First(res::object::dp);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(GetReal(controller, "players"), 2);
    EXPECT_EQ(GetReal(controller, "p_local", 1), 0);
    EXPECT_EQ(GetReal(controller, "p_follow", 0), 0);
    EXPECT_EQ(GetReal(controller, "p_follow", 1), 1);
    EXPECT_EQ(GetReal(controller, "p_buttons_down", 0), 5);
    EXPECT_EQ(GetReal(controller, "p_buttons_pressed", 0), 4);
    dp.down = {{0}, {0}};
    Frames(1);
    EXPECT_EQ(GetReal(controller, "p_buttons_down", 0), 0);
}

TEST_F(Harness, EachEditedStartRunsItsOwnEditsAfterAnEqualOrADifferentOne) {
    // Starts in a row in one process: equal edits share one written image, a different edit
    // gets its own.
    for (const bool withProbe : {true, false, false, true}) {
        StartEdited([&](SPackGame& game) {
            AddTestRoom(game, withProbe ? int(res::object::oReserved460) : -1);
        });
        Frames(1);
        EXPECT_EQ(InstanceCount(res::object::oReserved460), withProbe ? 1 : 0);
        Stop();
    }
}

}  // namespace
}  // namespace game_test
