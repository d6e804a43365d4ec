// The timer's sleep-then-spin wait on the fake clock.
#include "engine/base/timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/message_pump.h"
#include "engine/host/clock.h"
#include "engine/host/window.h"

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
        void SpinFor(int64_t) override { Spin(); }
    } backwards(10'000);
    host::SetActiveClock(&backwards);
    Timer_Init();
    Timer_Sleep(1'500);
    EXPECT_LT(Timer_GetMicroseconds(), 0);
    host::SetActiveClock(&clock);
}

// Messages still arrive during the polling part of a wait, but a millisecond apart, not at
// every turn. The clock posts a message at each turn; the times they are read at are the pumps.
TEST_F(TimerWait, PumpsMessagesOnceAMillisecondWhilePolling) {
    class PostingClock : public host::FakeClock {
    public:
        using FakeClock::FakeClock;
        void Spin() override {
            FakeClock::Spin();
            host::Event e;
            e.kind = host::EventKind::kKeyDown;
            host::PostEvent(e);
        }
        void SpinFor(int64_t) override { Spin(); }  // turn by turn, each turn seen
    } posting(0, 100);
    host::SetActiveClock(&posting);
    Timer_Init();
    std::vector<int64_t> readAt;
    host::EventHandler previous = host::SetEventHandler(
        [&](const host::Event&) { readAt.push_back(Timer_GetMicroseconds()); });
    host::Event first;
    first.kind = host::EventKind::kKeyDown;
    host::PostEvent(first);
    Timer_Sleep(2'500);  // 1 ms slept, then 1.5 ms of 100 µs turns
    std::vector<int64_t> pumps = readAt;
    pumps.erase(std::unique(pumps.begin(), pumps.end()), pumps.end());
    EXPECT_EQ(pumps, (std::vector<int64_t>{1'000, 2'000}));
    EXPECT_EQ(readAt.size(), 11u);  // the first message, then the ten turns' of the millisecond
    ProcessMessages();              // the turns' messages not yet read
    host::SetEventHandler(std::move(previous));
    host::SetActiveClock(&clock);
}

TEST(SystemClock, MovesForwardAndSleeps) {
    host::Clock& clock = host::SystemClock();
    const int64_t start = clock.NowMicroseconds();
    clock.SleepMicroseconds(2'000);
    EXPECT_GE(clock.NowMicroseconds() - start, 2'000);
}

}  // namespace
