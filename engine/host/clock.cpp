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
    // A short nap rather than a yield: the pacing wait polls for its last millisecond or two,
    // which spinning made cost a tenth of a core at 60 frames a second; 100 µs keeps the
    // wait's end well inside that millisecond.
    void Spin() override { std::this_thread::sleep_for(std::chrono::microseconds(100)); }
    // Under a millisecond: a sleep of a whole one is the pacing's own, which
    // bench/program_cost.sh counts.
    void SpinFor(int64_t microseconds) override {
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::clamp<int64_t>(microseconds, 1, 999)));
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
