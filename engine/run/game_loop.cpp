// The frame and the game step.
#include "engine/run/game_loop.h"

#include "engine/base/message_pump.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/base/timer.h"
#include "engine/object/instance_changes.h"
#include "engine/platform/console_log.h"
#include "engine/run/active_lists.h"

namespace {

// Used when the roomSpeed hook is absent or reports no room. It gives a period of about 16,667
// microseconds, so the frame still has a rate to wait for.
constexpr int kSpeedWithoutRoom = 60;

// The room speed this frame paces to; a speed below 1 is corrected in the room itself.
int CurrentRoomSpeed(bool* hasRoom) {
    const SRunnerHooks& hooks = Runner_Hooks();
    int speed = 0;
    *hasRoom = hooks.roomSpeed && hooks.roomSpeed(&speed);
    if (!*hasRoom) return kSpeedWithoutRoom;
    // Run_Frame divides 1,000,000 by the result, so zero must not leave here. A speed of 0 or -30
    // becomes 1, a period of one second.
    if (speed <= 0) {
        speed = 1;
        Hook_Call(hooks.setRoomSpeed, speed);
    }
    return speed;
}

// Runs one stage and the list update after it; true when a room change ends the step.
template <class Stage>
bool RunStage(Stage&& stage) {
    stage();
    UpdateActiveLists();
    // Read after the list update, so the lists are current even when the step stops here. Negative
    // codes end the step as well, including those Run_Frame later drops.
    return g_GameLoop.pendingRoom != kRoomNothingPending;
}

void ApplyWindowSizeCountdown() {
    const SRunnerHooks& hooks = Runner_Hooks();
    // A reference, so the decrement below lands in the hook owner's own counter. The hook's
    // pointer is dereferenced at once and must not be null.
    int& countdown =
        hooks.displayCountdown ? *hooks.displayCountdown() : g_GameLoop.windowSizeCountdown;
    // From 3, two frames apply the window size (at 3 and at 2), the third resets the device, and
    // later frames do nothing. Paused frames do not count, as Run_Frame skips this call then.
    if (countdown > 1) {
        Hook_Call(hooks.applyWindowSize);
        --countdown;
    } else if (countdown == 1) {
        Hook_Call(hooks.resetDevice);
        countdown = 0;
    }
}

// The event stages; false when a room change ended the step early.
bool RunStages(bool anyTimeline, bool anyPath) {
    const SRunnerHooks& h = Runner_Hooks();
    if (RunStage([&] { Hook_Call(h.handleStep, 1); })) return false;
    if (RunStage([&] {
            Hook_Call(h.networkPoll);
            Hook_Call(h.steamUpdate);
        }))
        return false;
    // The flag is tested first, so without a timeline both the stage and its list update are
    // skipped.
    if (anyTimeline && RunStage([&] { Hook_Call(h.handleTimelines); })) return false;
    if (RunStage([&] { Hook_Call(h.handleAlarm); })) return false;
    if (RunStage([&] { Hook_Call(h.handleKeyboard); })) return false;
    if (RunStage([&] { Hook_Call(h.handleJoysticks); })) return false;
    if (RunStage([&] { Hook_Call(h.handleMouse); })) return false;
    if (RunStage([&] { Hook_Call(h.handleStep, 0); })) return false;
    // Carried out of the lambda by reference, because RunStage's own result only tells of a room
    // change. It stays false without a movement hook, and the collision stage then runs.
    bool physicsStepped = false;
    if (RunStage([&] {
            if (h.handleInstanceMovement) physicsStepped = h.handleInstanceMovement(anyPath);
        }))
        return false;
    if (RunStage([&] { Hook_Call(h.handleOther); })) return false;
    if (RunStage([&] { Hook_Call(h.handleAsync); })) return false;
    if (!physicsStepped && RunStage([&] { Hook_Call(h.handleCollision); })) return false;
    if (RunStage([&] { Hook_Call(h.handleStep, 2); })) return false;
    return true;
}

}  // namespace

