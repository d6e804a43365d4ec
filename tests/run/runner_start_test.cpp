// Start-up, shut-down and restart of the runner shell against the test double.
#include "engine/run/runner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/exit_codes.h"
#include "engine/base/program_paths.h"
#include "engine/code/code_error.h"
#include "engine/host/window.h"
#include "tests/run/runner_fixture.h"

namespace {

// Adds nothing to RunnerFixture, which supplies hooks, trace, steps and onBeginStep. A test that
// replaces an entry of hooks calls Install() afterwards and before Runner_Run, so that the run
// uses the replacement.
class RunnerStart : public RunnerFixture {};

TEST_F(RunnerStart, StartUpLinesAndStepsComeInOrderAndAGameEndExitsCleanly) {
    // The end is asked for in step 2, not step 1, so the expected list holds two handleStep
    // entries before gameEnd: the loop has to come round at least once.
    onBeginStep = [](int step) {
        if (step == 2) g_GameLoop.pendingRoom = kRoomEndGame;
    };
    EXPECT_EQ(Runner_Run("-game /tmp/one.win"), exit_code::kClean);

    const std::vector<std::string> expected = {
        "*     Ondo Works Runner v99999.99998(99997)[r99996]    *",
        "loadGame /tmp/one.win",
        "Get Resolution",
        "readGameHeader",
        "Create Window",
        "createWindow 320x240",
        "Init Graphics",
        "initGraphics",
        "IO Init",
        "ioInit",
        "Process Messages",
        "Start Frame",
        "Part Create Textures",
        "Debug Init Remote Interface",
        "VM Init",
        "vmInit",
        "Create Score Form",
        "Create Load Form",
        "Create Error Form",
        "Do The Work",
        "loadGameData",
        "createGlobals",
        "PrepareGame()",
        "prepareGame",
        "Run_Start",
        "startGame",
        "Entering main loop.",
        "handleStep 1",
        "handleStep 1",
        "gameEnd",
        "unloadGame",
        "destroyWindow",
    };
    std::vector<std::string> wanted = expected;
    std::vector<std::string> seen;
    // Entries that are not in the expected list are dropped, so further trace output does not fail
    // the test. A listed entry that is missing, out of order or traced once too often still does.
    for (const std::string& entry : trace) {
        // The banner is one console line with its frame of stars around it.
        if (entry.find("Ondo Works Runner") != std::string::npos) {
            // The traced banner carries more stars than the expected entry, so the short form
            // stands in for it in the order check and the full text is compared separately.
            seen.push_back(expected[0]);
            EXPECT_EQ(entry,
                      "****************************************     Ondo Works Runner "
                      "v99999.99998(99997)[r99996]    ****************************************\t ");
        } else if (std::find(wanted.begin(), wanted.end(), entry) != wanted.end()) {
            seen.push_back(entry);
        }
    }
    EXPECT_EQ(seen, expected);
    // The run leaves the end request standing, which is why tests that start several games clear
    // pendingRoom themselves.
    EXPECT_EQ(g_GameLoop.pendingRoom, kRoomEndGame);
    EXPECT_FALSE(g_RunGlobals.running);
}

TEST_F(RunnerStart, TheProfileIsDumpedAfterTheSoundSystemQuits) {
    hooks.ioShutdown = Record("ioShutdown");
    hooks.profilerFinalDump = Record("profilerFinalDump");
    hooks.soundQuitHardware = Record("soundQuitHardware");
    Install();
    onBeginStep = [](int) { g_GameLoop.pendingRoom = kRoomEndGame; };
    EXPECT_EQ(Runner_Run("-game /tmp/one.win"), exit_code::kClean);
    // TraceOf answers in the order of the trace, not of its arguments: the dump is named second
    // here and expected last.
    EXPECT_EQ(TraceOf({"ioShutdown", "profilerFinalDump", "soundQuitHardware"}),
              (std::vector<std::string>{"ioShutdown", "soundQuitHardware", "profilerFinalDump"}));
}

// Breaks one start-up step at a time. Whichever step fails, the main loop is not entered, yet all
// three shut-down calls are made, even gameEnd for a game that never ran.
TEST_F(RunnerStart, FailedStartUpStillShutsDownAndExitsWithTheStartUpCode) {
    struct Case {
        const char* name;
        std::function<void(SRunnerHooks&)> breakIt;
        // Must be somewhere in the trace; its position is not checked.
        const char* lastLine;
        // Cases that give only three values get this code; the game data case overrides it with
        // kNoGame.
        int exitCode = exit_code::kStartupFailed;
    };
    const Case cases[] = {
        {"graphics", [](SRunnerHooks& h) { h.initGraphics = [] { return false; }; },
         "Init Graphics"},
        // Game data that cannot be read counts as no game.
        {"game data", [](SRunnerHooks& h) { h.loadGameData = [] { return false; }; },
         "Failed to load the game", exit_code::kNoGame},
        {"prepare", [](SRunnerHooks& h) { h.prepareGame = [] { return false; }; }, "PrepareGame()"},
        {"first room", [](SRunnerHooks& h) { h.startGame = [] { return false; }; },
         "Failed to start the game"},
    };
    // Each case starts again from this copy, otherwise the step broken by one case would stay
    // broken in the next.
    const SRunnerHooks working = hooks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        hooks = working;
        c.breakIt(hooks);
        Install();
        EXPECT_EQ(Runner_Run("-game /tmp/one.win"), c.exitCode);
        EXPECT_TRUE(Traced(c.lastLine));
        EXPECT_FALSE(Traced("Entering main loop."));
        // The counter is not reset between cases, so this also holds for the cases before.
        EXPECT_EQ(steps, 0);
        EXPECT_EQ(TraceOf({"gameEnd", "unloadGame", "destroyWindow"}),
                  (std::vector<std::string>{"gameEnd", "unloadGame", "destroyWindow"}));
    }
}

