// Event dispatch: handlers found through parents, the current-event globals, the nesting
// limit, the room-change gate and timeline moments.
#include "engine/object/event_dispatch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/error_state.h"
#include "engine/base/exit_codes.h"
#include "engine/base/profile_markers.h"
#include "engine/variable/script_arguments.h"
#include "tests/object/object_fixture.h"

namespace {

// Adds nothing to ObjectTest but its own suite name. The tests share one pattern: MakeObject takes
// an index and an optional parent index, GiveHandler ties an event type and subtype of an object
// to a numbered handler, and runs() lists what ran, with the instances and current-event globals
// it saw.
class EventDispatch : public ObjectTest {};

TEST_F(EventDispatch, AChildWithoutAStepRunsItsParentsWithTheParentAsEventObject) {
    CObjectType* a = MakeObject(0);
    MakeObject(1, 0);
    GiveHandler(a, kEventStep, 0, 0);
    CObjectInstance* b = Make(1);
    // Values that differ from what the handler must see (object 0, number 0), so the checks after
    // the call prove a restore and not a lucky match.
    Event_CurrentObject = 9;
    Event_CurrentType = 8;
    Event_CurrentNumber = 64;

    EXPECT_EQ(PerformInstanceEvent(b, b, kEventStep, 0), 1);
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].handler, "h0");
    EXPECT_EQ(runs()[0].self, b);
    // Object 0 defines the handler, so its index is reported although the instance is of object 1.
    EXPECT_EQ(runs()[0].eventObject, 0);
    EXPECT_EQ(runs()[0].eventType, kEventStep);
    EXPECT_EQ(runs()[0].eventNumber, 0);
    // The surrounding event is back afterwards.
    EXPECT_EQ(Event_CurrentObject, 9);
    EXPECT_EQ(Event_CurrentType, 8);
    EXPECT_EQ(Event_CurrentNumber, 64);
    EXPECT_EQ(Event_NestingDepth(), 0);

    // No handler anywhere: nothing runs and nothing changes.
    EXPECT_EQ(PerformInstanceEvent(b, b, kEventDraw, 0), 0);
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_EQ(Event_CurrentObject, 9);
}

using TMarkers = std::vector<std::pair<int, int>>;
// The two marker hooks below capture nothing, so they record into this global. Each pass clears it
// first.
TMarkers g_handlerMarkers;

// A compiled handler runs as any code runs: the relative flag cleared for it and back after,
// the error flag cleared, and under its code's marker while a frame is measured.
TEST_F(EventDispatch, ACompiledHandlerRunsWithTheFlagsAndTheMarkerOfAnyCode) {
    GiveHandler(MakeObject(0), kEventStep, 0, 2);
    CObjectInstance* a = Make(0);
    // Both start as true, so the EXPECT_FALSE checks also fail if the handler never runs to
    // overwrite them.
    bool relativeInside = true, errorInside = true;
    TMarkers markersInside;
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        relativeInside = Argument_Relative;
        errorInside = CodeErrorState.errorFlag;
        markersInside = g_handlerMarkers;
    };
    // The hooks and the flag are process-wide. They are saved here and put back, or later tests
    // would call into these lambdas.
    const bool active = g_ProfilerActive;
    const auto begin = g_ProfileMarkerBegin;
    const auto end = g_ProfileMarkerEnd;
    g_ProfileMarkerBegin = [](int kind, int index) { g_handlerMarkers.emplace_back(kind, index); };
    g_ProfileMarkerEnd = [] { g_handlerMarkers.emplace_back(-1, -1); };
    for (const bool measured : {false, true}) {
        g_handlerMarkers.clear();
        g_ProfilerActive = measured;
        Argument_Relative = true;
        CodeErrorState.errorFlag = true;
        EXPECT_EQ(PerformInstanceEvent(a, a, kEventStep, 0), 1);
        // Restored right after the call, so only the event itself runs with measuring switched on.
        g_ProfilerActive = active;
        EXPECT_FALSE(relativeInside);
        EXPECT_FALSE(errorInside);
        EXPECT_TRUE(Argument_Relative);
        // The copy taken inside the handler holds just the opening marker, with 2 as the code
        // index given above. The closing pair {-1, -1} appears only once the handler has returned.
        const TMarkers none, opened{{kProfileCode, 2}}, closed{{kProfileCode, 2}, {-1, -1}};
        EXPECT_EQ(markersInside, measured ? opened : none);
        EXPECT_EQ(g_handlerMarkers, measured ? closed : none);
    }
    g_ProfileMarkerBegin = begin;
    g_ProfileMarkerEnd = end;
    // The last pass leaves the relative flag set, so both flags are cleared for the tests that
    // follow.
    Argument_Relative = false;
    CodeErrorState.errorFlag = false;
}

