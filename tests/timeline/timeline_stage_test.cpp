// The timeline stage: which moments a step performs, in which order, forward, standing and
// backward, and how a looping timeline wraps.
#include <gtest/gtest.h>

#include "engine/base/runner_hooks.h"
#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_table.h"
#include "tests/object/object_fixture.h"

namespace {

// Runs the timeline stage on instances of object 0 and compares the moments it performs with
// expected lists. LoadTimeline fills the table with one timeline at index 0, a test sets the
// timeline fields of an instance, and Run calls HandleTimelines repeatedly, turning the handler
// runs recorded by the object fixture into one list of steps per stage. Positions carry over from
// one stage to the next, so a test can call Run again to continue where it stopped.
class TimelineStage : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        SRunnerHooks hooks;
        TimeLine_InstallRunnerHooks(hooks);
        MakeObject(0);
    }
    void TearDown() override {
        TimeLine_Shutdown();
        ObjectTest::TearDown();
    }
    // Timeline 0 with a recording handler at each step.
    static void LoadTimeline(const std::vector<int>& steps) {
        RecordList<STimelineRecord> records(1);
        records[0].present = true;
        records[0].record.name = "tl";
        for (int step : steps)
            records[0].record.moments.push_back({step, 0});
        TimeLine_Load(records);
    }
    // The moments each of `count` stages performed.
    static std::vector<std::vector<int>> Run(int count) {
        std::vector<std::vector<int>> performed;
        for (int k = 0; k < count; ++k) {
            // The record is emptied before each stage, so a stage that performs nothing yields an
            // empty list rather than the previous stage's steps.
            runs().clear();
            HandleTimelines();
            std::vector<int> steps;
            for (const SHandlerRun& run : runs()) {
                EXPECT_EQ(run.eventType, kEventTypeTimeline);
                EXPECT_EQ(run.eventObject, 0);
                steps.push_back(run.eventNumber);
            }
            performed.push_back(steps);
        }
        return performed;
    }
};

TEST_F(TimelineStage, MomentsRunInTheOrderOfTheDirection) {
    using R = std::vector<std::vector<int>>;
    struct SCase {
        const char* what;
        std::vector<int> steps;
        float position, speed;
        bool loop;
        R expected;
        float positionAfter;
    };
    // Each case runs one stage per inner list of expected. In the looping case the position goes
    // 0, 1, 2, then 3, which is past the last moment at 2, so it wraps to 0; the fourth stage
    // performs 0 again and leaves 1. With speed -3 from 5, the first stage performs 5, 4, 3 and
    // stops at 2, the second performs 2, 1 and ends at -1.
    const SCase cases[] = {
        {"speed 1 from 0", {0, 2}, 0, 1, false, R{{0}, {}, {2}, {}}, 4},
        {"looping wraps after the last moment", {0, 2}, 0, 1, true, R{{0}, {}, {2}, {0}}, 1},
        {"speed -1 from 3", {1, 2}, 3, -1, false, R{{}, {2}, {1}, {}}, -1},
        {"backward, several a step, descending",
         {1, 2, 3, 4, 5},
         5,
         -3,
         false,
         R{{5, 4, 3}, {2, 1}},
         -1},
        {"backward looping wraps below 0", {0, 2}, 2, -1, true, R{{2}, {}, {0}, {2}}, 1},
        {"forward, several a step, ascending", {0, 1, 2, 3}, 0, 3, false, R{{0, 1, 2}, {3}}, 6},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadTimeline(c.steps);
        CObjectInstance* instance = Make(0);
        instance->timelineIndex = 0;
        instance->timelineRunning = true;
        instance->timelinePosition = c.position;
        // Starting with both positions equal leaves no gap between them, so the first stage
        // performs only what the speed covers.
        instance->timelinePositionPrevious = c.position;
        instance->timelineSpeed = c.speed;
        instance->timelineLoop = c.loop;
        EXPECT_EQ(Run(static_cast<int>(c.expected.size())), c.expected);
        EXPECT_FLOAT_EQ(instance->timelinePosition, c.positionAfter);
        // Without this the instance would still be running in the next case and its moments would
        // mix into that case's lists.
        Room_ClearInstances(&room);
    }
}

TEST_F(TimelineStage, StandingStillRunsTheMomentsUpToThePositionAMomentMayMove) {
    LoadTimeline({0, 1, 2, 3});
    CObjectInstance* instance = Make(0);
    instance->timelineIndex = 0;
    instance->timelineRunning = true;
    instance->timelineSpeed = 0;
    instance->timelinePositionPrevious = 1;
    instance->timelinePosition = 3;
    // [previous, position): 1 and 2; then the previous position catches up.
    EXPECT_EQ(Run(2), (std::vector<std::vector<int>>{{1, 2}, {}}));

    // A moment that sets the position keeps it; one that deletes the timeline ends the walk.
    instance->timelineSpeed = 1;
    instance->timelinePosition = 0;
    onRun() = [](CObjectInstance* self, CObjectInstance*) {
        // Steps 1 and 2 are jumped over, not caught up: the next stage performs 3 alone.
        if (Event_CurrentNumber == 0) self->timelinePosition = 3;
        if (Event_CurrentNumber == 3) TimeLine_Delete(0);
    };
    EXPECT_EQ(Run(1), (std::vector<std::vector<int>>{{0}}));
    // The speed of 1 is not added to the position the handler set, which would give 4.
    EXPECT_FLOAT_EQ(instance->timelinePosition, 3);
    // The handler of step 3 deletes the timeline during the first of these stages, so the second
    // finds none and performs nothing.
    EXPECT_EQ(Run(2), (std::vector<std::vector<int>>{{3}, {}}));
}

TEST_F(TimelineStage, OnlyRunningInstancesWithAnExistingTimelineStep) {
    LoadTimeline({0});
    CObjectInstance* stopped = Make(0);
    stopped->timelineIndex = 0;
    CObjectInstance* missing = Make(0);
    // Only index 0 is loaded, so this instance is running but its timeline does not exist; the
    // other has a timeline but is never set running.
    missing->timelineIndex = 5;
    missing->timelineRunning = true;
    EXPECT_EQ(Run(1), (std::vector<std::vector<int>>{{}}));
    EXPECT_FLOAT_EQ(stopped->timelinePosition, 0);
    EXPECT_FLOAT_EQ(missing->timelinePosition, 0);
}

}  // namespace
