// The microsecond clock behind the runner's timer, with a fake for tests.
#pragma once

#include <cstdint>

namespace host {

class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds on a monotonic scale; only differences mean anything.
    virtual int64_t NowMicroseconds() = 0;
    // Gives up the processor for about this long.
    virtual void SleepMicroseconds(int64_t microseconds) = 0;
    // One turn of a polling wait: a fake clock moves on here, the real one naps briefly.
    virtual void Spin() = 0;
    // A turn of a wait that has this long left: the real clock naps briefly, no longer than
    // that; a fake one may move straight to the wait's end.
    virtual void SpinFor(int64_t microseconds) {
        (void)microseconds;
        Spin();
    }
};

// The steady clock of the machine.
Clock& SystemClock();

// The clock the runner reads: the system clock unless a test installed another.
Clock& ActiveClock();
// Installs a clock (null restores the system clock); returns the previous one.
Clock* SetActiveClock(Clock* clock);

// A clock that moves only when told to, when slept on, by one step per spin, or through a
// wait's turn in one go.
class FakeClock : public Clock {
public:
    explicit FakeClock(int64_t start = 0, int64_t spinStep = 1) : now_(start), spin_(spinStep) {}
    int64_t NowMicroseconds() override { return now_; }
    void SleepMicroseconds(int64_t microseconds) override {
        if (microseconds > 0) now_ += microseconds;
        slept_ += microseconds > 0 ? microseconds : 0;
    }
    void Spin() override {
        now_ += spin_;
        ++spins_;
    }
    // The wait's turn ends where the wait does, as the real clock's last nap ends it, without
    // the thousand turns (and reads of the window's messages) of its last millisecond a step
    // at a time. A fake that watches each turn overrides this to spin.
    void SpinFor(int64_t microseconds) override {
        now_ += microseconds > spin_ ? microseconds : spin_;
        ++spins_;
    }
    void Advance(int64_t microseconds) { now_ += microseconds; }
    void Set(int64_t now) { now_ = now; }
    int64_t SleptMicroseconds() const { return slept_; }
    int64_t Spins() const { return spins_; }

private:
    int64_t now_;
    int64_t spin_;
    int64_t slept_ = 0;
    int64_t spins_ = 0;
};

}  // namespace host
