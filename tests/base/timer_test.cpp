// The timer's wait on the fake clock.
#include "engine/base/timer.h"

#include <gtest/gtest.h>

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

TEST_F(TimerWait, SleepsTheWholeWaitInOneNap) {
    struct Case {
        int64_t wait;
        int64_t slept;
    };
    const Case cases[] = {
        {0, 0}, {-5, 0}, {1'999, 1'999}, {33'333, 33'333}, {5'000'000, 3'000'000},  // cut to 3 s
    };
    for (const Case& c : cases) {
        const int64_t start = Timer_GetMicroseconds();
        const int64_t sleptBefore = clock.SleptMicroseconds();
        Timer_Sleep(c.wait);
        EXPECT_EQ(Timer_GetMicroseconds() - start, c.slept) << c.wait;
        EXPECT_EQ(clock.SleptMicroseconds() - sleptBefore, c.slept) << c.wait;
    }
    EXPECT_EQ(clock.Spins(), 0);  // no polling turns
}

TEST_F(TimerWait, CountsFromInit) {
    EXPECT_EQ(Timer_GetMicroseconds(), 0);
    clock.Advance(1'234);
    EXPECT_EQ(Timer_GetMicroseconds(), 1'234);
}

// A wait reads the window's messages once, at its end: those that came before it and those
// that came while it slept, together. A wait of nothing reads none.
TEST_F(TimerWait, ReadsMessagesOnceAtTheEnd) {
    host::Event key;
    key.kind = host::EventKind::kKeyDown;
    class PostingClock : public host::FakeClock {
    public:
        explicit PostingClock(const host::Event& event) : event_(event) {}
        void SleepMicroseconds(int64_t microseconds) override {
            FakeClock::SleepMicroseconds(microseconds / 2);
            host::PostEvent(event_);
            FakeClock::SleepMicroseconds(microseconds - microseconds / 2);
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
    EXPECT_EQ(readAt, (std::vector<int64_t>{16'000, 16'000}));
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
