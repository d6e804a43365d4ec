// The netplay tests' second peer: this test program started again in its peer mode (one
// disabled test, run by name) as a child process, its output gathered in a file.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace game_test {

class CPeerProcess {
public:
    // Starts the peer with these settings (DELVANIX_PEER_<key> in its environment).
    explicit CPeerProcess(const std::map<std::string, std::string>& settings);
    ~CPeerProcess();
    // True once the peer has ended (its exit code in *code, however often it is asked).
    bool Ended(int* code);
    // Waits for the end, killing the peer after `seconds`; its exit code, or -1.
    int Wait(int seconds);
    // Ends the peer at once, as a crash would: no goodbye reaches its connections.
    void Kill() { Wait(0); }
    // Stops the peer where it is, its connections open, as a hung machine; and lets it go on.
    void Freeze();
    void Thaw();
    std::vector<std::string> OutputLines() const;

private:
    int pid_ = -1;
    int exitCode_ = -1;
    std::string output_;
};

// The bound of a wait on another process: it runs out only after `seconds` in which the
// watched mark (a frame number, a connection count) did not change, so a slow, busy machine
// gets as long as the exchange needs while a stalled one still ends the wait.
class CStallDeadline {
public:
    explicit CStallDeadline(int seconds) : seconds_(seconds) {}
    // Notes the mark; false once it has stood still for the whole bound.
    bool Alive(double mark);

private:
    std::chrono::seconds seconds_;
    double mark_ = 0;
    bool marked_ = false;
    std::chrono::steady_clock::time_point since_{};
};

// The peer mode's setting, or "" outside it.
std::string PeerSetting(const char* key);
// A TCP port of 127.0.0.1 that nothing listens on now.
int FreePort();
// The lines that describe the inputs of each lockstep frame ("frame ..." and the slots').
std::vector<std::string> InputTrace(const std::vector<std::string>& lines);
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace game_test
