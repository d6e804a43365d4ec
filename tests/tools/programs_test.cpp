// The built programs: formpack on the command line, delvanix-runner on a data file and
// delvanix on its embedded image.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/loader/loader_fixture.h"
#include "tests/test_paths.h"

using namespace loader_test;
namespace fs = std::filesystem;

namespace {

// An exitCode of -1 stays when the program could not be started, and is also set when it died from
// a signal, so a test that expects 0 or 1 fails in both cases.
struct SRun {
    int exitCode = -1;
    std::string output;
};

// For programs that end by themselves, such as formpack: blocks until the command closes its
// output, with no time limit.
SRun RunCommand(const std::string& command) {
    SRun run;
    // popen reads standard output alone, so the redirection brings the error messages into the
    // same text.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    // pclose waits for the command and returns a wait status, not the exit code: an exit with 1
    // must be unpacked with WEXITSTATUS before it reads as 1.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs a runner program until it reports its main loop (or ends by itself), then asks it to
// quit with SIGTERM, as a desktop session does, and collects the rest of its output.
SRun RunUntilMainLoop(const std::string& command) {
    SRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        // The exec makes the shell replace itself with the program, so pid is the program's own:
        // the signals below reach it rather than a shell, and waitpid gets its status.
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves the child without running the exit handlers or
        // flushing the buffers it inherited from the test process.
        _exit(127);
    }
    // The parent must drop its copy of the write end, or read would never report end of file after
    // the program ends and the loop below would not finish.
    close(out[1]);
    // Generous: the sanitizer build starts slowly on a shared machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool signalled = false;
    bool killed = false;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        // The search covers all output so far, so a line split between two reads is still found.
        // Without the line, the request goes out once the 60 seconds are over.
        if (!signalled &&
            (run.output.find("Entering main loop.") != std::string::npos || now > deadline)) {
            kill(pid, SIGTERM);
            signalled = true;
        }
        // A program that ignores the request must fail the test, not hang it.
        if (!killed && now > deadline + std::chrono::seconds(30)) {
            // Comes 90 seconds after the start at the earliest. A killed program has no exit code,
            // so the run reports -1.
            kill(pid, SIGKILL);
            killed = true;
        }
        pollfd ready{out[0], POLLIN, 0};
        // The 100 ms limit brings the loop back to the deadline checks even while the program
        // prints nothing.
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        // Zero means that every write end is closed, normally because the program ended; this is
        // the way out of the loop both after a signal and after an early exit.
        if (got <= 0) break;
        run.output.append(buffer, size_t(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program that SIGTERM simply kills also gives -1, so an expected 0 means that it handled
    // the request and exited by itself.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Keeps spaces and shell characters in a path literal; the string itself must hold no single
// quote.
std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a program is started on it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// True when every line appears in `text`, in this order.
bool InOrder(const std::string& text, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const auto& line : lines) {
        at = text.find(line, at);
        if (at == std::string::npos) return false;
        // Continuing after the match keeps one piece of text from satisfying two entries: a match
        // of 10 characters at 0 makes the next search start at 10. Other output may stand between
        // matches.
        at += line.size();
    }
    return true;
}

// Gives each test an empty scratch directory, removed afterwards even when an assertion stopped
// the test early.
class Programs : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("delvanix_programs_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));  // other checkouts may run the same test
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Programs, RunnerLogsTheStartUpOfTheBuiltDataFile) {
    const std::string game = fs::absolute(DELVANIX_DATA_WIN).string();
    const SRun run = RunUntilMainLoop(Quote(DELVANIX_RUNNER) + " -game " + Quote(game));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Entries without a closing newline match only the start of a line whose rest is left open,
    // such as what follows the bracket after the file name.
    EXPECT_TRUE(InOrder(
        run.output, {"RunnerLoadGame: " + game + "\n", "RunnerLoadGame() - " + game + "\n",
                     "Checking if INIFile ", "Reading File " + game + "\n",
                     "Loaded File " + game + "(", "IFF wad found\n", "Get Header Information\n",
                     "LoadGameData()\n", "initialise everything!\n", "Process Chunk: GEN8   ",
                     "Process Chunk: OPTN   ", "Process Chunk: ROOM   ", "Process Chunk: AUDO   ",
                     "PrepareGame()\n", "Run_Start\n", "Entering main loop.\n"}))
        << run.output;
}

// SIGTERM ends the whole run: the game being played shuts down cleanly and the -exit game
// never starts.
TEST_F(Programs, ATerminationSignalEndsTheRunWithoutStartingTheExitGame) {
    const std::string game = fs::absolute(DELVANIX_DATA_WIN).string();
    const SRun run = RunUntilMainLoop(Quote(DELVANIX_RUNNER) + " -game " + Quote(game) + " -exit " +
                                      Quote(game));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto count = [&](const std::string& line) {
        size_t n = 0;
        for (size_t at = run.output.find(line); at != std::string::npos;
             at = run.output.find(line, at + 1))
            ++n;
        return n;
    };
    // The colon matters: it keeps the "RunnerLoadGame() - " line of the same load out of the
    // count.
    EXPECT_EQ(count("RunnerLoadGame: "), 1u) << run.output;
    EXPECT_EQ(count("Entering main loop."), 1u) << run.output;
}

TEST_F(Programs, EmbeddedProgramReadsNoDataFile) {
    // The path does not exist, so a successful run shows that the game did not come from the -game
    // option.
    const SRun run = RunUntilMainLoop(Quote(DELVANIX_EMBEDDED) + " -game /nonexistent/data.win");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Loaded File"), std::string::npos);
    EXPECT_EQ(run.output.find("RunnerLoadGame() - "), std::string::npos);
    EXPECT_TRUE(InOrder(run.output, {"IFF wad found\n", "Process Chunk: GEN8   ", "Run_Start\n"}))
        << run.output;
}

// No device opens: the game runs silent after one console line, with no error.
TEST_F(Programs, EmbeddedProgramRunsSilentWithoutASoundDevice) {
    const SRun run =
        RunUntilMainLoop("env ALSOFT_DRIVERS=nosuchdevice " + Quote(DELVANIX_EMBEDDED));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"Sound: no sound device could be opened (",
                                     "); the game runs silent\n", "Entering main loop.\n"}))
        << run.output;
    EXPECT_EQ(run.output.find("OpenAL error"), std::string::npos) << run.output;
}

