// Runs programs on a private X display under Xvfb and reads their windows' pixels from X
// window dumps; a test is skipped with a message when the X tools are not installed.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace xvfb_test {

namespace fs = std::filesystem;

// The game program's picture size and the caption its version stamp sets.
constexpr int kGameWidth = 320, kGameHeight = 240;
constexpr const char* kGameCaption = "Delvanix XJ 1.111";

inline bool HaveTool(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return text;
    char buffer[512];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    pclose(pipe);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Runs a shell command in a process group of its own, in `folder` when one is given.
inline pid_t Spawn(const std::string& command, const std::string& folder = std::string()) {
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Retries a check for up to a minute while the programs catch up: a sanitizer-built program
// among a full parallel test run can take more than 15 s to open its window.
template <class Check>
bool Eventually(Check&& check) {
    for (int i = 0; i < 1200; ++i) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A window dump: its size and its pixels as 0xRRGGBB.
struct SShot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

inline int Shift(uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1))
        mask >>= 1, ++shift;
    return shift;
}

// Reads the X window dump format: a big-endian header, the window name, the colour map, then
// rows of 32-bit pixels in the dump's byte order.
inline bool ReadDump(const std::string& path, SShot& shot) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    if (b.size() < 100) return false;
    const uint32_t headerSize = Word(b, 0), bitsPerPixel = Word(b, 44), bytesPerLine = Word(b, 48);
    const uint32_t red = Word(b, 56), green = Word(b, 60), blue = Word(b, 64);
    const bool lsbFirst = Word(b, 28) == 0;
    shot.width = int(Word(b, 16));
    shot.height = int(Word(b, 20));
    const size_t pixelsAt = size_t(headerSize) + size_t(Word(b, 76)) * 12;
    if (bitsPerPixel != 32 || pixelsAt + size_t(bytesPerLine) * size_t(shot.height) > b.size())
        return false;
    shot.pixels.assign(size_t(shot.width) * size_t(shot.height), 0);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const uint8_t* p = &b[pixelsAt + size_t(y) * bytesPerLine + size_t(x) * 4];
            const uint32_t v = lsbFirst ? uint32_t(p[0]) | uint32_t(p[1]) << 8 |
                                              uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
                                        : Word(b, size_t(p - b.data()));
            const auto channel = [&](uint32_t mask) { return (v & mask) >> Shift(mask); };
            shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)] =
                channel(red) << 16 | channel(green) << 8 | channel(blue);
        }
    return true;
}

// A fresh authorization cookie: 16 random bytes in hex.
inline std::string NewCookie() {
    std::random_device random;
    std::string cookie;
    for (int i = 0; i < 16; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", unsigned(random() & 0xff));
        cookie += hex;
    }
    return cookie;
}

class XvfbWindow : public ::testing::Test {
protected:
    // The server picks a free display itself (-displayfd) and reports it once it accepts
    // connections: guessing a number from lock files in /tmp misses servers whose sockets share
    // the host but not our /tmp. It loads every cookie in its authority file whatever display the
    // entry names, so the file is written before the number is known and the clients' file after.
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xauth", "xwd", "xdotool"})
            if (!HaveTool(tool))
                GTEST_SKIP() << tool
                             << " is not installed (scripts/install-deps installs it); the window "
                                "checks under Xvfb are skipped";
        dir_ = fs::temp_directory_path() / ("delvanix_xvfb_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string cookie = NewCookie();
        const std::string serverAuthority = (dir_ / "server.auth").string();
        const std::string clientAuthority = (dir_ / "client.auth").string();
        const std::string displayFile = (dir_ / "display").string();
        ASSERT_EQ(std::system(
                      ("xauth -q -f '" + serverAuthority + "' add :0 . " + cookie + " 2>/dev/null")
                          .c_str()),
                  0);
        // -noreset: by default the server starts over when its last client leaves, and the
        // probe below is that client; a program connecting in that gap is refused.
        server_ = Spawn("Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -auth '" +
                        serverAuthority + "' 3>'" + displayFile + "' 2>'" +
                        (dir_ / "xvfb.log").string() + "'");
        ASSERT_TRUE(Eventually([&] {
            std::ifstream in(displayFile);
            const std::string text{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
            if (text.empty() || text.back() != '\n') return false;
            display_ = ":" + text.substr(0, text.size() - 1);
            return true;
        })) << "Xvfb did not start";
        ASSERT_EQ(std::system(("xauth -q -f '" + clientAuthority + "' add " + display_ + " . " +
                               cookie + " 2>/dev/null")
                                  .c_str()),
                  0);
        environment_ = "env DISPLAY=" + display_ + " XAUTHORITY='" + clientAuthority + "' ";
        // A client of its own first: the program starts only once the server takes clients
        // with the cookie, so a slow server cannot fail its window.
        ASSERT_TRUE(Eventually([&] {
            return std::system(OnDisplay("xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) ==
                   0;
        })) << "Xvfb took no client";
    }
    void TearDown() override {
        for (pid_t* child : {&runner_, &server_})
            if (*child > 0) {
                kill(*child, SIGTERM);
                waitpid(*child, nullptr, 0);
            }
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    std::string OnDisplay(const std::string& command) const { return environment_ + command; }

    bool Shot(const std::string& window, SShot& shot) const {
        const std::string path = (dir_ / "shot.xwd").string();
        if (std::system(
                OnDisplay("xwd -silent -id " + window + " > " + path + " 2>/dev/null").c_str()) !=
            0)
            return false;
        return ReadDump(path, shot);
    }

    // Starts a program on the display, its output going to the log. The display libraries keep
    // allocations of their own to the end: no leak report for them. Files the program saves
    // land in the test's folder. It starts in `folder` when one is given.
    void StartProgram(const std::string& commandLine, const std::string& folder = std::string()) {
        runner_ = Spawn(OnDisplay("SDL_VIDEODRIVER=x11 DELVANIX_HEADLESS=1 "
                                  "ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME='" +
                                  dir_.string() + "' " + commandLine + " > '" +
                                  (dir_ / "runner.log").string() + "' 2>&1"),
                        folder);
    }

    // The first window with exactly this caption; empty when none shows up.
    std::string FindWindow(const std::string& caption) const {
        std::string window;
        Eventually([&] {
            window = Output(
                OnDisplay("xdotool search --name '^" + caption + "$' 2>/dev/null | head -n 1"));
            return !window.empty();
        });
        return window;
    }

    std::string Log() const {
        std::ifstream in(dir_ / "runner.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::string display_, environment_;
    pid_t server_ = -1, runner_ = -1;
};

}  // namespace xvfb_test
