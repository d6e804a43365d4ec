// The built runner program, run as a child process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/exit_codes.h"
#include "tests/test_paths.h"

namespace {

struct ProgramRun {
    std::string output;
    int exitCode = -1;
};

// Runs the runner in the given folder (the test's own when empty).
ProgramRun RunRunner(const std::string& arguments, const std::string& folder = "") {
    const std::string command = (folder.empty() ? "" : "cd \"" + folder + "\" && ") +
                                "SDL_VIDEODRIVER=offscreen " DELVANIX_BINARY_DIR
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

// Refused game data, whether its head is wrong or a chunk inside it: the no-game code, and a
// run that keeps nothing, since no game ran (no achievement cache read or written, no refused
// save reported).
TEST(RunnerProgram, GameDataThatCannotBeReadEndsWithTheNoGameCodeAndWritesNothing) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(testing::TempDir()) / ("runner_not_a_game_" + std::to_string(getpid()));
    // A FORM of one GEN8 chunk whose 8 bytes cannot hold its header.
    const std::string damagedChunk("FORM\x10\0\0\0GEN8\x08\0\0\0\0\0\0\0\0\0\0\0", 24);
    const std::pair<std::string, std::string> cases[] = {
        {"not a game", "\n  damaged: its head is not FORM"},
        {damagedChunk, "Chunk GEN8 holds a reference outside the data"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = (dir / "not_a_game.win").string();
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        const ProgramRun run = RunRunner("-game \"" + path + "\"", dir.string());
        EXPECT_EQ(run.exitCode, exit_code::kNoGame) << run.output;
        EXPECT_NE(run.output.find(reason), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("not allowing save"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("playerachievementcache"), std::string::npos) << run.output;
        std::vector<std::string> left;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"not_a_game.win"});
        EXPECT_FALSE(fs::exists(DELVANIX_BINARY_DIR "/app/playerachievementcache.dat"));
    }
    fs::remove_all(dir);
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
        EXPECT_NE(run.output.find("FAILED to load File " + path + "\n  " + reason + "\n"),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("Unable to find game!!: " + path), std::string::npos)
            << run.output;
    }
    fs::remove_all(dir);
}

}  // namespace