TEST_F(Programs, BadDataFilesExitNonZero) {
    std::vector<uint8_t> unknown = ReadFile(DELVANIX_DATA_WIN);
    // The 12 zero bytes give the size in the expected log line. The number there is the tag read
    // as a little-endian integer: "ABCD" is 0x44434241, or 1145258561.
    AppendChunk(unknown, "ABCD", std::vector<uint8_t>(12, 0));
    WriteBytes(dir_ / "unknown.win", unknown);
    std::vector<uint8_t> shortened = ReadFile(DELVANIX_DATA_WIN);
    shortened.pop_back();
    WriteBytes(dir_ / "short.win", shortened);

    const SRun a = RunUntilMainLoop(Quote(DELVANIX_RUNNER) + " -game " +
                                    Quote((dir_ / "unknown.win").string()));
    EXPECT_EQ(a.exitCode, 1);
    EXPECT_TRUE(InOrder(a.output, {"Process Chunk: ABCD   12\n", "unknown Chunk ABCD:1145258561\n",
                                   "Failed to load the game\n"}))
        << a.output;
    EXPECT_EQ(a.output.find("Run_Start"), std::string::npos);

    const SRun b =
        RunUntilMainLoop(Quote(DELVANIX_RUNNER) + " -game " + Quote((dir_ / "short.win").string()));
    EXPECT_EQ(b.exitCode, 1);
    // The head no longer accounts for the file: refused before it is read.
    EXPECT_NE(b.output.find("FAILED to load File " + (dir_ / "short.win").string() + "\n  damaged"),
              std::string::npos)
        << b.output;

    // Nothing wrote none.win, so this is the case of a missing file.
    const SRun c =
        RunUntilMainLoop(Quote(DELVANIX_RUNNER) + " -game " + Quote((dir_ / "none.win").string()));
    EXPECT_EQ(c.exitCode, 1);
    EXPECT_NE(c.output.find("FAILED to load File"), std::string::npos) << c.output;
}

