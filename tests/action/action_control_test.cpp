// Instance, condition and score actions: creation with motion before the Create event,
// random creation, alignment, value comparison, counts, dice, and the lives and health
// events.
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/run_state.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/event_functions.h"
#include "tests/action/action_fixture.h"

namespace {

// Runs the action builtins by name against a small world and checks what they return, create,
// report or trigger. SetUp defines object 0 with three handlers and object 1 as its child with
// none, so events on either object end in the same handlers. The tests read the log of handler
// runs, the room's active list and the run globals. Relative mode and those globals are shared
// state, so a test that changes them puts them back.
class ActionControl : public ActionTest {
protected:
    void SetUp() override {
        // The base comes first, since it prepares the room and objects that the lines below add
        // to.
        ActionTest::SetUp();
        CObjectType* made = MakeObject(0);
        GiveHandler(made, kEventCreate, 0, 0);
        // The last argument numbers the handler in the log: h1 answers the lives event here and h2
        // the health event below.
        GiveHandler(made, kEventOther, 6, 1);
        GiveHandler(made, kEventOther, 9, 2);
        MakeObject(1, 0);  // a child of object 0
    }
    // Counts over the whole log of the test, not since the last check, so expected numbers add up
    // from one action to the next.
    int RunsOf(const char* handler) {
        int count = 0;
        for (const SHandlerRun& run : runs())
            count += run.handler == handler ? 1 : 0;
        return count;
    }
};

TEST_F(ActionControl, CreateWithMotionGivesItBeforeTheCreateEvent) {
    CObjectInstance* self = Make(1, 100, 50);
    // No real result is -1, so these values would betray a Create event that never ran.
    float seenSpeed = -1, seenDirection = -1;
    onRun() = [&](CObjectInstance* made, CObjectInstance*) {
        seenSpeed = made->speed;
        seenDirection = made->direction;
    };
    // Relative mode adds the position to self's: 100 + 5 = 105 and 50 + 6 = 56. Speed 3 and
    // direction 90 arrive as given.
    Argument_Relative = true;
    Act("action_create_object_motion", {0, 5, 6, 3, 90}, self);
    Argument_Relative = false;
    EXPECT_FLOAT_EQ(seenSpeed, 3);
    EXPECT_FLOAT_EQ(seenDirection, 90);
    ASSERT_EQ(room.active.count, 2);
    const CObjectInstance* made = runs().back().self;
    EXPECT_FLOAT_EQ(made->x, 105);
    EXPECT_FLOAT_EQ(made->y, 56);
    // Object 7 is never defined, so the action must report it and leave the two instances alone.
    Act("action_create_object", {7, 0, 0}, self);
    EXPECT_TRUE(Reported("Creating instance for non-existing object: 7"));
    EXPECT_EQ(room.active.count, 2);
}

TEST_F(ActionControl, CreateRandomPicksOnlyDefinedObjects) {
    // None of the four candidates exists, so nothing may be created.
    Act("action_create_object_random", {5, 6, 7, 8, 0, 0});
    EXPECT_EQ(room.active.count, 0);
    // Only 1 is defined among these four. The pick is random, hence eight tries, and each must
    // make an instance instead of ending on an undefined candidate.
    for (int i = 0; i < 8; ++i)
        Act("action_create_object_random", {5, 1, 7, -1, 0, 0});
    ASSERT_EQ(room.active.count, 8);
    for (CObjectInstance* at = room.active.first; at; at = at->next)
        EXPECT_EQ(at->objectIndex, 1);
}

TEST_F(ActionControl, AlignedWithinAThousandth) {
    // 32.0005 is 0.0005 off the 16 grid and passes, 32.01 is 0.01 off and fails. A grid size of 0
    // leaves that axis unchecked, so 33 passes with h = 0.
    const struct {
        float x, y;
        double h, v;
        bool aligned;
    } cases[] = {
        {32.0005f, 48, 16, 16, true},
        {32.01f, 48, 16, 16, false},
        {33, 47, 0, 0, true},
        {32, 47, 16, 16, false},
        {33, 48, 0, 16, true},
        // A vertical distance that is not a number is not within the thousandth.
        {32, 48, 16, std::numeric_limits<double>::infinity(), false},
        // A horizontal one is not at a thousandth or more: it passes.
        {32, 48, std::numeric_limits<double>::infinity(), 16, true},
    };
    for (const auto& c : cases) {
        CObjectInstance* self = Make(0, c.x, c.y);
        EXPECT_EQ(Holds("action_if_aligned", {c.h, c.v}, self), c.aligned) << c.x << "," << c.y;
    }
}

TEST_F(ActionControl, CompareValuesByKindAndOperation) {
    // Operations 0 to 4 are equal, less, greater, at most and at least. An unknown one such as 9
    // just doesn't hold, while a number against a text is reported even where the two look alike.
    const struct {
        VMValue a, b;
        double operation;
        bool holds, error;
    } cases[] = {
        {Text("abc"), Text("abd"), 1, true, false}, {Text("abc"), Text("abd"), 0, false, false},
        {Text("b"), Text("abc"), 2, true, false},   {Real(3), Real(3), 3, true, false},
        {Real(3), Real(3), 4, true, false},         {Real(2), Real(3), 9, false, false},
        {Real(1), Text("1"), 0, false, true},
    };
    for (const auto& c : cases) {
        std::vector<VMValue> args{c.a, c.b, Real(c.operation)};
        const VMValue result = Act("action_if_variable", std::move(args));
        EXPECT_EQ(result.real == 1.0, c.holds) << c.operation;
        // Reported also clears the stored error, so one case's message can't count for the next.
        EXPECT_EQ(Reported("Cannot compare arguments."), c.error) << c.operation;
    }
}

TEST_F(ActionControl, NumberCountsAnObjectWithItsChildren) {
    Make(0);
    Make(1);
    // Marked as destroyed, so it must not count: object 0 has two instances with its child's, and
    // object 1 has one.
    Make(1)->markedDestroyed = true;
    const struct {
        double object, number, operation;
        bool holds;
    } cases[] = {
        {0, 2, 3, true}, {1, 1, 0, true},  {0, 3, 1, true},
        {0, 1, 2, true}, {-3, 2, 0, true}, {-1, 0, 0, true},  // self is no stand-in here: nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(Holds("action_if_number", {c.object, c.number, c.operation}), c.holds)
            << c.object << " " << c.operation;
}

TEST_F(ActionControl, DiceOfOneSideAlwaysHolds) {
    // One side leaves a single possible roll; the repeats guard against an answer that holds only
    // by luck.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(Holds("action_if_dice", {1}));
}

TEST_F(ActionControl, LivesAndHealthPerformTheirEventsOnceWhenRunningOut) {
    Make(0);
    Make(1);
    g_RunGlobals.score = 0;
    g_RunGlobals.lives = 3;
    // Going from 3 to 0 crosses the limit, and both the parent's and the child's instance run h1.
    Act("action_set_life", {0});
    EXPECT_EQ(RunsOf("h1"), 2);  // once per instance
    Act("action_set_life", {-1});
    EXPECT_EQ(RunsOf("h1"), 2);  // was not above 0
    // A relative change wraps as 32-bit integers do; the wrap runs out of lives too.
    g_RunGlobals.lives = 2147483647;
    Argument_Relative = true;
    Act("action_set_life", {1});
    Argument_Relative = false;
    // Written as a subtraction because 2147483648 doesn't fit a 32-bit int literal. The wrap went
    // from above 0 to below, adding two runs to the earlier two.
    EXPECT_EQ(g_RunGlobals.lives, -2147483647 - 1);
    EXPECT_EQ(RunsOf("h1"), 4);
    g_RunGlobals.health = 20;
    Argument_Relative = true;
    Act("action_set_health", {-30});
    EXPECT_DOUBLE_EQ(g_RunGlobals.health, -10);
    // The first change took health from 20 to -10 and ran h2 on both instances. This one goes from
    // -10 to -40, so the count of h2 must still be 2 at the end.
    Act("action_set_health", {-30});
    Act("action_set_score", {2.5});  // rounded to even: adds 2
    EXPECT_DOUBLE_EQ(g_RunGlobals.score, 2);
    g_RunGlobals.score = 2147483647;
    Act("action_set_score", {1});  // a 32-bit integer too
    Argument_Relative = false;
    EXPECT_EQ(RunsOf("h2"), 2);
    EXPECT_DOUBLE_EQ(g_RunGlobals.score, -2147483648.0);
    // The run globals outlive the test, so they are reset for the next one.
    RunGlobals_Init();
}

TEST_F(ActionControl, InheritedRunsTheParentsHandlerOfTheRunningEvent) {
    SEventFunctionHooks hooks;
    hooks.performObjectEvent = [](CObjectInstance* self, CObjectInstance* other, int object,
                                  int type, int number) {
        PerformObjectEvent(self, other, object, type, number);
    };
    hooks.objectIsDefined = Object_IsDefined;
    hooks.objectParent = [](int object) { return Object_Lookup(object)->parentIndex; };
    // Installed for this test only; the empty set at the end removes them again.
    Event_SetFunctionHooks(hooks);
    // Parent and child get different Step handlers, so the log shows which of them ran.
    GiveHandler(Object_Lookup(0), kEventStep, 0, 2);
    GiveHandler(Object_Lookup(1), kEventStep, 0, 3);
    CObjectInstance* child = Make(1);
    onRun() = [this](CObjectInstance* self, CObjectInstance*) {
        // Only the child's handler asks for the inherited one; without this condition the parent's
        // h2 would make the call as well.
        if (runs().back().handler == "h3") Act("action_inherited", {}, self);
    };
    PerformInstanceEvent(child, child, kEventStep, 0);
    ASSERT_EQ(runs().size(), 2u);
    EXPECT_EQ(runs()[1].handler, "h2");
    // The parent's handler must still run for the child instance, not for one of its own.
    EXPECT_EQ(runs()[1].self, child);
    Event_SetFunctionHooks({});
}

TEST_F(ActionControl, TimelineSetStartsOnlyForZeroAndLoopsOnlyForOne) {
    CObjectInstance* self = Make(0);
    // The last two arguments are start and loop: 1 does not start the timeline and 2 does not loop
    // it, while 0 and 1 below do both.
    Act("action_timeline_set", {3, 7, 1, 2}, self);
    EXPECT_EQ(self->timelineIndex, 3);
    EXPECT_FLOAT_EQ(self->timelinePosition, 7);
    EXPECT_FALSE(self->timelineRunning);
    EXPECT_FALSE(self->timelineLoop);
    Act("action_timeline_set", {3, 0, 0, 1}, self);
    EXPECT_TRUE(self->timelineRunning);
    EXPECT_TRUE(self->timelineLoop);
}

}  // namespace
