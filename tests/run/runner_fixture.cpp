// The runner test double.
#include "tests/run/runner_fixture.h"

#include <algorithm>

#include "engine/base/timer.h"
#include "engine/code/code_error.h"
#include "engine/host/window.h"
#include "engine/object/instance_changes.h"

void RunnerFixture::SetUp() {
    // A quit left by an earlier run in this process must not end this one.
    while (!host::PumpEvents()) {
    }
    previousClock_ = host::SetActiveClock(&clock);
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    previousSink_ = RunnerConsole().SetSink([this](std::string_view line) {
        // One entry per line, newlines dropped, so a trace reads like the console.
        std::string text(line);
        // Removes every newline, not just the last: "a\nb\n" is stored as "ab".
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        trace.push_back(text);
    });
    RunnerConsole().SetEchoToStdout(false);
    g_Runner = SRunnerState{};
    Code_Error_Reset();
    g_GameLoop = SGameLoopState{};
    g_RunGlobals = SRunGlobals{};
    CommandLine_Options() = SCommandLineOptions{};

    hooks.loadGame = [this](const char* path) {
        // A null path is recorded as "loadGame " with the trailing space, so it reads the same as
        // an empty path.
        trace.push_back(std::string("loadGame ") + (path ? path : ""));
        return true;
    };
    hooks.readGameHeader = Record("readGameHeader");
    hooks.headerWindowSize = [](int* w, int* h) {
        *w = 320;
        *h = 240;
    };
    hooks.createWindow = [this](int w, int h) {
        trace.push_back("createWindow " + std::to_string(w) + "x" + std::to_string(h));
        return true;
    };
    hooks.initGraphics = RecordTrue("initGraphics");
    hooks.ioInit = Record("ioInit");
    hooks.vmInit = Record("vmInit");
    hooks.loadGameData = RecordTrue("loadGameData");
    hooks.createGlobals = Record("createGlobals");
    hooks.prepareGame = RecordTrue("prepareGame");
    // Starting the game enters room 0 directly: the pending room is cleared, and no changeRoom
    // entry appears in the trace.
    hooks.startGame = [this] {
        trace.push_back("startGame");
        g_GameLoop.pendingRoom = kRoomNothingPending;
        g_GameLoop.currentRoomIndex = 0;
        return true;
    };
    hooks.gameEnd = Record("gameEnd");
    hooks.changeRoom = [this](int room) {
        trace.push_back("changeRoom " + std::to_string(room));
        g_GameLoop.pendingRoom = kRoomNothingPending;
        g_GameLoop.currentRoomIndex = room;
    };
    // The speed is written even when hasRoom is false; the return value alone tells the caller
    // whether there is a room.
    hooks.roomSpeed = [this](int* speed) {
        *speed = roomSpeed;
        return hasRoom;
    };
    hooks.setRoomSpeed = [this](int speed) { roomSpeed = speed; };
    // Every kind is traced, but only kind 1 counts as a step. The count rises before the callback,
    // so the first call gets 1. The limit is checked after the callback, so from step 1000 on it
    // overrides any pending room the callback has set.
    hooks.handleStep = [this](int kind) {
        trace.push_back("handleStep " + std::to_string(kind));
        if (kind == 1) {
            ++steps;
            beginStepTimes.push_back(Timer_GetMicroseconds());
            if (onBeginStep) onBeginStep(steps);
            if (steps >= 1000) g_GameLoop.pendingRoom = kRoomEndGame;  // never loop for ever
        }
    };
    hooks.endFrame = [this](bool present) {
        trace.push_back(present ? "endFrame present" : "endFrame hidden");
    };
    hooks.clearInput = Record("clearInput");
    hooks.loadGameFromFile = Record("loadGameFromFile");
    hooks.destroyWindow = Record("destroyWindow");
    hooks.unloadGame = Record("unloadGame");
    // Copied before Install overwrites the table, or TearDown would put the double back.
    previousHooks_ = Runner_Hooks();
    Install();
}

// Copies the table, so a test that changes hooks afterwards must call this again for the change to
// take effect.
void RunnerFixture::Install() {
    Runner_Hooks() = hooks;
}

// The installed hooks capture this fixture and must be replaced while it still exists. The three
// change lists outlive a test, so they are emptied for the next one.
void RunnerFixture::TearDown() {
    Runner_SetHooks(std::move(previousHooks_));
    RunnerConsole().SetSink(std::move(previousSink_));
    RunnerConsole().SetEchoToStdout(true);
    host::SetActiveClock(previousClock_);
    Run_ObjectChanges().Clear();
    Run_DepthChanges().Clear();
    Run_ActivationChanges().Clear();
}

// Keeps trace order and repeats; the order of wanted has no effect. A trace of a, b, a, c with
// wanted {c, a} gives a, a, c.
std::vector<std::string> RunnerFixture::TraceOf(const std::vector<std::string>& wanted) const {
    std::vector<std::string> out;
    for (const std::string& entry : trace) {
        if (std::find(wanted.begin(), wanted.end(), entry) != wanted.end()) out.push_back(entry);
    }
    return out;
}

// Matches a whole entry: "changeRoom 1" is not found in "changeRoom 10".
bool RunnerFixture::Traced(const std::string& entry) const {
    return std::find(trace.begin(), trace.end(), entry) != trace.end();
}
