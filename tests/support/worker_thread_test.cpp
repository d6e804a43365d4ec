// Worker threads: start, stop request under the lock, exit; the recursive lock.
#include "engine/support/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

// Runs real threads through CWorkerThread and CNamedMutex. A worker function gets its own record,
// reads its data from Argument(), and its return value becomes the exit code, which the tests read
// after WaitForExit. Data handed to a thread lives on the test's stack, so each test waits for the
// thread before it returns.
uint32_t ReturnAtOnce(CWorkerThread*) {
    return 7;
}

// The usual worker loop: one pass, read the stop request under the lock, sleep.
uint32_t CountUntilStopped(CWorkerThread* worker) {
    auto* passes = static_cast<std::atomic<int>*>(worker->Argument());
    while (!worker->StopRequested()) {
        ++*passes;
        Thread_Sleep(1);
    }
    return 0;
}

TEST(WorkerThread, ReturnsAtOnce) {
    CWorkerThread worker;
    ASSERT_TRUE(worker.Start(ReturnAtOnce, nullptr));
    EXPECT_TRUE(worker.HasThread());
    worker.WaitForExit();
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(worker.ExitCode(), 7u);
}

// Once its function has returned, a record starts again, waited for or not.
TEST(WorkerThread, AFinishedRecordStartsAgain) {
    CWorkerThread worker;
    ASSERT_TRUE(worker.Start(ReturnAtOnce, nullptr));
    worker.WaitForExit();
    ASSERT_TRUE(worker.Start(ReturnAtOnce, nullptr)) << "after the wait";
    // Running() turns false without a wait, so the next Start meets a record whose thread has
    // ended but was not waited for.
    while (worker.Running())
        Thread_Sleep(1);
    EXPECT_TRUE(worker.Start(ReturnAtOnce, nullptr)) << "not waited for";
    worker.WaitForExit();
    EXPECT_EQ(worker.ExitCode(), 7u);
}

TEST(WorkerThread, FailedStartLeavesNoThread) {
    CWorkerThread worker;
    EXPECT_FALSE(worker.Start(nullptr, nullptr));
    EXPECT_FALSE(worker.HasThread());
    EXPECT_FALSE(worker.Running());
    EXPECT_NE(worker.LastError(), 0);
}

TEST(WorkerThread, StopsOnRequest) {
    std::atomic<int> passes{0};
    CWorkerThread worker;
    ASSERT_TRUE(worker.Start(CountUntilStopped, &passes));
    // Three passes prove the loop is under way, and it cannot end before RequestStop, so the
    // checks below do not race with the thread.
    while (passes.load() < 3)
        Thread_Sleep(1);
    EXPECT_TRUE(worker.Running());
    EXPECT_FALSE(worker.Start(ReturnAtOnce, nullptr)) << "one thread per record at a time";
    EXPECT_EQ(worker.Argument(), &passes);
    // Must come before the wait, or the loop would go on and the wait would not end.
    worker.RequestStop();
    worker.WaitForExit();
    EXPECT_FALSE(worker.Running());
}

TEST(NamedMutex, RecursiveHoldBlocksOthersUntilReleased) {
    CNamedMutex lock("OggMutex");
    ASSERT_TRUE(lock.Lock());
    ASSERT_TRUE(lock.Lock());
    std::atomic<bool> taken{false};
    CWorkerThread other;
    struct Shared {
        CNamedMutex* lock;
        std::atomic<bool>* taken;
    } shared{&lock, &taken};
    ASSERT_TRUE(other.Start(
        [](CWorkerThread* self) -> uint32_t {
            auto* s = static_cast<Shared*>(self->Argument());
            s->lock->Lock();
            *s->taken = true;
            s->lock->Unlock();
            return 0;
        },
        &shared));
    // Two locks need two unlocks: this one takes the hold from 2 to 1, so the other thread stays
    // blocked.
    lock.Unlock();
    Thread_Sleep(20);
    EXPECT_FALSE(taken.load()) << "still held once";
    // The last hold has to go before WaitForExit, since the other thread cannot exit until it gets
    // the lock.
    lock.Unlock();
    other.WaitForExit();
    EXPECT_TRUE(taken.load());
}

}  // namespace
