// Frame pacing, the order of the game step and the pending room codes.
#include "engine/run/game_loop.h"

#include <gtest/gtest.h>

#include "engine/base/message_pump.h"
#include "engine/base/timer.h"
#include "engine/host/window.h"
#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/virtual_buttons.h"
#include "engine/io/window_input.h"
#include "engine/object/instance_changes.h"
#include "tests/run/runner_fixture.h"

namespace {

class GameLoop : public RunnerFixture {
protected:
    // The main loop's state as Run_Start leaves it.
    void Enter() {
        // The running flag has to be set by hand, since Frames stops as soon as it is false. The
        // trace is cleared last so that hooks called while entering are not counted as part of a
        // frame.
        Timer_Init();
        g_RunGlobals.running = true;
        Run_EnterMainLoop();
        trace.clear();
    }
    void Frames(int count) {
        // The flag is tested before each frame, so a run that ends early gets no further frames.
        for (int i = 0; i < count && g_RunGlobals.running; ++i)
            Run_Frame();
    }
};

TEST_F(GameLoop, FramesAtSpeed30StartAFrameLengthApart) {
    Enter();
    Frames(6);
    ASSERT_EQ(beginStepTimes.size(), 6u);
    // Times are in microseconds: 1,000,000 / 30 is 33,333 once the fraction is dropped.
    for (size_t i = 1; i < beginStepTimes.size(); ++i)
        EXPECT_EQ(beginStepTimes[i] - beginStepTimes[i - 1], 33'333) << i;
    EXPECT_EQ(beginStepTimes[0], 33'333);  // the first frame waits a whole frame too
    EXPECT_EQ(g_RunGlobals.stepCounter, 6);
}

TEST_F(GameLoop, ALongStepMakesTheNextFrameStartAtOnceAndLowersFps) {
    // The alarm stage moves the test clock on by 50,000, more than the 33,333 a frame may take. No
    // waiting is left, so steps start 50,000 apart, and 1,000,000 / 50,000 gives 20 frames a
    // second.
    hooks.handleAlarm = [this] { clock.Advance(50'000); };
    Install();
    Enter();
    // Seventy such frames cover 3.5 seconds of the test clock, so the fps value has more than one
    // full second to settle.
    Frames(70);
    for (size_t i = 2; i < beginStepTimes.size(); ++i)
        EXPECT_EQ(beginStepTimes[i] - beginStepTimes[i - 1], 50'000) << i;
    EXPECT_EQ(g_GameLoop.fps, 20);
    EXPECT_EQ(g_GameLoop.deltaTime, 50'000);
}

// The main loop reads the window's messages after every frame, so what a step posts is read
// before the next frame takes its touch records; the pacing wait reads what came while it slept.
TEST_F(GameLoop, TheMessagesOfAStepAreReadBeforeTheNextFrameBegins) {
    struct Case {
        const char* name;
        bool frameSleep;
        int64_t stepTakes;
    };
    // The cases cover a step that leaves time to wait, a step that overruns its frame, and a loop
    // that does not wait at all.
    const Case cases[] = {{"paced", true, 0}, {"late", true, 50'000}, {"unpaced", false, 0}};
    host::Event key;
    key.kind = host::EventKind::kKeyDown;
    host::EventHandler previous =
        host::SetEventHandler([this](const host::Event&) { trace.push_back("read"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is posted before the clock moves, so it is already queued while the rest of the
        // step runs.
        onBeginStep = [&](int) {
            host::PostEvent(key);
            clock.Advance(c.stepTakes);
        };
        hooks.copyInputToPrevious = Record("copy");
        Install();
        steps = 0;
        Enter();
        // This is set after Enter so that nothing done on entering the loop can undo it.
        g_GameLoop.frameSleep = c.frameSleep;
        for (int i = 0; i < 3; ++i)
            Run_MainLoopPass();
        // A pass takes the input copy first, then steps, then reads what the step posted. One
        // event is posted per pass, so a second "read", or one that slipped into the following
        // pass, would break the comparison.
        const std::vector<std::string> pass = {"copy", "handleStep 1", "read"};
        std::vector<std::string> expected;
        for (int i = 0; i < 3; ++i)
            expected.insert(expected.end(), pass.begin(), pass.end());
        // TraceOf keeps just the named entries, so other hooks may run in between without failing
        // the test.
        EXPECT_EQ(TraceOf({"copy", "handleStep 1", "read"}), expected);
    }
    // The handler captures this test object, so it has to be replaced before the test ends.
    host::SetEventHandler(std::move(previous));
}

// A touch on a virtual button that reaches the window while a step runs raises the button's key
// in the very next step: it is read after that frame and taken at the next one's start.
TEST_F(GameLoop, AVirtualButtonTouchedDuringAStepIsPressedInTheNextStep) {
    IO_ResetState();
    IO_InitVirtualButtons();
    SVirtualButton* arrow = IO_AllocVirtualButton();
    *arrow = SVirtualButton{kVirtualButtonInUse, 0, 10, 10, 60, 40, 50, 30, 0, 0, 37, 0};
    // The position is passed on before the press, so the input module already knows where the
    // pointer is when the button goes down.
    host::EventHandler previous = host::SetEventHandler([](const host::Event& e) {
        if (e.kind == host::EventKind::kMouseDown) {
            IO_OnMouseMove(e.x, e.y);
            IO_OnMouseDown(e.button, e.x, e.y);
        }
    });
    std::vector<int> pressedAt;
    // These two hooks are the real input functions. Without them the queued touch would reach the
    // module, but no frame would turn it into a key press.
    hooks.copyInputToPrevious = IO_CopyTouchPoints;
    hooks.ioUpdate = IO_Update;
    onBeginStep = [&](int step) {
        // The check comes before the post, so step 1 cannot see its own touch.
        if (IO_KeyPressed(37)) pressedAt.push_back(step);
        if (step != 1) return;
        host::Event touch;
        touch.kind = host::EventKind::kMouseDown;
        touch.button = host::kMouseLeft;
        // The point 20, 20 lies inside the button's box, which runs from 10, 10 to 60, 40. The
        // button is set up with key 37, the one tested above.
        touch.x = 20;
        touch.y = 20;
        host::PostEvent(touch);
    };
    Install();
    Enter();
    for (int i = 0; i < 4; ++i)
        Run_MainLoopPass();
    // Four passes ran, so a single 2 also shows that the press is not reported again in steps 3
    // and 4 although no release was sent.
    EXPECT_EQ(pressedAt, std::vector<int>{2});
    host::SetEventHandler(std::move(previous));
    IO_FreeVirtualButtons();
    IO_ResetState();
}

TEST_F(GameLoop, SpeedBelowOneIsCorrectedInTheRoomAndNoRoomPacesAt60) {
    roomSpeed = 0;
    Enter();
    // Run_Frame returns the speed it paced at. A room speed of 0 is raised to 1, and the new value
    // is written back to the room.
    EXPECT_EQ(Run_Frame(), 1);
    EXPECT_EQ(roomSpeed, 1);
    hasRoom = false;
    EXPECT_EQ(Run_Frame(), 60);
    EXPECT_EQ(steps, 1);  // without a room there is nothing to step
}

TEST_F(GameLoop, TheStepRunsItsStagesInOrder) {
    bool anyTimeline = false;
    bool physics = false;
    hooks.runQueuedGameLoad = Record("runQueuedGameLoad");
    hooks.ioUpdate = Record("ioUpdate");
    hooks.ondoStep = Record("ondoStep");
    // This hook reports through its two pointers whether an instance has a timeline or a path. The
    // first decides if the timeline stage runs, and the second is handed on to the movement stage.
    hooks.advanceImages = [&](bool* timeline, bool* path) {
        trace.push_back("advanceImages");
        *timeline = anyTimeline;
        *path = true;
    };
    hooks.networkPoll = Record("networkPoll");
    hooks.steamUpdate = Record("steamUpdate");
    hooks.handleTimelines = Record("handleTimelines");
    hooks.handleAlarm = Record("handleAlarm");
    hooks.handleKeyboard = Record("handleKeyboard");
    hooks.handleJoysticks = Record("handleJoysticks");
    hooks.handleMouse = Record("handleMouse");
    // The return value says whether a physics world did the moving. When it is true the collision
    // stage is left out.
    hooks.handleInstanceMovement = [&](bool anyPath) {
        trace.push_back(anyPath ? "movement with paths" : "movement");
        return physics;
    };
    hooks.handleOther = Record("handleOther");
    hooks.handleAsync = Record("handleAsync");
    hooks.handleCollision = Record("handleCollision");
    hooks.updateParticleSystems = Record("particles");
    hooks.removeDestroyed = Record("removeDestroyed");
    hooks.drawRoom = Record("drawRoom");
    hooks.scrollBackgrounds = Record("scrollBackgrounds");
    Install();

    // The number after handleStep is the kind of step event: 1 is Begin Step, 0 is Step and 2 is
    // End Step. The order is what game code relies on, for example that collisions are handled
    // after movement and before End Step.
    const std::vector<std::string> full = {"runQueuedGameLoad", "ioUpdate",
                                           "ondoStep",          "advanceImages",
                                           "handleStep 1",      "networkPoll",
                                           "steamUpdate",       "handleTimelines",
                                           "handleAlarm",       "handleKeyboard",
                                           "handleJoysticks",   "handleMouse",
                                           "handleStep 0",      "movement with paths",
                                           "handleOther",       "handleAsync",
                                           "handleCollision",   "handleStep 2",
                                           "particles",         "removeDestroyed",
                                           "drawRoom",          "scrollBackgrounds"};
    // The list comes in by value, so full stays whole for the next comparison. The name must be in
    // the list, because erasing at end() is undefined.
    auto without = [&](std::vector<std::string> names, const std::string& gone) {
        names.erase(std::find(names.begin(), names.end(), gone));
        return names;
    };

    anyTimeline = true;
    DoAStep();
    EXPECT_EQ(trace, full);

    trace.clear();
    anyTimeline = false;
    DoAStep();
    EXPECT_EQ(trace, without(full, "handleTimelines"));

    // A physics world stepped instead of motion: no collision stage.
    trace.clear();
    // The timeline flag goes back on so that this run differs from the full list in one stage.
    anyTimeline = true;
    physics = true;
    DoAStep();
    EXPECT_EQ(trace, without(full, "handleCollision"));

    // Draw events off: no drawing, the rest runs.
    trace.clear();
    physics = false;
    g_RunGlobals.drawEventsEnabled = false;
    DoAStep();
    EXPECT_EQ(trace, without(full, "drawRoom"));
    // All four calls counted as steps, including the one that drew nothing.
    EXPECT_EQ(g_RunGlobals.stepCounter, 4);
}

TEST_F(GameLoop, FreezeWhileInactiveStopsTheStepButNotTheFrame) {
    // The two hooks work together: the game asks to freeze when inactive, and its window is not
    // active.
    hooks.freezeWhenInactive = [] { return true; };
    hooks.mainWindowActive = [] { return false; };
    hooks.soundUpdate = Record("soundUpdate");
    hooks.ioUpdate = Record("ioUpdate");
    Install();
    Enter();
    Frames(3);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(TraceOf({"soundUpdate"}).size(), 3u);
    // Sound and input are still updated once per frame while frozen. The step counter stays at 0
    // because it counts steps, not frames.
    EXPECT_EQ(TraceOf({"ioUpdate"}).size(), 3u);
    EXPECT_EQ(g_GameLoop.deltaTime, 33'333);
    EXPECT_EQ(g_RunGlobals.stepCounter, 0);
}

TEST_F(GameLoop, PendingRoomCodesAreActedOnAfterTheStep) {
    struct Case {
        int code;
        std::vector<std::string> after;  // hook calls after the frame's endFrame
        bool running;
        int pendingAfter;
    };
    // Codes from 0 up are room numbers, so 0 is a real room and cannot stand for "nothing". The
    // two ending codes stay pending after the frame and clear the running flag. The others are
    // acted on and then reset to kRoomNothingPending.
    const Case cases[] = {
        {kRoomNothingPending, {}, true, kRoomNothingPending},
        {3, {"changeRoom 3"}, true, kRoomNothingPending},
        {0, {"changeRoom 0"}, true, kRoomNothingPending},
        {kRoomEndGame, {}, false, kRoomEndGame},
        {kRoomEndRun, {}, false, kRoomEndRun},
        {kRoomRestartGame, {"gameEnd", "startGame"}, true, kRoomNothingPending},
        {kRoomLoadGame, {"clearInput", "loadGameFromFile"}, true, kRoomNothingPending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // An earlier case may have left its ending code behind, so each case starts from nothing
        // pending. Enter likewise turns the running flag back on.
        g_GameLoop.pendingRoom = kRoomNothingPending;
        onBeginStep = [&](int) { g_GameLoop.pendingRoom = c.code; };
        Install();
        Enter();
        Run_Frame();
        // A code set in Begin Step ends the step there: no Step stage, no drawing.
        EXPECT_EQ(Traced("handleStep 0"), c.code == kRoomNothingPending);
        // Matching the start of the text finds either form, "endFrame hidden" or "endFrame
        // present".
        const auto end = std::find_if(trace.begin(), trace.end(), [](const std::string& e) {
            return e.rfind("endFrame", 0) == 0;
        });
        ASSERT_NE(end, trace.end());
        // Only a goto to a room keeps the frame from being shown.
        EXPECT_EQ(*end, c.code >= 0 ? "endFrame hidden" : "endFrame present");
        // Everything after that entry is compared, so an extra hook call fails the case as well as
        // a missing one.
        EXPECT_EQ(std::vector<std::string>(end + 1, trace.end()), c.after);
        EXPECT_EQ(g_RunGlobals.running, c.running);
        EXPECT_EQ(g_GameLoop.pendingRoom, c.pendingAfter);
    }
}

TEST_F(GameLoop, APendingGameSwitchEndsTheRun) {
    Enter();
    ASSERT_TRUE(Runner_RequestGameSwitch("/tmp/two.win", "", ""));
    // No step sets a code here. The frame itself finds the accepted request and turns it into
    // kRoomEndRun, which stops the run.
    Run_Frame();
    EXPECT_EQ(g_GameLoop.pendingRoom, kRoomEndRun);
    EXPECT_FALSE(g_RunGlobals.running);
}

TEST_F(GameLoop, PausedFramesRunNoStep) {
    Enter();
    g_RunGlobals.paused = true;
    Frames(3);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(Traced("endFrame present"));
}

TEST_F(GameLoop, WindowSizeCountdownAppliesThenResets) {
    hooks.applyWindowSize = Record("applyWindowSize");
    hooks.resetDevice = Record("resetDevice");
    Install();
    Enter();
    // A countdown of 3 gives one action a frame: apply, apply, then reset the device as it reaches
    // 0. The fourth frame shows that nothing more happens at 0.
    g_GameLoop.windowSizeCountdown = 3;
    Frames(4);
    EXPECT_EQ(TraceOf({"applyWindowSize", "resetDevice"}),
              (std::vector<std::string>{"applyWindowSize", "applyWindowSize", "resetDevice"}));
    EXPECT_EQ(g_GameLoop.windowSizeCountdown, 0);
}

}  // namespace
