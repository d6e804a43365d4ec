// Asynchronous saves and loads: single requests under "default/", groups, copies taken at
// the request, statuses of missing files, and the group misuses that end the game.
#include "engine/async/async_engine_events.h"
#include "engine/base/runner_hooks.h"
#include "tests/buffer/buffer_fixture.h"

namespace {

// Queues saves and loads through the buffer builtins, runs them with BufferAsync_ProcessAll and
// checks what reaches the deliver hook, the save area and the buffers. The builtins only queue:
// files and results appear when the stage runs, so tests look on both sides of that call. The
// fixture's hook appends each result to delivered_, whose order and length show which requests
// were reported and that a group reports once, under a single id.
struct Delivered {
    int32_t id, status, error;
};

class BufferAsyncTest : public BufferTest {
protected:
    void SetUp() override {
        BufferTest::SetUp();
        SBufferAsyncHooks hooks;
        // The hook captures this, so it must not outlive the fixture. BufferTest::TearDown clears
        // it; a TearDown added to this class would have to call that one.
        hooks.deliver = [this](int32_t id, int32_t status, int32_t error) {
            delivered_.push_back({id, status, error});
        };
        BufferAsync_SetHooks(std::move(hooks));
    }
    // Copies the bytes straight into the buffer's storage, past the typed writes. The id is
    // returned as a double because the builtins take it as a real.
    double NewBuffer(const std::vector<uint8_t>& bytes, int32_t kind = eBufferKind_Fixed) {
        const int32_t id = Buffer_Create(static_cast<int32_t>(bytes.size()), kind, 1);
        std::copy(bytes.begin(), bytes.end(), Buffer_Get(id)->GetData());
        return id;
    }
    std::vector<Delivered> delivered_;
    // Owns the argument values until the fixture is destroyed; the calls get only pointers into
    // it.
    Args a_;
};

TEST_F(BufferAsyncTest, SingleSavesAreRequestsOfTheirOwnUnderDefault) {
    const double b = NewBuffer({1, 2, 3, 4});
    const double first =
        CallReal("buffer_save_async", {a_.Real(b), a_.Text("one.bin"), a_.Real(0), a_.Real(4)});
    // Changes the second byte between the two requests. one.bin must still hold 2 there, while
    // two.bin, requested afterwards with offset 1 and size 2, gets {99, 3}.
    Buffer_Get(0)->GetData()[1] = 99;  // after the request: not in the file
    const double second =
        CallReal("buffer_save_async", {a_.Real(b), a_.Text("two.bin"), a_.Real(1), a_.Real(2)});
    EXPECT_NE(first, second);
    EXPECT_TRUE(ReadSaved("default/one.bin").empty());  // nothing before the stage
    BufferAsync_ProcessAll();
    // Single requests are reported one by one, in the order they were made.
    ASSERT_EQ(delivered_.size(), 2u);
    EXPECT_EQ(delivered_[0].id, first);
    EXPECT_EQ(delivered_[1].id, second);
    EXPECT_EQ(delivered_[0].status, 1);
    EXPECT_EQ(delivered_[1].error, 0);
    EXPECT_EQ(ReadSaved("default/one.bin"), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(ReadSaved("default/two.bin"), (std::vector<uint8_t>{99, 3}));
    EXPECT_EQ(BufferAsync_PendingCount(), 0);
}

TEST_F(BufferAsyncTest, ClosingTheBinaryFilesDropsWaitingRequestsUndelivered) {
    SRunnerHooks hooks;
    int closed = 0;
    // Set before Async_InstallRunnerHooks, which has to keep it: closed reaching 1 shows that the
    // earlier hook still runs when the waiting requests are dropped.
    hooks.closeBinaryFiles = [&closed] { ++closed; };
    Async_InstallRunnerHooks(hooks);
    const double b = NewBuffer({5, 6});
    CallReal("buffer_save_async", {a_.Real(b), a_.Text("late.bin"), a_.Real(0), a_.Real(2)});
    CallReal("buffer_load_async", {a_.Real(b), a_.Text("late.bin"), a_.Real(0), a_.Real(2)});
    ASSERT_EQ(BufferAsync_PendingCount(), 2);
    hooks.closeBinaryFiles();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(BufferAsync_PendingCount(), 0);
    // Running the stage now shows that the requests are really gone and not merely left out of the
    // count.
    BufferAsync_ProcessAll();
    EXPECT_TRUE(delivered_.empty());
    EXPECT_TRUE(ReadSaved("default/late.bin").empty());
    // The load no longer holds the buffer in use.
    CallReal("buffer_delete", {a_.Real(b)});
    EXPECT_EQ(Buffer_Get(int32_t(b)), nullptr);
}

TEST_F(BufferAsyncTest, AGroupLoadsEveryFileItCanAndReportsTheMissingOne) {
    WriteSaved("slot/present.bin", {7, 8, 9});
    const double fixed = NewBuffer({0});
    const double other = NewBuffer({0});
    // Names in the group are taken inside its folder, so present.bin below is slot/present.bin.
    CallReal("buffer_async_group_begin", {a_.Text("slot")});
    // Inside an open group a request answers -1; the id comes from buffer_async_group_end. Size -1
    // takes the whole file, so three bytes land at offset 1 of a one-byte buffer and make it four
    // long.
    EXPECT_EQ(CallReal("buffer_load_async",
                       {a_.Real(fixed), a_.Text("present.bin"), a_.Real(1), a_.Real(-1)}),
              -1);
    CallReal("buffer_load_async",
             {a_.Real(other), a_.Text("missing.bin"), a_.Real(0), a_.Real(-1)});
    // Pending loads keep their buffers.
    CallReal("buffer_delete", {a_.Real(fixed)});
    EXPECT_NE(TakeError().find("Cannot delete buffer, it's in use"), std::string::npos);
    const double id = CallReal("buffer_async_group_end", {});
    EXPECT_GE(id, 0);
    BufferAsync_ProcessAll();
    ASSERT_EQ(delivered_.size(), 1u);
    EXPECT_EQ(delivered_[0].id, id);
    // One missing file turns the status of the whole group to 0, although the other file was
    // loaded.
    EXPECT_EQ(delivered_[0].status, 0);
    // Loads grow even a fixed buffer.
    EXPECT_EQ(Bytes(*Buffer_Get(static_cast<int32_t>(fixed))), (std::vector<uint8_t>{0, 7, 8, 9}));
    EXPECT_EQ(Buffer_Get(static_cast<int32_t>(fixed))->InUse(), 0);
}

TEST_F(BufferAsyncTest, AGroupOfSavesWritesIntoItsFolder) {
    const double b = NewBuffer({5, 6});
    CallReal("buffer_async_group_begin", {a_.Text("group")});
    // Both saves take one byte of the same buffer, so a mixed-up offset or name would show: 5
    // belongs in a.bin and 6 in b.bin.
    CallReal("buffer_save_async", {a_.Real(b), a_.Text("a.bin"), a_.Real(0), a_.Real(1)});
    CallReal("buffer_save_async", {a_.Real(b), a_.Text("b.bin"), a_.Real(1), a_.Real(1)});
    CallReal("buffer_async_group_end", {});
    BufferAsync_ProcessAll();
    ASSERT_EQ(delivered_.size(), 1u);
    EXPECT_EQ(delivered_[0].status, 1);
    EXPECT_EQ(ReadSaved("group/a.bin"), (std::vector<uint8_t>{5}));
    EXPECT_EQ(ReadSaved("group/b.bin"), (std::vector<uint8_t>{6}));
}

TEST_F(BufferAsyncTest, GroupMisusesAreFatal) {
    const double b = NewBuffer({1});
    // The calls below have to return for the test to go on, so errors are suppressed and read from
    // errorFlag.
    CodeErrorState.suppressed = true;
    const auto fatal = [](const std::function<void()>& call) {
        // Cleared before each call, so the answer covers that call alone.
        CodeErrorState.errorFlag = false;
        call();
        return CodeErrorState.errorFlag;
    };
    // The checks share one group state, so their order counts. The group "g" outlives the refused
    // begin and the refused empty end, since the save after them joins it and the last end is
    // accepted.
    EXPECT_TRUE(fatal([&] { CallReal("buffer_async_group_end", {}); }));
    CallReal("buffer_async_group_begin", {a_.Text("g")});
    EXPECT_TRUE(fatal([&] { CallReal("buffer_async_group_begin", {a_.Text("h")}); }));
    EXPECT_TRUE(fatal([&] { CallReal("buffer_async_group_end", {}); }));  // nothing in it
    CallReal("buffer_save_async", {a_.Real(b), a_.Text("s.bin"), a_.Real(0), a_.Real(1)});
    EXPECT_TRUE(fatal([&] {
        CallReal("buffer_load_async", {a_.Real(b), a_.Text("s.bin"), a_.Real(0), a_.Real(1)});
    }));
    EXPECT_FALSE(fatal([&] { CallReal("buffer_async_group_end", {}); }));
    BufferAsync_ProcessAll();
    // Only the group that closed without an error is reported; the refused calls add no result.
    EXPECT_EQ(delivered_.size(), 1u);
}

TEST_F(BufferAsyncTest, GroupOptions) {
    const struct {
        const char* name;
        double answer;
    } cases[] = {
        {"subtitle", 1}, {"showdialog", 1}, {"temprloc", 0}, {"saveslotsize", 0}, {"Subtitle", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CallReal("buffer_async_group_option", {a_.Text(c.name), a_.Text("/tmp")}),
                  c.answer)
            << c.name;
    // temprloc and saveslotsize answer 0 as well, so the refusal of Subtitle shows in the log and
    // not in the number. The capital S is what makes it unknown.
    EXPECT_NE(TakeLog().find("unknown option Subtitle passed to F_BUFFER_Async_Group_Option"),
              std::string::npos);
}

}  // namespace