TEST_F(EventDispatch, TheParentWalkFindsTheNearestAncestorsHandler) {
    CObjectType* a = MakeObject(0);
    CObjectType* b = MakeObject(1, 0);
    CObjectType* c = MakeObject(2, 1);
    GiveHandler(a, kEventStep, 0, 0);
    GiveHandler(b, kEventStep, 0, 1);
    int defining = -1;
    // Object 2 has no handler of its own and its parent 1 has one, so the walk stops there. Object
    // 0 also has one but is not reached.
    EXPECT_EQ(Object_LookupEvent(2, kEventStep, 0, &defining), b->GetEvent(kEventStep, 0));
    EXPECT_EQ(defining, 1);
    // What the inherited call does from B's handler: start at B's parent.
    EXPECT_EQ(Object_LookupEvent(b->parentIndex, kEventStep, 0, &defining),
              a->GetEvent(kEventStep, 0));
    EXPECT_EQ(defining, 0);
    // Object 2 was given nothing, so a true result here shows that FindEvent searches the parents
    // too.
    EXPECT_TRUE(c->FindEvent(kEventStep, 0));
    EXPECT_TRUE(c->HasAncestor(0));
    EXPECT_FALSE(a->HasAncestor(2));

    // A missing parent ends the walk.
    CObjectType* orphan = MakeObject(5, 7);
    // Object 7 does not exist, so the parent index 7 resolves to a null pointer and the lookup
    // ends without a handler.
    EXPECT_EQ(orphan->parent, nullptr);
    EXPECT_EQ(Object_LookupEvent(5, kEventStep, 0, &defining), nullptr);
}

TEST_F(EventDispatch, ACollisionWithAParentFiresForItsChildrenUnlessTheChildHasItsOwn) {
    CObjectType* mover = MakeObject(0);
    MakeObject(1);     // P
    MakeObject(2, 1);  // C, a child of P
    GiveHandler(mover, kEventCollision, 1, 0);
    int defining = -1;
    // The subtype of a collision is the other object's index. Nothing is registered for 2, so the
    // search goes on to its parent 1 and finds that handler.
    EXPECT_EQ(Object_LookupEvent(0, kEventCollision, 2, &defining),
              mover->GetEvent(kEventCollision, 1));
    EXPECT_TRUE(mover->FindEvent(kEventCollision, 2));
    // Now both 1 and 2 have an entry on the mover, and the exact index wins over the ancestor's.
    GiveHandler(mover, kEventCollision, 2, 1);
    EXPECT_EQ(Object_LookupEvent(0, kEventCollision, 2, &defining),
              mover->GetEvent(kEventCollision, 2));
}

// Lookups are remembered: each asks again after a change that moves the answer, a handler
// given or emptied, a parent set or cleared, an object deleted and made again.
TEST_F(EventDispatch, ALookupFollowsEveryChangeMadeAfterIt) {
    CObjectType* a = MakeObject(0);
    CObjectType* b = MakeObject(1);
    MakeObject(2, 1);
    // Gives -1 as the defining object on a miss, so the comparisons do not depend on what the
    // lookup leaves in its out parameter.
    const auto found = [](int object, int type, int subtype) {
        int defining = -1;
        CEvent* event = Object_LookupEvent(object, type, subtype, &defining);
        return std::pair<CEvent*, int>{event, event ? defining : -1};
    };
    using Found = std::pair<CEvent*, int>;
    // The miss is asked for on purpose: a remembered "nothing found" must be dropped once object 1
    // gets a handler.
    EXPECT_EQ(found(2, kEventStep, 0), Found(nullptr, -1));
    GiveHandler(b, kEventStep, 0, 1);
    EXPECT_EQ(found(2, kEventStep, 0), Found(b->GetEvent(kEventStep, 0), 1));
    b->EventSlot(kEventStep, 0)->SetCode(nullptr, nullptr);  // no text: no handler
    EXPECT_EQ(found(2, kEventStep, 0), Found(nullptr, -1));
    GiveHandler(a, kEventStep, 0, 0);
    // Object 0 has a handler but is not yet an ancestor of 2. Setting it as parent of 1 makes the
    // chain 2, 1, 0 and the next lookup succeeds.
    EXPECT_EQ(found(2, kEventStep, 0), Found(nullptr, -1));
    ASSERT_EQ(Object_SetParent(1, 0), EObjectParentResult::kSet);
    EXPECT_EQ(found(2, kEventStep, 0), Found(a->GetEvent(kEventStep, 0), 0));
    ASSERT_EQ(Object_SetParent(2, -1), EObjectParentResult::kSet);
    EXPECT_EQ(found(2, kEventStep, 0), Found(nullptr, -1));
    ASSERT_EQ(Object_SetParent(2, 0), EObjectParentResult::kSet);
    EXPECT_EQ(found(2, kEventCollision, 1), Found(nullptr, -1));
    GiveHandler(a, kEventCollision, 0, 2);  // with an ancestor of object 1
    // Two walks meet here: object 2 inherits from 0, and the collision partner 1 also has 0 as its
    // parent, so the entry for subtype 0 answers.
    EXPECT_EQ(found(2, kEventCollision, 1), Found(a->GetEvent(kEventCollision, 0), 0));
    ASSERT_TRUE(Object_Delete(0));
    EXPECT_EQ(found(2, kEventStep, 0), Found(nullptr, -1));
    EXPECT_EQ(found(2, kEventCollision, 1), Found(nullptr, -1));
    // The index is reused by a new object, so an answer remembered for the deleted one must not
    // come back.
    CObjectType* again = MakeObject(0);
    GiveHandler(again, kEventStep, 0, 3);
    EXPECT_EQ(found(0, kEventStep, 0), Found(again->GetEvent(kEventStep, 0), 0));
}

