// Two game programs over a real link: each in a network namespace of its own, joined by a link
// of 80 ms +- 20 ms each way that loses 1% of the packets each way, hosted and joined through
// the pages and played by keys for 30 s. Both machines keep the same world at every lockstep
// frame and both play on to the end. Needs root for the namespaces; skipped with the reason
// where the machine cannot make them. `make netlink` runs the same bed with other links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "tests/test_paths.h"

namespace game_test {
namespace {

constexpr int kSkipped = 77;  // the bed's exit when it cannot make the machines

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two X display numbers: NETLINK_DISPLAYS ("A,B") where set, else two that no server holds now.
std::string FreeDisplays() {
    if (const char* given = std::getenv("NETLINK_DISPLAYS")) return given;
    std::mt19937 pick(std::random_device{}());
    const auto taken = [](int n) {
        struct stat info {};
        return stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &info) == 0 ||
               stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &info) == 0;
    };
    for (;;) {
        const int n = 300 + int(pick() % 600);
        if (!taken(n) && !taken(n + 1)) return std::to_string(n) + "," + std::to_string(n + 1);
    }
}

TEST(NetplayLink, EightyMsJitterTwentyLossOnePercentThirtySeconds) {
    const std::string out = std::string(DELVANIX_BINARY_DIR) + "/netlink/ci-80-20-1";
    const std::string command =
        std::string("'") + DELVANIX_SOURCE_DIR + "/tools/netlink/netlink_run' --program '" +
        DELVANIX_EMBEDDED + "' --out '" + out +
        "' --delay 80 --jitter 20 --loss 1 --seconds 30 --displays " + FreeDisplays() +
        " --name nlci" + std::to_string(getpid() % 10000) + " > '" + out + ".log' 2>&1";
    std::system(("mkdir -p '" + out + "'").c_str());
    const int status = std::system(command.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string log = Slurp(out + ".log");
    if (code == kSkipped) GTEST_SKIP() << log;
    std::printf("%s", log.c_str());
    EXPECT_EQ(code, 0) << log;
    const std::string summary = Slurp(out + "/summary");
    EXPECT_NE(summary.find("digests=equal"), std::string::npos) << summary;
    // Both sides played on to the end: 30 s at the game's 30 frames a second would be 900
    // frames; a loaded machine may run slower, a stopped one far less.
    for (const char* side : {"host_frames=", "join_frames="}) {
        const size_t at = summary.find(side);
        ASSERT_NE(at, std::string::npos) << summary;
        EXPECT_GT(std::atoi(summary.c_str() + at + std::string(side).size()), 150) << summary;
    }
}

}  // namespace
}  // namespace game_test