TEST_F(Programs, FormpackWritesGoodDataAndRefusesBadData) {
    const fs::path out = dir_ / "data.win";
    const SRun good = RunCommand(Quote(DELVANIX_FORMPACK) + " --code " + Quote(DELVANIX_CODE_LIST) +
                                 " " + Quote(DELVANIX_DATA_DIR) + " " + Quote(out.string()));
    EXPECT_EQ(good.exitCode, 0) << good.output;
    // Packing the same inputs again must give the built data file byte for byte.
    EXPECT_EQ(ReadFile(out.string()), ReadFile(DELVANIX_DATA_WIN));

    const fs::path bad = dir_ / "bad";
    fs::create_directories(bad);
    // The parent is named on the second line, hence the 2 in the expected message.
    std::ofstream(bad / "objects.txt") << "[1 oA]\nparent = oMissing\n";
    const SRun refused = RunCommand(Quote(DELVANIX_FORMPACK) + " " + Quote(bad.string()) + " " +
                                    Quote((dir_ / "bad.win").string()));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("objects.txt:2: object oMissing does not exist"),
              std::string::npos)
        << refused.output;
    EXPECT_FALSE(fs::exists(dir_ / "bad.win"));
}

// Moving a resource whose index the game's code uses is one clear refusal, by the pack and by
// the header run alike, and nothing is written.
TEST_F(Programs, FormpackRefusesAMovedFixedIndexWithOneMessage) {
    struct SCase {
        const char* file;
        const char* record;
        const char* moved;
        const char* message;
    };
    const SCase cases[] = {
        {"objects.txt", "[455 oGame]", "[454 oGame]",
         "object oGame is at 454; the game's code uses it as 455"},
        {"sprites.txt", "[297 sTunnelAttackL]", "[298 sTunnelAttackL]",
         "sprite sTunnelAttackL is at 298; the game's code uses it as 297"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path data = dir_ / "data";
        // A fresh copy for each case, so the record moved by the previous one is back in place.
        fs::remove_all(data);
        fs::copy(DELVANIX_DATA_DIR, data, fs::copy_options::recursive);
        std::string text;
        {
            std::ifstream in(data / c.file);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const size_t at = text.find(c.record);
        // Stops here if the record has gone from the data, since replace would throw on npos.
        ASSERT_NE(at, std::string::npos);
        const int line = 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
        text.replace(at, std::strlen(c.record), c.moved);
        std::ofstream(data / c.file, std::ios::trunc) << text;

        const std::string expected =
            data.string() + "/" + c.file + ":" + std::to_string(line) + ": " + c.message + "\n";
        // The spaces around each mode separate it from the quoted program and data path.
        for (const std::string& mode :
             {" --code " + Quote(DELVANIX_CODE_LIST) + " ", std::string(" --header ")}) {
            const fs::path out = dir_ / "out";
            const SRun run = RunCommand(Quote(DELVANIX_FORMPACK) + mode + Quote(data.string()) +
                                        " " + Quote(out.string()));
            EXPECT_EQ(run.exitCode, 1) << mode;
            // Comparing the whole output, rather than searching in it, proves that the refusal is
            // the only message.
            EXPECT_EQ(run.output, expected + "formpack: 1 error(s), nothing written\n") << mode;
            EXPECT_FALSE(fs::exists(out)) << mode;
        }
    }
}

}  // namespace