TEST_F(EventDispatch, ThirtyTwoNestedEventsRunAndTheThirtyThirdIsRefused) {
    CObjectType* a = MakeObject(0);
    GiveHandler(a, kEventOther, 10, 0);
    int deepest = 0;
    // Each run starts the same event again from inside itself, so the depth read here climbs by
    // one per level until the call that would be number 33 is turned down.
    onRun() = [&](CObjectInstance* self, CObjectInstance*) {
        deepest = std::max(deepest, Event_NestingDepth());
        PerformInstanceEvent(self, self, kEventOther, 10);  // for ever, but for the limit
    };
    CObjectInstance* instance = Make(0);
    // With errors suppressed the refusal only sets the error flag and the calls unwind, leaving
    // the depth at 0. Without it the process exits, as the next test shows.
    CodeErrorState.suppressed = true;
    PerformInstanceEvent(instance, instance, kEventOther, 10);
    CodeErrorState.suppressed = false;
    EXPECT_EQ(runs().size(), 32u);
    EXPECT_EQ(deepest, 32);
    EXPECT_TRUE(CodeErrorState.errorFlag);
    EXPECT_EQ(Event_NestingDepth(), 0);
}

TEST_F(EventDispatch, TheThirtyThirdNestedEventReportsTheRecursionFailure) {
    CObjectType* a = MakeObject(0);
    GiveHandler(a, kEventOther, 10, 0);
    onRun() = [](CObjectInstance* self, CObjectInstance*) {
        PerformInstanceEvent(self, self, kEventOther, 10);
    };
    CObjectInstance* instance = Make(0);
    // The statement runs in a child process, so its exit does not end the test run. The message is
    // matched against stderr, which is why errors are sent there first.
    EXPECT_EXIT(
        {
            LogErrorsToStderr();
            PerformInstanceEvent(instance, instance, kEventOther, 10);
        },
        ::testing::ExitedWithCode(exit_code::kFatalScriptError),
        "PerformEvent recursion depth failure - check for infinite loops, check objects for "
        "parenting");
}

TEST_F(EventDispatch, APendingRoomChangeStopsEventsButAPersistentInstancesCreate) {
    CObjectType* a = MakeObject(0);
    CObjectType* keeper = MakeObject(1);
    keeper->flags |= kObjectFlagPersistent;
    for (CObjectType* object : {a, keeper}) {
        GiveHandler(object, kEventCreate, 0, 0);
        GiveHandler(object, kEventOther, 4, 1);
    }
    CObjectInstance* plain = Make(0);
    CObjectInstance* persistent = Make(1);
    // Set after both instances are made, since from here on the gate applies to each event
    // performed.
    g_GameLoop.pendingRoom = 3;

    PerformEventAll(kEventOther, 4);
    // Both objects have a handler for this event, so an empty list shows the gate at work. It also
    // shows that Make did not perform the create handlers.
    EXPECT_TRUE(runs().empty());
    EXPECT_EQ(PerformInstanceEvent(plain, plain, kEventCreate, 0), 0);
    EXPECT_EQ(PerformInstanceEvent(persistent, persistent, kEventOther, 4), 0);
    EXPECT_EQ(PerformInstanceEvent(persistent, persistent, kEventCreate, 0), 1);
    EXPECT_EQ(PerformObjectEvent(persistent, persistent, 1, kEventCreate, 0), 1);
    // The two runs are the persistent instance's creates, one through each entry point. The
    // refused calls added nothing.
    EXPECT_EQ(runs().size(), 2u);

    g_GameLoop.pendingRoom = kRoomNothingPending;
    runs().clear();
    PerformEventAll(kEventOther, 4);
    ASSERT_EQ(runs().size(), 2u);
    EXPECT_EQ(runs()[0].self, plain);
    EXPECT_EQ(runs()[0].other, plain);
    EXPECT_EQ(runs()[1].self, persistent);
}

