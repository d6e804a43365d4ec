// Starting, watching and reading the netplay tests' second peer process.
#include "tests/game/netplay/peer_process.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

// Runs the current test binary a second time as a child, hands it settings through the environment
// and collects its standard output and error in a temporary file. The constructor spawns, Ended
// polls and reaps, and Wait builds on Ended and kills at its deadline. They share pid_, which is
// non-negative while a child is still to be reaped and -1 otherwise; signals go out only in the
// first state.
extern char** environ;

namespace game_test {

CPeerProcess::CPeerProcess(const std::map<std::string, std::string>& settings) {
    output_ = (std::filesystem::temp_directory_path() /
               ("netplay_peer_" + std::to_string(::getpid()) + "_" +
                std::to_string(reinterpret_cast<uintptr_t>(this)) + ".txt"))
                  .string();
    // Peer variables this process inherited are left out, so the child gets only the settings
    // given here.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DELVANIX_PEER_", 0) != 0) env.emplace_back(*e);
    for (const auto& [key, value] : settings)
        env.push_back("DELVANIX_PEER_" + key + "=" + value);
    std::vector<char*> envp;
    // The pointers lead into the strings of env, which must not change or grow from here until the
    // spawn.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string all = "--gtest_also_run_disabled_tests";
    // The peer mode is the joining client unless the settings name another disabled test.
    const auto test = settings.find("TEST");
    std::string filter =
        "--gtest_filter=" + (test != settings.end() ? test->second : "NetplayPeer.DISABLED_Runs");
    char* argv[] = {self.data(), all.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Copied only after descriptor 1 is open on the file, so both streams share one offset and do
    // not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // After a failed spawn Ended answers true at once, with exit code -1.
    if (posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

CPeerProcess::~CPeerProcess() {
    // A peer still running is killed and reaped before its file is removed.
    Wait(0);
    std::error_code error;
    std::filesystem::remove(output_, error);
}

bool CPeerProcess::Ended(int* code) {
    // A child can be reaped only once, so its code is kept for later calls; waitpid with -1 would
    // take whichever child had ended. Death by a signal is reported as -1.
    if (pid_ >= 0) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (code) *code = exitCode_;
    return true;
}

int CPeerProcess::Wait(int seconds) {
    int code = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Ended is asked before the clock, so even Wait(0) returns the real code of a child that has
    // already finished.
    while (!Ended(&code)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return code;
}

void CPeerProcess::Freeze() {
    // kill with -1 would signal every process this one may reach.
    if (pid_ >= 0) ::kill(pid_, SIGSTOP);
}

void CPeerProcess::Thaw() {
    if (pid_ >= 0) ::kill(pid_, SIGCONT);
}

bool CStallDeadline::Alive(double mark) {
    const auto now = std::chrono::steady_clock::now();
    // The first call starts the clock even for mark 0, which equals the initial mark_. With a
    // bound of 60, a change at second 50 extends the wait to second 110.
    if (!marked_ || mark != mark_) {
        marked_ = true;
        mark_ = mark;
        since_ = now;
    }
    return now - since_ < seconds_;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Empty lines are kept and an unfinished last line counts, but a closing newline adds no empty
    // line.
    for (size_t k; (k = text.find('\n', start)) != std::string::npos; start = k + 1)
        lines.push_back(text.substr(start, k - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> CPeerProcess::OutputLines() const {
    std::ifstream in(output_, std::ios::binary);
    return SplitLines({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

std::string PeerSetting(const char* key) {
    const char* value = std::getenv((std::string("DELVANIX_PEER_") + key).c_str());
    return value ? value : "";
}

int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, which asks the kernel to pick one; getsockname then reads it
    // back.
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

std::vector<std::string> InputTrace(const std::vector<std::string>& lines) {
    std::vector<std::string> trace;
    for (const std::string& line : lines)
        if (line.rfind("frame ", 0) == 0 ||
            (line.size() > 4 && line[0] == 'f' && line[3] == ' ' && line[4] == 'P'))
            trace.push_back(line);
    return trace;
}

}  // namespace game_test