void Run_EnterMainLoop() {
    SGameLoopState& loop = g_GameLoop;
    const int64_t now = Timer_GetMicroseconds();
    loop.frameMark = now;
    loop.fps = 0;
    loop.framesThisSecond = 0;
    loop.secondStart = now;
    ProcessMessages();
    RunnerConsole().Output("**********************************.\n");
    RunnerConsole().Output("Entering main loop.\n");
    RunnerConsole().Output("**********************************.\n");
    // The clock is read again so that the time spent on messages and console output above stays
    // out of the first deltaTime.
    loop.previousStepStart = Timer_GetMicroseconds();
}

int Run_Frame() {
    const SRunnerHooks& hooks = Runner_Hooks();
    SGameLoopState& loop = g_GameLoop;
    Hook_Call(hooks.profilerBeginFrame);

    loop.frameStart = Timer_GetMicroseconds();
    if (loop.frameMark > loop.frameStart) loop.frameMark = loop.frameStart;  // clock went back

    bool hasRoom = false;
    const int speed = CurrentRoomSpeed(&hasRoom);
    // A missing room alone does not stop the run; it must come with a failed room start. The frame
    // then ends before any waiting or stepping.
    if (!hasRoom && loop.roomStartFailed) {
        g_Runner.startupFailed = true;
        g_RunGlobals.running = false;
        Hook_Call(hooks.profilerEndFrame);
        return speed;
    }

    // At speed 30 the period is 33,333 microseconds: 10,000 elapsed leaves a wait of 23,333, while
    // 40,000 elapsed leaves none. The profiler's own time is taken off so that it does not shorten
    // the wait.
    int64_t elapsed = loop.frameStart - loop.frameMark;
    if (hooks.profilerFrameOverhead) elapsed -= hooks.profilerFrameOverhead();
    double waitExact = 1'000'000.0 / speed - static_cast<double>(elapsed);
    if (waitExact < 0) waitExact = 0;
    int64_t wait = static_cast<int64_t>(waitExact);
    // The period is at most one second, as speed is at least 1. The cap matters when the
    // profiler's overhead exceeds the elapsed time and makes it negative.
    if (static_cast<float>(wait) > 1'000'000.0f) wait = 1'000'000;

    // Without the sleep the mark still advances by the wait and may run ahead of the clock; the
    // clamp at the top of the next frame pulls it back.
    if (loop.frameSleep) {
        Hook_Call(hooks.profilerBeginMarker, "RoomSpeedSync");
        Timer_Sleep(wait);
        Hook_Call(hooks.profilerEndMarker);
    }
    if (!g_RunGlobals.running) {
        Hook_Call(hooks.profilerEndFrame);
        return speed;
    }

    // The mark moves by the computed wait, not to the wait's real end: an oversleep is
    // absorbed by the next frame and a late frame makes none up.
    loop.frameMark = loop.frameStart + wait;
    // After a backward clock step, an old secondStart would hold back the fps update until the
    // clock caught up.
    if (loop.secondStart > loop.frameMark) loop.secondStart = loop.frameMark;
    // Whole clock seconds are compared, not a span: a mark moving from 4,990,000 to 5,010,000
    // closes second 4. The crossing frame is counted in the new second.
    if (loop.frameMark / 1'000'000 > loop.secondStart / 1'000'000) {
        loop.fps = loop.framesThisSecond;
        loop.framesThisSecond = 0;
        loop.secondStart = loop.frameMark;
    }
    ++loop.framesThisSecond;

    Hook_Call(hooks.soundUpdate);

    // While paused, a pending room code simply waits; sound, the fps count and the debug update go
    // on.
    if (!g_RunGlobals.paused) {
        ApplyWindowSizeCountdown();
        Hook_Call(hooks.beginFrame);
        Hook_Call(hooks.profilerBeginMarker, "DoAStep");
        DoAStep();
        Hook_Call(hooks.profilerEndMarker);
        Hook_Call(hooks.drawVirtualButtons);
        // No frame is shown while a goto to a room is pending, nor with draw events off.
        Hook_Call(hooks.endFrame, loop.pendingRoom < 0 && g_RunGlobals.drawEventsEnabled);

        // Overrides whatever the step requested, so a pending room, load or restart is dropped in
        // favour of ending the run.
        if (g_Runner.pendingSwitch) loop.pendingRoom = kRoomEndRun;
        switch (loop.pendingRoom) {
            case kRoomEndRun:
            case kRoomEndGame:
                g_RunGlobals.running = false;
                return speed;
            case kRoomLoadGame:
                Run_LoadPendingGame();
                break;
            case kRoomRestartGame:
                Hook_Call(hooks.gameEnd);
                Hook_Call(hooks.startGame);
                break;
            case kRoomNothingPending:
                break;
            default:
                // Other negative codes name no room; they are dropped.
                if (loop.pendingRoom >= 0)
                    Hook_Call(hooks.changeRoom, loop.pendingRoom);
                else
                    loop.pendingRoom = kRoomNothingPending;
                break;
        }
    }

    Hook_Call(hooks.profilerEndFrame);
    Hook_Call(hooks.debugUpdate);
    return speed;
}

