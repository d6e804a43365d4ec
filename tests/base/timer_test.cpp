// The timer's sleep-then-spin wait on the fake clock.
#include "engine/base/timer.h"

#include <gtest/gtest.h>

#include "engine/host/clock.h"

namespace {

class TimerWait : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = host::SetActiveClock(&clock);
        Timer_Init();
    }
    void TearDown() override { host::SetActiveClock(previous_); }
    host::FakeClock clock{5'000'000};

private:
    host::Clock* previous_ = nullptr;
};

TEST_F(TimerWait, SleepsAllButTheLastMillisecondThenSpins) {
    struct Case {
        int64_t wait;
        int64_t lasts;
        int64_t slept;
    };
    const Case cases[] = {
        {0, 0, 0},
        {-5, 0, 0},
        {1'999, 1'999, 0},  // under 2 ms: all polling
        {2'000, 2'000, 1'000},
        {33'333, 33'333, 32'000},
        {5'000'000, 3'000'000, 2'999'000},  // cut to 3 s
    };
    for (const Case& c : cases) {
        const int64_t start = Timer_GetMicroseconds();
        const int64_t sleptBefore = clock.SleptMicroseconds();
        Timer_Sleep(c.wait);
        EXPECT_EQ(Timer_GetMicroseconds() - start, c.lasts) << c.wait;
        EXPECT_EQ(clock.SleptMicroseconds() - sleptBefore, c.slept) << c.wait;
    }
}

TEST_F(TimerWait, CountsFromInitAndStopsWhenTheClockGoesBack) {
    EXPECT_EQ(Timer_GetMicroseconds(), 0);
    clock.Advance(1'234);
    EXPECT_EQ(Timer_GetMicroseconds(), 1'234);

    // A clock that jumps back during the spin ends the wait.
    class BackwardsClock : public host::FakeClock {
    public:
        using FakeClock::FakeClock;
        void Spin() override { Set(0); }
    } backwards(10'000);
    host::SetActiveClock(&backwards);
    Timer_Init();
    Timer_Sleep(1'500);
    EXPECT_LT(Timer_GetMicroseconds(), 0);
    host::SetActiveClock(&clock);
}

TEST(SystemClock, MovesForwardAndSleeps) {
    host::Clock& clock = host::SystemClock();
    const int64_t start = clock.NowMicroseconds();
    clock.SleepMicroseconds(2'000);
    EXPECT_GE(clock.NowMicroseconds() - start, 2'000);
}

}  // namespace