// Three games run in turn: one.win asks for two.win with one.win as its exit game, two.win ends
// and its exit starts one.win again, and that last game ends with no exit left, so Runner_Run
// returns.
TEST_F(RunnerStart, AGameSwitchWithAnExitStringRunsTheNewGameThenReturns) {
    int pass = 0;
    // Called once for each game started, so pass is the number of the game now running.
    hooks.startGame = [&] {
        ++pass;
        // Clears the end request of the game before, so that the third game does not begin with
        // the one the second made.
        g_GameLoop.pendingRoom = kRoomNothingPending;
        return true;
    };
    onBeginStep = [&](int) {
        // The request alone is enough to leave the first game; no pending room is set in this
        // branch.
        if (pass == 1)
            EXPECT_TRUE(Runner_RequestGameSwitch("/tmp/two.win", "", "/tmp/one.win"));
        else
            g_GameLoop.pendingRoom = kRoomEndGame;
    };
    Install();
    EXPECT_EQ(Runner_Run("-game /tmp/one.win"), exit_code::kClean);
    EXPECT_EQ(pass, 3);
    EXPECT_EQ(TraceOf({"loadGame /tmp/one.win", "loadGame /tmp/two.win"}),
              (std::vector<std::string>{"loadGame /tmp/one.win", "loadGame /tmp/two.win",
                                        "loadGame /tmp/one.win"}));
    // The third pass came from the -exit of the second, so no game launched it.
    EXPECT_FALSE(g_Runner.launchedByAnotherGame);
    // The restart has replaced the original command line: the path is now quoted and no -exit is
    // left to start a fourth game.
    EXPECT_EQ(g_Runner.commandLine, "-game \"/tmp/one.win\"");
}

TEST_F(RunnerStart, EachGameOfASwitchHasTheWorkingDirectoryOfItsOwnFile) {
    // The loader sets the working directory from the game path, as RunnerLoadGame does.
    hooks.loadGame = [this](const char* path) {
        trace.push_back(std::string("loadGame ") + (path ? path : ""));
        Variable_InitProgramDirectory(path ? path : "");
        return true;
    };
    // Begins without a directory kept from earlier, so the first entry of seen has to come from
    // loading one.win.
    Paths_ForgetProgramDirectory();
    std::vector<std::string> seen;
    hooks.startGame = [&] {
        // Read at the start of the game, after loadGame has set the directory for it. For
        // "/tmp/cave two/two.win" that is "/tmp/cave two/", with the space and the closing slash
        // kept.
        seen.push_back(Paths_ProgramDirectory());
        g_GameLoop.pendingRoom = kRoomNothingPending;
        return true;
    };
    onBeginStep = [&](int) {
        // startGame adds one entry per game, so a size of 1 means the first game is still running.
        if (seen.size() == 1)
            EXPECT_TRUE(Runner_RequestGameSwitch("/tmp/cave two/two.win", "", "/tmp/one.win"));
        else
            g_GameLoop.pendingRoom = kRoomEndGame;
    };
    Install();
    EXPECT_EQ(Runner_Run("-game /tmp/one.win"), exit_code::kClean);
    EXPECT_EQ(seen, (std::vector<std::string>{"/tmp/", "/tmp/cave two/", "/tmp/"}));
}