void Run_MainLoopPass() {
    Hook_Call(Runner_Hooks().copyInputToPrevious);
    Run_Frame();
    ProcessMessages();
}

void DoAStep() {
    const SRunnerHooks& h = Runner_Hooks();
    SGameLoopState& loop = g_GameLoop;

    const int64_t now = Timer_GetMicroseconds();
    // Measured from step start to step start, so it includes the pacing sleep and any paused time
    // between two steps.
    loop.deltaTime = now - loop.previousStepStart;
    loop.previousStepStart = now;

    Hook_Call(h.runQueuedGameLoad);
    Hook_Call(h.timingBarBegin, "IO&Ondo");
    Hook_Call(h.ioUpdate);
    Hook_Call(h.ondoStep);
    Hook_Call(h.timingBarEnd);

    // Queued loads and input have already been handled by now, so they continue while the game is
    // frozen.
    if (h.freezeWhenInactive && h.freezeWhenInactive() && !Hook_Check(h.mainWindowActive)) return;
    // The step works on the current room; without one (no room could start) there is
    // nothing to step.
    int speed = 0;
    if (!h.roomSpeed || !h.roomSpeed(&speed)) return;

    Hook_Call(h.timingBarBegin, "Update");
    bool anyTimeline = false;
    bool anyPath = false;
    Hook_Call(h.advanceImages, &anyTimeline, &anyPath);
    // An early end skips particles, drawing, scrolling and the step count; Run_Frame then acts on
    // the pending code.
    if (!RunStages(anyTimeline, anyPath)) {
        Hook_Call(h.timingBarEnd);
        return;
    }
    Hook_Call(h.updateParticleSystems);
    Hook_Call(h.timingBarEnd);

    Hook_Call(h.timingBarBegin, "Draw");
    Hook_Call(h.removeDestroyed);
    if (g_RunGlobals.drawEventsEnabled) {
        Hook_Call(h.drawRoom);
        UpdateActiveLists();
    }
    Hook_Call(h.timingBarEnd);

    Hook_Call(h.timingBarBegin, "Scroll");
    Hook_Call(h.scrollBackgrounds);
    UpdateActiveLists();
    ++g_RunGlobals.stepCounter;
    Hook_Call(h.timingBarEnd);
}

void Run_LoadPendingGame() {
    const SRunnerHooks& hooks = Runner_Hooks();
    // Cleared before the hooks run, so a code set while loading survives. The queued load is
    // picked up at the start of the next DoAStep.
    g_GameLoop.pendingRoom = kRoomNothingPending;
    Hook_Call(hooks.clearInput);
    Hook_Call(hooks.loadGameFromFile);
}
