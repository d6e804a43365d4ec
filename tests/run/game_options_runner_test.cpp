// A run started with -noerrors keeps its error dialogs off while the game data is read.
#include <gtest/gtest.h>

#include "engine/base/game_options.h"
#include "engine/code/code_error.h"
#include "engine/run/runner.h"
#include "tests/run/runner_fixture.h"

namespace {

using GameOptionsRunner = RunnerFixture;

TEST_F(GameOptionsRunner, NoErrorsHoldsWhileTheOptionsAreRead) {
    bool displayAfterReset = true;
    hooks.setErrorDisplay = Code_Error_SetDisplay;
    hooks.loadGameData = [&] {
        Option_Init();  // the chunk walk's reset step
        displayAfterReset = CodeErrorState.display;
        return true;
    };
    onBeginStep = [](int) { g_GameLoop.pendingRoom = kRoomEndGame; };
    Install();
    Runner_Run("-noerrors -game /tmp/one.win");
    EXPECT_FALSE(displayAfterReset);
    EXPECT_FALSE(CodeErrorState.display);

    CommandLine_Options() = SCommandLineOptions{};
    Option_Init();
    EXPECT_TRUE(CodeErrorState.display);
}

}  // namespace
