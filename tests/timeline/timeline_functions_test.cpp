// The timeline_ builtins over the timeline table: sorted moments, deletion that keeps every
// other index, and the errors of missing timelines.
#include "engine/timeline/timeline_functions.h"

#include <gtest/gtest.h>

#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_table.h"
#include "tests/path/builtin_test_support.h"

namespace {

// Calls the timeline builtins by name through the shared builtin harness and checks the results
// against the timeline table itself. The fixture hands the harness the group's registration
// function and sets the table up and shuts it down around each test, so indices start again at 0.
// Moments reads steps and scripts straight from the table, which shows order and replacement that
// the size and last step alone would hide.
class TimelineFunctions : public BuiltinTest {
protected:
    TimelineFunctions() : BuiltinTest(TimeLine_RegisterFunctions) {}
    void SetUp() override {
        TimeLine_Init();
        BuiltinTest::SetUp();
    }
    void TearDown() override {
        BuiltinTest::TearDown();
        TimeLine_Shutdown();
    }
    // The steps and scripts of a timeline's moments, in order.
    static std::vector<std::pair<int, int>> Moments(int index) {
        std::vector<std::pair<int, int>> moments;
        const CTimeLine* timeline = TimeLine_Data(index);
        // When the table gives null for the index the loop never starts, so the result is empty,
        // just as for a timeline without moments.
        for (int i = 0; timeline && i < timeline->GetCount(); ++i)
            moments.emplace_back(timeline->GetTime(i), timeline->GetEvent(i)->script);
        return moments;
    }
};

TEST_F(TimelineFunctions, RegistersTheGroupInOrder) {
    EXPECT_EQ(BuiltinFunctionCount, 11);
    EXPECT_STREQ(BuiltinFunctions[0].name, "timeline_exists");
    EXPECT_STREQ(BuiltinFunctions[10].name, "timeline_moment_add_script");
    EXPECT_EQ(BuiltinFunctions[10].argCount, 3);
}

TEST_F(TimelineFunctions, ScriptMomentsStaySortedAndAStepIsNeverRepeated) {
    const double t = CallReal("timeline_add", {});
    EXPECT_EQ(t, 0);
    EXPECT_EQ(CallText("timeline_get_name", {Real(0)}), "__newtimeline0");
    EXPECT_EQ(CallReal("timeline_max_moment", {t}), 0);
    // The steps arrive as 30, 10, 20, so the ascending list below can only come from sorting, not
    // from the order of the calls.
    CallNone("timeline_moment_add_script", {t, 30, 3});
    CallNone("timeline_moment_add_script", {t, 10, 1});
    CallNone("timeline_moment_add_script", {t, 20, 2});
    using M = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Moments(0), (M{{10, 1}, {20, 2}, {30, 3}}));
    CallNone("timeline_moment_add_script", {t, 20.4, 7});  // the step rounds to 20
    EXPECT_EQ(Moments(0), (M{{10, 1}, {20, 7}, {30, 3}}));
    EXPECT_EQ(CallReal("timeline_size", {t}), 3);
    EXPECT_EQ(CallReal("timeline_max_moment", {t}), 30);

    CallNone("timeline_moment_add", {t, 5, 0});  // deprecated: adds nothing
    // No moment lies at step 25, so all three must stay; clearing needs the exact step, as with 20
    // below.
    CallNone("timeline_moment_clear", {t, 25});
    EXPECT_EQ(Moments(0).size(), 3u);
    CallNone("timeline_moment_clear", {t, 20});
    EXPECT_EQ(Moments(0), (M{{10, 1}, {30, 3}}));
    CallNone("timeline_clear", {t});
    EXPECT_EQ(CallReal("timeline_size", {t}), 0);
}

TEST_F(TimelineFunctions, DeletingLeavesTheSlotEmptyAndEveryOtherTimelineInPlace) {
    for (int k = 0; k < 3; ++k)
        CallReal("timeline_add", {});
    // Gives timeline 2 a moment, so that deleting 1 can be shown to leave its contents in place as
    // well as its name.
    CallNone("timeline_moment_add_script", {2, 5, 9});
    EXPECT_EQ(CallReal("timeline_delete", {1}), 1);
    EXPECT_EQ(CallReal("timeline_exists", {1}), 0);
    EXPECT_EQ(CallText("timeline_name", {Real(1)}), "<undefined>");
    EXPECT_EQ(CallText("timeline_name", {Real(2)}), "__newtimeline2");
    EXPECT_EQ(Moments(2), (std::vector<std::pair<int, int>>{{5, 9}}));
    EXPECT_EQ(TimeLine_Find("__newtimeline1"), -1);
    EXPECT_EQ(TimeLine_Find("__newtimeline2"), 2);
    EXPECT_EQ(CallReal("timeline_add", {}), 3);  // a new index, not the empty slot

    // Slot 1 stayed empty after the add, so deleting it again returns 0 and logs an error.
    EXPECT_EQ(CallReal("timeline_delete", {1}), 0);
    EXPECT_TRUE(LastErrorHas("Trying to delete non-existing timeline."));
}

TEST_F(TimelineFunctions, MissingTimelinesAnswerUndefinedOrNothing) {
    // This test adds no timeline, so index 0 is as missing as -1 and 4.
    for (double index : {-1.0, 0.0, 4.0}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(CallReal("timeline_exists", {index}), 0);
        EXPECT_EQ(CallText("timeline_get_name", {Real(index)}), "<undefined>");
        CallNone("timeline_size", {index});
        CallNone("timeline_max_moment", {index});
        CallNone("timeline_moment_add_script", {index, 1, 1});
    }
}

}  // namespace
