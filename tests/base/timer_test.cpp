// The timer's wait on the fake clock.
#include "engine/base/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/message_pump.h"
#include "engine/host/clock.h"
#include "engine/host/window.h"

namespace {

// A fake clock that polls a wait a microsecond a turn, where the plain fake ends it in one.
class TurnByTurnClock : public host::FakeClock {
public:
    using FakeClock::FakeClock;
    void SpinFor(int64_t) override { Spin(); }
};

class TimerWait : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = host::SetActiveClock(&clock);
        Timer_Init();
    }
    void TearDown() override { host::SetActiveClock(previous_); }
    TurnByTurnClock clock{5'000'000};

private:
    host::Clock* previous_ = nullptr;
};

// Whole milliseconds asleep, all but the last one, and the rest polled a turn at a time (the
// fake clock moves 1 µs a turn).
TEST_F(TimerWait, SleepsAllButTheLastMillisecondAndPollsTheRest) {
    struct Case {
        int64_t wait;
        int64_t slept;
        int64_t spent;
    };
    const Case cases[] = {
        {0, 0, 0},
        {-5, 0, 0},
        {1'999, 0, 1'999},  // under 2 ms: all of it polled
        {2'000, 1'000, 2'000},
        {33'333, 32'000, 33'333},
        {5'000'000, 2'999'000, 3'000'000},  // cut to 3 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        const int64_t start = Timer_GetMicroseconds();
        const int64_t sleptBefore = clock.SleptMicroseconds();
        const int64_t spinsBefore = clock.Spins();
        Timer_Sleep(c.wait);
        EXPECT_EQ(Timer_GetMicroseconds() - start, c.spent);
        EXPECT_EQ(clock.SleptMicroseconds() - sleptBefore, c.slept);
        EXPECT_EQ(clock.Spins() - spinsBefore, c.spent - c.slept);
    }
}

// A clock that goes back while the wait polls ends the wait there.
TEST_F(TimerWait, AClockGoingBackEndsTheWait) {
    class BackwardClock : public TurnByTurnClock {
    public:
        using TurnByTurnClock::TurnByTurnClock;
        void Spin() override {
            TurnByTurnClock::Spin();
            if (Spins() == 10) Advance(-500);
        }
    } backward{5'000'000};
    host::SetActiveClock(&backward);
    Timer_Init();
    Timer_Sleep(3'000);
    EXPECT_EQ(backward.Spins(), 10);
    EXPECT_EQ(Timer_GetMicroseconds(), 2'000 + 10 - 500);
    host::SetActiveClock(&clock);
}

TEST_F(TimerWait, CountsFromInit) {
    EXPECT_EQ(Timer_GetMicroseconds(), 0);
    clock.Advance(1'234);
    EXPECT_EQ(Timer_GetMicroseconds(), 1'234);
}

// The polled part of a wait reads the window's messages each turn: those that came before the
// wait and while it slept are read as the polling begins, a millisecond before the wait ends.
// A wait of nothing reads none.
TEST_F(TimerWait, ReadsTheMessagesWhilePollingTheLastMillisecond) {
    host::Event key;
    key.kind = host::EventKind::kKeyDown;
    class PostingClock : public TurnByTurnClock {
    public:
        explicit PostingClock(const host::Event& event) : event_(event) {}
        void SleepMicroseconds(int64_t microseconds) override {
            TurnByTurnClock::SleepMicroseconds(microseconds / 2);
            host::PostEvent(event_);
            TurnByTurnClock::SleepMicroseconds(microseconds - microseconds / 2);
        }

    private:
        host::Event event_;
    } posting(key);
    host::SetActiveClock(&posting);
    Timer_Init();
    std::vector<int64_t> readAt;
    host::EventHandler previous = host::SetEventHandler(
        [&](const host::Event&) { readAt.push_back(Timer_GetMicroseconds()); });
    host::PostEvent(key);
    Timer_Sleep(0);
    EXPECT_TRUE(readAt.empty());
    Timer_Sleep(16'000);
    EXPECT_EQ(readAt, (std::vector<int64_t>{15'000, 15'000}));
    EXPECT_EQ(Timer_GetMicroseconds(), 16'000);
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
