// The system clock over std::chrono::steady_clock.
#include "engine/host/clock.h"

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