// Calls the restart step directly, without a run, and follows its flags through a switch with an
// exit game, one without, and a call with nothing to do.
TEST_F(RunnerStart, PrepareRestartRebuildsTheCommandLine) {
    ASSERT_TRUE(Runner_RequestGameSwitch("/g/new game.win", "", "/g/old.win"));
    Runner_PrepareRestart();
    // Both paths are quoted, which keeps "new game.win" one argument in spite of its space.
    EXPECT_EQ(g_Runner.commandLine, "-game \"/g/new game.win\" -exit \"/g/old.win\"");
    EXPECT_TRUE(g_Runner.restartRequested);
    EXPECT_TRUE(g_Runner.launchedByAnotherGame);
    EXPECT_FALSE(g_Runner.pendingSwitch);

    // A switch with no game to return to does not count as launched by another game.
    g_Runner.restartRequested = false;
    // Still true from the first restart; cleared so that the check below shows the second one does
    // not set it.
    g_Runner.launchedByAnotherGame = false;
    ASSERT_TRUE(Runner_RequestGameSwitch("/g/new.win", "", ""));
    Runner_PrepareRestart();
    EXPECT_EQ(g_Runner.commandLine, "-game \"/g/new.win\"");
    EXPECT_FALSE(g_Runner.launchedByAnotherGame);

    // Nothing pending and no exit path: nothing changes.
    g_Runner.restartRequested = false;
    Runner_PrepareRestart();
    EXPECT_FALSE(g_Runner.restartRequested);

    // A quote in a switch would let the rest of the text read as options.
    EXPECT_FALSE(Runner_RequestGameSwitch("/g/x\" -ext \"", "", ""));
    // A refused request leaves nothing pending, so a later restart cannot pick up part of it.
    EXPECT_FALSE(g_Runner.pendingSwitch);
}

// Records each value given to the error display: off from the option, on from loading the game
// data, then off again because the option is applied once more after the load.
TEST_F(RunnerStart, NoErrorsSurvivesTheGameOptionsReset) {
    std::vector<bool> display;
    hooks.setErrorDisplay = [&](bool on) { display.push_back(on); };
    // Reading the game options turns the dialog back on, as their reset does.
    hooks.loadGameData = [&] {
        display.push_back(true);
        return true;
    };
    onBeginStep = [](int) { g_GameLoop.pendingRoom = kRoomEndGame; };
    Install();
    Runner_Run("-noerrors -game /tmp/one.win");
    // Stops the test here if there are fewer entries, since display[1] is read below.
    ASSERT_GE(display.size(), 3u);
    EXPECT_FALSE(display.front());
    EXPECT_TRUE(display[1]);
    EXPECT_FALSE(display.back());
}

// The sub/.. pair folds away and the current directory is put in front, so loadGame receives one
// absolute path.
TEST_F(RunnerStart, TheGamePathIsMadeFull) {
    onBeginStep = [](int) { g_GameLoop.pendingRoom = kRoomEndGame; };
    Install();
    Runner_Run("-game sub/../relative.win");
    const std::string expected =
        "loadGame " + std::filesystem::current_path().string() + "/relative.win";
    EXPECT_TRUE(Traced(expected));
}

TEST_F(RunnerStart, AQuitFromTheWindowEndsTheGameCleanly) {
    onBeginStep = [](int step) {
        // No pending room is set: the posted quit alone must end the loop, and step 3 is the last
        // to begin.
        if (step == 3) host::PostQuit();
    };
    Install();
    EXPECT_EQ(Runner_Run("-game /tmp/one.win"), exit_code::kClean);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(Traced("gameEnd"));
}

// An aborted game ends the whole run with the fatal code: the -exit game does not follow it.
TEST_F(RunnerStart, AnAbortEndsTheRunWithTheFatalCodeAndNoExitGame) {
    onBeginStep = [](int) {
        CodeErrorState.aborting = true;  // as the abort of an error sets it
        // Compare kRoomEndGame in the switch tests, after which the -exit game does start.
        g_GameLoop.pendingRoom = kRoomEndRun;
    };
    Install();
    EXPECT_EQ(Runner_Run("-game /tmp/one.win -exit /tmp/two.win"), exit_code::kFatalScriptError);
    EXPECT_EQ(TraceOf({"loadGame /tmp/one.win", "loadGame /tmp/two.win"}),
              (std::vector<std::string>{"loadGame /tmp/one.win"}));
    EXPECT_TRUE(Traced("gameEnd"));
    // The aborting flag is global and would otherwise reach the tests that run after this one.
    Code_Error_Reset();
}

}  // namespace
