// The system clock over std::chrono::steady_clock.
#include "engine/host/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace host {
namespace {

class SteadyClock : public Clock {
public:
    int64_t NowMicroseconds() override {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void SleepMicroseconds(int64_t microseconds) override {
        if (microseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }
    // A short nap rather than a yield: a wait that polls the clock would otherwise keep the core
    // busy, and 100 µs keeps its end well inside a millisecond.
    void Spin() override { std::this_thread::sleep_for(std::chrono::microseconds(100)); }
    // The turns of a wait's polled last millisecond nap half a millisecond, or to its end: two
    // reads of the window's messages in it, where a 100 µs turn woke the program ten times a
    // frame and took a core's hundredth or two more in the menu and the levels.
    void SpinFor(int64_t microseconds) override {
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::clamp<int64_t>(microseconds, 1, 500)));
    }
};

Clock* g_active = nullptr;

}  // namespace

Clock& SystemClock() {
    static SteadyClock clock;
    return clock;
}

Clock& ActiveClock() {
    return g_active ? *g_active : SystemClock();
}

Clock* SetActiveClock(Clock* clock) {
    Clock* previous = g_active;
    g_active = clock;
    return previous;
}

}  // namespace host
