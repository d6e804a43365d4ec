// The built runner program, run as a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/run/exit_codes.h"

namespace {

struct ProgramRun {
    std::string output;
    int exitCode = -1;
};

ProgramRun RunRunner(const std::string& arguments) {
    const std::string command = "SDL_VIDEODRIVER=offscreen " DELVANIX_BINARY_DIR
                                "/app/delvanix-runner " +
                                arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

TEST(RunnerProgram, AMissingGameIsReportedAndExitsWithTheNoGameCode) {
    const ProgramRun run = RunRunner("-game /no/such.win");
    EXPECT_EQ(run.exitCode, exit_code::kNoGame) << run.output;
    const size_t load = run.output.find("RunnerLoadGame: /no/such.win\n");
    const size_t missing = run.output.find("Unable to find game!!: /no/such.win");
    EXPECT_NE(load, std::string::npos) << run.output;
    ASSERT_NE(missing, std::string::npos) << run.output;
    EXPECT_LT(load, missing);
}

TEST(RunnerProgram, GameDataThatCannotBeReadEndsWithTheNoGameCode) {
    const std::string path = testing::TempDir() + "runner_not_a_game.win";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fputs("not a game", file);
    std::fclose(file);
    const ProgramRun run = RunRunner("-game \"" + path + "\"");
    std::remove(path.c_str());
    EXPECT_EQ(run.exitCode, exit_code::kNoGame) << run.output;
    EXPECT_NE(run.output.find("Failed to load the game"), std::string::npos) << run.output;
}

}  // namespace
