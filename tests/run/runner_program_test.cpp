// The built runner program, run as a child process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/run/exit_codes.h"
#include "tests/test_paths.h"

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
    EXPECT_NE(run.output.find("FAILED to load File " + path + ": damaged: its head is not FORM"),
              std::string::npos)
        << run.output;
}

// A folder, a link to one and a pipe are refused without being opened; a huge file whose head
// claims 1 KB is refused without being read. Each ends with the no-game code and says why.
TEST(RunnerProgram, GamePathsThatAreNotGameFilesExitWithTheNoGameCode) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(testing::TempDir()) / ("runner_bad_paths_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    fs::create_directory_symlink(dir / "folder", dir / "link");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    {
        FILE* file = std::fopen((dir / "huge.win").c_str(), "wb");
        ASSERT_TRUE(file);
        const unsigned char head[8] = {'F', 'O', 'R', 'M', 0xf8, 0x03, 0, 0};
        std::fwrite(head, 1, sizeof head, file);
        std::fclose(file);
        fs::resize_file(dir / "huge.win", 600u << 20);  // sparse: nothing on the disk
    }
    const std::pair<std::string, std::string> cases[] = {
        {"folder", "not a regular file"},
        {"link", "not a regular file"},
        {"pipe", "not a regular file"},
        {"huge.win", "damaged: its FORM head gives 1024 bytes, the file holds 629145600"},
    };
    for (const auto& [name, reason] : cases) {
        const std::string path = (dir / name).string();
        SCOPED_TRACE(path);
        const ProgramRun run = RunRunner("-game \"" + path + "\"");
        EXPECT_EQ(run.exitCode, exit_code::kNoGame) << run.output;
        EXPECT_NE(run.output.find("FAILED to load File " + path + ": " + reason + "\n"),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("Unable to find game!!: " + path), std::string::npos)
            << run.output;
    }
    fs::remove_all(dir);
}

}  // namespace