TEST_F(EventDispatch, ARoomChangeRequestedByAnEventStopsTheRestOfPerformEventAll) {
    CObjectType* a = MakeObject(0);
    GiveHandler(a, kEventOther, 4, 0);
    Make(0);
    Make(0);
    // The first instance's handler asks for a room change, so the second one, which has the same
    // handler, is skipped: one run, not two.
    onRun() = [](CObjectInstance*, CObjectInstance*) { g_GameLoop.pendingRoom = 2; };
    PerformEventAll(kEventOther, 4);
    EXPECT_EQ(runs().size(), 1u);
}

TEST_F(EventDispatch, AnInvalidEventArgumentIsARunError) {
    CObjectType* a = MakeObject(0);
    CodeErrorState.suppressed = true;
    EXPECT_EQ(a->GetEvent(12, 0), nullptr);
    EXPECT_TRUE(CodeErrorState.errorFlag);
    // Cleared between the two cases, so the second check cannot pass on the flag left by the bad
    // type 12.
    CodeErrorState.errorFlag = false;
    EXPECT_EQ(a->GetEvent(3, -1), nullptr);
    EXPECT_TRUE(CodeErrorState.errorFlag);
    CodeErrorState.suppressed = false;
}

// A timeline source that knows a single moment: timeline 4, moment 0, at step 17. The event
// pointer is borrowed from an object and must be set before a moment is performed.
class OneMoment : public ITimelineMoments {
public:
    CEvent* event = nullptr;
    bool Moment(int32_t timeline, int32_t moment, STimelineMoment* out) override {
        if (timeline != 4 || moment != 0) return false;
        out->step = 17;
        out->event = event;
        return true;
    }
};

TEST_F(EventDispatch, ATimelineMomentRunsAsTypeTimelineWithItsStep) {
    CObjectType* a = MakeObject(0);
    // A step handler serves here only as code to run. The run is still reported with the
    // timeline's type and the moment's step, not as a step event.
    GiveHandler(a, kEventStep, 0, 2);
    OneMoment moments;
    moments.event = a->GetEvent(kEventStep, 0);
    // The source is a local variable, so the previous one is put back at the end, before this
    // pointer goes out of scope.
    ITimelineMoments* previous = TimeLine_SetMoments(&moments);
    CObjectInstance* instance = Make(0);
    Event_CurrentType = kEventStep;
    Event_CurrentNumber = 0;

    TimeLine_PerformMoment(instance, instance, 4, 0);
    TimeLine_PerformMoment(instance, instance, 4, 1);  // no such moment
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].eventObject, 4);
    EXPECT_EQ(runs()[0].eventType, 100000);
    EXPECT_EQ(runs()[0].eventNumber, 17);
    EXPECT_EQ(Event_CurrentType, kEventStep);
    EXPECT_EQ(Event_CurrentNumber, 0);

    // The room-change gate holds for timeline moments as well: the moment that ran before adds no
    // second run.
    g_GameLoop.pendingRoom = 1;
    TimeLine_PerformMoment(instance, instance, 4, 0);
    EXPECT_EQ(runs().size(), 1u);
    TimeLine_SetMoments(previous);
}

}  // namespace

namespace {

TEST_F(EventDispatch, AParentLoopThatSlippedInCannotHoldTheHandlerSearch) {
    MakeObject(0, 1);  // inserted directly: the refusal of Object_SetParent is bypassed
    MakeObject(1, 0);
    // Objects 0 and 1 are now each other's parent. Neither has a handler, so no early hit cuts the
    // searches below short, and they finish only if the walks are bounded.
    EXPECT_TRUE(Object_HasParentCycle(0));
    CObjectInstance* instance = Make(0);
    EXPECT_EQ(PerformInstanceEvent(instance, instance, kEventStep, 0), 0);
    // A collision search follows the parents of both the owner and the partner, and here each of
    // them lies on the loop.
    EXPECT_FALSE(Object_Lookup(0)->FindEvent(kEventCollision, 1));
    EXPECT_FALSE(Object_Lookup(0)->HasAncestor(5));
}

}  // namespace
