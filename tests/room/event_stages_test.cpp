// The alarm and Other stages: countdown rules and the once-only Outside Room event.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/runner_hooks.h"
#include "engine/code/vm_array.h"
#include "engine/object/instance_presence.h"
#include "engine/object/object_hooks.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/room/event_lists.h"
#include "engine/room/instance_commands.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/run/active_lists.h"
#include "tests/object/object_fixture.h"

namespace {

class EventStages : public ObjectTest {
protected:
    void TearDown() override {
        ObjectLists_Free();
        ObjectTest::TearDown();
    }
    static std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (const SHandlerRun& run : runs())
            numbers.push_back(run.eventNumber);
        runs().clear();
        return numbers;
    }
    // The instances the runs since the last call met, in order.
    static std::vector<CObjectInstance*> Met() {
        std::vector<CObjectInstance*> met;
        for (const SHandlerRun& run : runs())
            met.push_back(run.other);
        runs().clear();
        return met;
    }

    static constexpr int kSight = 0, kBlock = 1, kSightSprite = 7, kBlockSprite = 8;
    static constexpr int kBlocks = 60;
    // Sights that collide with a long row of 16-pixel blocks, in list order; the list's order
    // is not their order along the row: block k stands at column (k * 13) % kBlocks.
    std::vector<CObjectInstance*> LayBlockRow() {
        return LayBlocks(kBlocks, [](int k) { return float((k * 13) % kBlocks) * 16; });
    }
    // The sight and block objects, and `count` blocks in list order, block k at column(k).
    template <class Column>
    std::vector<CObjectInstance*> LayBlocks(int count, Column&& column) {
        sprites.sprites[kSightSprite] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 1, false};
        sprites.sprites[kBlockSprite] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        GiveHandler(MakeObject(kSight), kEventCollision, kBlock, 0);
        MakeObject(kBlock);
        ObjectLists_Build();
        std::vector<CObjectInstance*> blocks;
        for (int k = 0; k < count; ++k) {
            blocks.push_back(Make(kBlock, column(k), 0));
            blocks.back()->SetSpriteIndex(kBlockSprite);
        }
        return blocks;
    }
};

TEST_F(EventStages, AnAlarmAtOneFiresAndOneAtZeroStopsWithoutFiring) {
    CObjectType* object = MakeObject(0);
    GiveHandler(object, kEventAlarm, 0, 0);
    GiveHandler(object, kEventAlarm, 1, 0);
    ObjectLists_Build();
    CObjectInstance* instance = Make(0);
    instance->SetAlarm(0, 1);
    instance->SetAlarm(1, 0);
    instance->SetAlarm(2, 5);  // no handler: it does not count down
    HandleAlarm();
    EXPECT_EQ(Numbers(), (std::vector<int>{0}));
    EXPECT_EQ(instance->GetAlarm(0), 0);
    EXPECT_EQ(instance->GetAlarm(1), -1);
    EXPECT_EQ(instance->GetAlarm(2), 5);
    HandleAlarm();
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(instance->GetAlarm(0), -1);
}

TEST_F(EventStages, OutsideRoomFiresOnceOnLeavingAndBoundaryEveryStep) {
    CObjectType* object = MakeObject(0);
    GiveHandler(object, kEventOther, 0, 0);
    GiveHandler(object, kEventOther, 1, 0);
    ObjectLists_Build();
    CRoomData running;
    running.width = 100;
    running.height = 100;
    SetCurrentRoom(&running);
    // Without a sprite the position is tested: x = width is still inside.
    CObjectInstance* instance = Room_AddInstance(&running.lists, 100, 50, 0);
    HandleOther();
    EXPECT_TRUE(Numbers().empty());
    instance->SetPosition(100.5f, 50);
    HandleOther();
    HandleOther();
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 1}));
    instance->SetPosition(50, 50);
    HandleOther();
    instance->SetPosition(-1, 50);
    HandleOther();
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 1}));
    SetCurrentRoom(nullptr);
    Room_SetCurrentInstanceLists(&room);
}

// The Outside Room handler runs before the flag is set: a save made in it keeps the flag clear.
TEST_F(EventStages, TheOutsideRoomHandlerRunsWithTheFlagStillClear) {
    GiveHandler(MakeObject(0), kEventOther, 0, 0);
    ObjectLists_Build();
    CRoomData running;
    running.width = running.height = 100;
    SetCurrentRoom(&running);
    CObjectInstance* instance = Room_AddInstance(&running.lists, -5, 50, 0);
    std::vector<bool> seen;
    onRun() = [&](CObjectInstance* self, CObjectInstance*) { seen.push_back(self->outsideRoom); };
    HandleOther();
    onRun() = nullptr;
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_TRUE(instance->outsideRoom);
    SetCurrentRoom(nullptr);
    Room_SetCurrentInstanceLists(&room);
}

// A meeting with a solid side: both go back before the events, and after them, when either is
// still solid, both move on by their speed and go back again if they still collide. Solid is
// asked again after the events.
TEST_F(EventStages, ASolidMeetingIsUndoneAroundTheEventsAsSolidStandsAfterThem) {
    struct SCase {
        const char* name;
        float previousX;  // the mover's position before this step's motion
        bool handlerClearsSolid;
        float duringEvent, after;
    };
    const SCase cases[] = {
        {"moves on clear of the block", -20, false, -20, -16},
        {"moves on into the block and back", 2, false, 2, 2},
        {"made not solid by its event: stays back", -20, true, -20, -20},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        sprites.sprites[7] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        GiveHandler(MakeObject(0), kEventCollision, 1, 0);
        MakeObject(1);
        ObjectLists_Build();
        CObjectInstance* mover = Make(0, 0, 0);
        CObjectInstance* block = Make(1, 8, 0);
        for (CObjectInstance* at : {mover, block})
            at->SetSpriteIndex(7);
        mover->solid = true;
        mover->hspeed = 4;
        mover->xprevious = c.previousX;
        block->xprevious = 8;
        std::vector<float> during;
        onRun() = [&](CObjectInstance* self, CObjectInstance*) {
            during.push_back(self->x);
            if (c.handlerClearsSolid) self->solid = false;
        };
        HandleCollision();
        onRun() = nullptr;
        EXPECT_EQ(during, (std::vector<float>{c.duringEvent}));
        EXPECT_EQ(mover->x, c.after);
        EXPECT_EQ(block->x, 8);
        Room_ClearInstances(&room);
        ObjectLists_Free();
        ResetObjectState();
        runs().clear();
    }
}

// The lists and the collision pairs, built from whole tables, against the handler search of
// each (type, subtype) one at a time, over a family with inherited and ancestor-rule cases.
TEST_F(EventStages, TheListsAndPairsAgreeWithTheHandlerSearch) {
    CObjectType* base = MakeObject(0);
    CObjectType* mid = MakeObject(1, 0);
    MakeObject(2, 1);
    CObjectType* other = MakeObject(3);
    CObjectType* leaf = MakeObject(5, 3);  // index 4 left empty
    GiveHandler(base, kEventStep, 2, 0);
    GiveHandler(mid, kEventKeyboard, 65, 1);
    GiveHandler(leaf, kEventAlarm, 11, 2);
    GiveHandler(other, kEventOther, 128, 3);
    GiveHandler(base, kEventCollision, 3, 0);   // 0, 1, 2 with 3 and its child 5
    GiveHandler(other, kEventCollision, 0, 1);  // the same pairs seen from 3 and 5
    GiveHandler(mid, kEventCollision, 1, 2);    // 1 and 2 with themselves and each other
    ObjectLists_Build();

    for (const auto& [type, highest] : std::vector<std::pair<int, int>>{
             {kEventAlarm, 12}, {kEventStep, 16}, {kEventKeyboard, 128}, {kEventOther, 128}}) {
        for (int subtype = 0; subtype <= highest; ++subtype) {
            std::vector<int> expected, listed;
            for (int index = 0; index < Object_Count(); ++index)
                if (Object_Lookup(index) && Object_Lookup(index)->FindEvent(type, subtype))
                    expected.push_back(index);
            for (int k = 0; k < ObjectLists_Count(type, subtype); ++k)
                listed.push_back(ObjectLists_Object(type, subtype, k));
            EXPECT_EQ(listed, expected) << "type " << type << " subtype " << subtype;
        }
    }
    std::vector<std::pair<int, int>> expected, pairs;
    for (int i = 0; i < Object_Count(); ++i) {
        for (int j = 0; Object_Lookup(i) && j < Object_Count(); ++j) {
            if (!Object_Lookup(i)->FindEvent(kEventCollision, j)) continue;
            const bool stored = std::any_of(expected.begin(), expected.end(), [&](auto pair) {
                return std::minmax(pair.first, pair.second) == std::minmax(i, j);
            });
            if (!stored) expected.emplace_back(i, j);
        }
    }
    for (int k = 0; k < CollisionPairs_Count(); ++k) {
        int first = 0, second = 0;
        CollisionPairs_Get(k, &first, &second);
        pairs.emplace_back(first, second);
    }
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(pairs.size(), 9u);  // (0,3) (0,5) (1,1) (1,2) (1,3) (1,5) (2,2) (2,3) (2,5)
}

// Pairs whose first object has no instance are passed over, a run of them at once; a meeting
// that makes an instance of a later pair's first object has that pair walked in the same stage.
TEST_F(EventStages, PairsWithoutAFirstInstancePassOverUntilAMeetingMakesOne) {
    constexpr int kLone = 0, kMaker = 1, kLate = 2, kBlockA = 3, kBlockB = 4, kSprite = 7;
    sprites.sprites[kSprite] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
    CObjectType* lone = MakeObject(kLone);  // never has an instance
    GiveHandler(lone, kEventCollision, kBlockA, 0);
    GiveHandler(lone, kEventCollision, kBlockB, 0);
    GiveHandler(MakeObject(kMaker), kEventCollision, kBlockA, 1);
    CObjectType* late = MakeObject(kLate);
    GiveHandler(late, kEventCollision, kBlockA, 2);
    GiveHandler(late, kEventCollision, kBlockB, 3);
    MakeObject(kBlockA);
    MakeObject(kBlockB);
    ObjectLists_Build();
    ASSERT_EQ(CollisionPairs_Count(), 5);  // (0,3) (0,4) (1,3) (2,3) (2,4)
    for (int object : {kMaker, kBlockA, kBlockB})
        Make(object, 0, 0)->SetSpriteIndex(kSprite);
    onRun() = [&](CObjectInstance* self, CObjectInstance*) {
        if (self->objectIndex == kMaker && late->instances.count == 0)
            Make(kLate, 0, 0)->SetSpriteIndex(kSprite);
    };
    HandleCollision();
    onRun() = nullptr;
    std::vector<std::pair<std::string, int>> met;
    for (const SHandlerRun& run : runs())
        met.emplace_back(run.handler, run.other->objectIndex);
    EXPECT_EQ(met, (std::vector<std::pair<std::string, int>>{
                       {"h1", kBlockA}, {"h2", kBlockA}, {"h3", kBlockB}}));
}

// Pairs whose second object has no instance are passed by; a meeting that makes an instance of
// a later pair's second object has that pair walked in the same stage, and the next stage meets
// it again.
TEST_F(EventStages, PairsWithoutASecondInstancePassOverUntilAMeetingMakesOne) {
    constexpr int kWalker = 0, kBlockA = 3, kGhost = 4, kSprite = 7;
    sprites.sprites[kSprite] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
    CObjectType* walker = MakeObject(kWalker);
    GiveHandler(walker, kEventCollision, kBlockA, 1);
    GiveHandler(walker, kEventCollision, kGhost, 2);
    MakeObject(kBlockA);
    CObjectType* ghost = MakeObject(kGhost);
    ObjectLists_Build();
    ASSERT_EQ(CollisionPairs_Count(), 2);  // (0,3) (0,4)
    for (int object : {kWalker, kBlockA})
        Make(object, 0, 0)->SetSpriteIndex(kSprite);
    const auto met = [&] {
        std::vector<std::pair<std::string, int>> seen;
        for (const SHandlerRun& run : runs())
            seen.emplace_back(run.handler, run.other->objectIndex);
        runs().clear();
        return seen;
    };
    using SMet = std::vector<std::pair<std::string, int>>;
    HandleCollision();
    EXPECT_EQ(met(), (SMet{{"h1", kBlockA}}));
    onRun() = [&](CObjectInstance* self, CObjectInstance* other) {
        if (self->objectIndex == kWalker && other->objectIndex == kBlockA &&
            ghost->instances.count == 0)
            Make(kGhost, 0, 0)->SetSpriteIndex(kSprite);
    };
    HandleCollision();
    EXPECT_EQ(met(), (SMet{{"h1", kBlockA}, {"h2", kGhost}}));
    HandleCollision();
    EXPECT_EQ(met(), (SMet{{"h1", kBlockA}, {"h2", kGhost}}));
    onRun() = nullptr;
}

// A handler that rebuilds the lists mid-stage (a new object that collides) leaves the stage
// on the pairs it began with; the next stage walks the new ones.
TEST_F(EventStages, PairsRebuiltByAHandlerServeFromTheNextStage) {
    constexpr int kFirst = 0, kLate = 2, kSprite = 7;
    sprites.sprites[kSprite] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
    GiveHandler(MakeObject(kFirst), kEventCollision, kBlock, 0);
    MakeObject(kBlock);
    ObjectLists_Build();
    for (int object : {kFirst, kBlock})
        Make(object, 0, 0)->SetSpriteIndex(kSprite);
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        if (Object_Lookup(kLate)) return;
        GiveHandler(MakeObject(kLate), kEventCollision, kBlock, 1);
        Make(kLate, 0, 0)->SetSpriteIndex(kSprite);
        ObjectLists_Build();
    };
    HandleCollision();
    EXPECT_EQ(Numbers(), (std::vector<int>{kBlock}));
    HandleCollision();
    EXPECT_EQ(Numbers(), (std::vector<int>{kBlock, kBlock}));
    onRun() = nullptr;
}

// A step handler that performs another list's event walks that list inside the stage's walk,
// and the stage goes on along its own list after it; a handler that rebuilds the lists leaves
// the stage on the list it began with (an object given a step handler then waits for the next
// stage, its instance though standing in the room all along).
TEST_F(EventStages, AStepWalkKeepsItsListThroughAWalkInsideItAndARebuild) {
    constexpr int kUserEvent = 10, kLate = 4;
    for (int object : {0, 1, 2})
        GiveHandler(MakeObject(object), kEventStep, 0, 0);
    GiveHandler(MakeObject(3), kEventOther, kUserEvent, 1);
    CObjectType* late = MakeObject(kLate);
    ObjectLists_Build();
    for (int object : {0, 1, 2, 3, kLate})
        Make(object);
    onRun() = [&](CObjectInstance* self, CObjectInstance*) {
        if (self->objectIndex != 0) return;
        ObjectLists_PerformListed(kEventOther, kUserEvent);
        if (!late->GetEvent(kEventStep, 0)) {
            GiveHandler(late, kEventStep, 0, 2);
            ObjectLists_Build();
        }
    };
    const auto ran = [&] {
        std::vector<std::pair<std::string, int>> seen;
        for (const SHandlerRun& run : runs())
            seen.emplace_back(run.handler, run.self->objectIndex);
        runs().clear();
        return seen;
    };
    using SRuns = std::vector<std::pair<std::string, int>>;
    HandleStep(0);
    EXPECT_EQ(ran(), (SRuns{{"h0", 0}, {"h1", 3}, {"h0", 1}, {"h0", 2}}));
    HandleStep(0);
    EXPECT_EQ(ran(), (SRuns{{"h0", 0}, {"h1", 3}, {"h0", 1}, {"h0", 2}, {"h2", kLate}}));
    onRun() = nullptr;
}

// A step walk runs the handler as the tables stand at each instance: the first instance of a
// child that takes its parent's handler gives the child one of its own, which the rest of the
// walk runs.
TEST_F(EventStages, AStepWalkRunsTheHandlerAsTheTablesStandAtEachInstance) {
    GiveHandler(MakeObject(0), kEventStep, 0, 0);
    CObjectType* child = MakeObject(1, 0);
    ObjectLists_Build();
    CObjectInstance* first = Make(1);
    CObjectInstance* second = Make(1);
    CObjectInstance* third = Make(1);
    onRun() = [&](CObjectInstance* self, CObjectInstance*) {
        if (self == first && !child->GetEvent(kEventStep, 0)) GiveHandler(child, kEventStep, 0, 1);
    };
    HandleStep(0);
    onRun() = nullptr;
    std::vector<std::pair<std::string, CObjectInstance*>> ran;
    for (const SHandlerRun& run : runs())
        ran.emplace_back(run.handler, run.self);
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, CObjectInstance*>>{
                       {"h0", first}, {"h1", second}, {"h1", third}}));
}

// A walk passes the listed objects without instances before its first instance in the list
// itself, and walks the rest from its own copy: a handler that rebuilds the lists there still
// leaves the stage on the list it began with, in the step and in the alarm stage.
TEST_F(EventStages, AWalkBegunPastObjectsWithoutInstancesKeepsItsListThroughARebuild) {
    struct SStage {
        const char* name;
        int type;
        int base;  // the stage's objects: base..base+4 listed, base+5 listed by the handler
        void (*run)();
    };
    const SStage stages[] = {{"step", kEventStep, 0, [] { HandleStep(0); }},
                             {"alarm", kEventAlarm, 10, [] { HandleAlarm(); }}};
    for (const SStage& stage : stages) {
        SCOPED_TRACE(stage.name);
        const int firstWithInstance = stage.base + 2, last = stage.base + 4;
        for (int object = stage.base; object <= last; ++object)
            GiveHandler(MakeObject(object), stage.type, 0, 0);
        CObjectType* late = MakeObject(last + 1);
        ObjectLists_Build();
        for (int object = firstWithInstance; object <= last + 1; ++object)
            Make(object)->SetAlarm(0, 1);
        onRun() = [&](CObjectInstance* self, CObjectInstance*) {
            if (self->objectIndex != firstWithInstance || late->GetEvent(stage.type, 0)) return;
            GiveHandler(late, stage.type, 0, 1);
            ObjectLists_Build();
        };
        stage.run();
        std::vector<int> ran;
        for (const SHandlerRun& run : runs())
            ran.push_back(run.self->objectIndex);
        runs().clear();
        onRun() = nullptr;
        EXPECT_EQ(ran, (std::vector<int>{firstWithInstance, firstWithInstance + 1, last}));
    }
}

// A walk that found an object without instances passes it by its mark after; an instance
// that joins it brings it back into the next walk, of its step and of its collisions.
TEST_F(EventStages, AnObjectAWalkFoundEmptyIsWalkedAgainOnceAnInstanceJoinsIt) {
    constexpr int kMover = 0, kSprite = 7;
    sprites.sprites[kSprite] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
    CObjectType* mover = MakeObject(kMover);
    GiveHandler(mover, kEventStep, 0, 0);
    GiveHandler(mover, kEventCollision, kBlock, 1);
    MakeObject(kBlock);
    ObjectLists_Build();
    Make(kBlock, 0, 0)->SetSpriteIndex(kSprite);
    HandleStep(0);
    HandleCollision();
    EXPECT_TRUE(runs().empty());
    EXPECT_FALSE(Object_MayHaveInstances(kMover));
    Make(kMover, 4, 4)->SetSpriteIndex(kSprite);
    HandleStep(0);
    HandleCollision();
    std::vector<std::string> ran;
    for (const SHandlerRun& run : runs())
        ran.push_back(run.handler);
    EXPECT_EQ(ran, (std::vector<std::string>{"h0", "h1"}));
}

// A sight among a long row of blocks meets the blocks its box overlaps, in the blocks' list
// order, and not the others; a block an earlier event moved meets the next sight in the same
// stage; a sight over no block meets none.
TEST_F(EventStages, CollisionsFollowTheListOrderAndMovesWithinTheStage) {
    const std::vector<CObjectInstance*> blocks = LayBlockRow();
    const auto blockAt = [&](int column) {
        return *std::find_if(blocks.begin(), blocks.end(),
                             [&](CObjectInstance* b) { return b->x == float(column) * 16; });
    };
    // Over columns 3 and 4 (blocks 51 and 28 of the list); over nothing; over column 59.
    CObjectInstance* over = Make(kSight, 4 * 16 - 4, 0);
    CObjectInstance* apart = Make(kSight, 4 * 16 - 4, 200);
    CObjectInstance* last = Make(kSight, 59 * 16, 0);
    for (CObjectInstance* sight : {over, apart, last})
        sight->SetSpriteIndex(kSightSprite);
    const auto listed = [&](CObjectInstance* b) {
        return std::find(blocks.begin(), blocks.end(), b) - blocks.begin();
    };
    ASSERT_LT(listed(blockAt(4)), listed(blockAt(3)));
    const auto met = [&] {
        std::vector<std::pair<CObjectInstance*, CObjectInstance*>> seen;
        for (const SHandlerRun& run : runs())
            seen.emplace_back(run.self, run.other);
        runs().clear();
        return seen;
    };
    using Met = std::vector<std::pair<CObjectInstance*, CObjectInstance*>>;
    HandleCollision();
    const Met first = {{over, blockAt(4)}, {over, blockAt(3)}, {last, blockAt(59)}};
    EXPECT_EQ(met(), first);

    // The first meeting moves column 30's block under the sight that stood apart.
    CObjectInstance* moved = blockAt(30);
    onRun() = [&](CObjectInstance*, CObjectInstance*) { moved->SetPosition(apart->x, apart->y); };
    HandleCollision();
    onRun() = nullptr;
    const Met second = {
        {over, blockAt(4)}, {over, blockAt(3)}, {apart, moved}, {last, blockAt(59)}};
    EXPECT_EQ(met(), second);
}

// Within one sight's walk of the long list, a meeting moves two blocks into the sight's box:
// the one listed after the block met is met next, before the last block of the list it
// overlapped; the one listed before is not met in this walk. The moved blocks stand loose in
// the collision index, away from the order of its cells.
TEST_F(EventStages, AMeetingsMovesAreSeenByTheRestOfTheSameWalkInListOrder) {
    const std::vector<CObjectInstance*> blocks = LayBlockRow();
    // Over columns 3 and 4: blocks 51 and 28.
    CObjectInstance* sight = Make(kSight, 4 * 16 - 4, 0);
    sight->SetSpriteIndex(kSightSprite);
    CObjectInstance *earlier = blocks[10], *later = blocks[40];
    onRun() = [&](CObjectInstance*, CObjectInstance* other) {
        if (other != blocks[28]) return;
        earlier->SetPosition(sight->x, sight->y);
        later->SetPosition(sight->x, sight->y);
    };
    HandleCollision();
    onRun() = nullptr;
    EXPECT_EQ(Met(), (std::vector<CObjectInstance*>{blocks[28], later, blocks[51]}));
    HandleCollision();  // the next stage meets all four, in list order
    EXPECT_EQ(Met(), (std::vector<CObjectInstance*>{earlier, blocks[28], later, blocks[51]}));
}

// A short list is walked whole. The first meeting moves the sight onto a block further down the
// list and another block onto it: the rest of the walk meets both where they now stand, and
// not the blocks it left.
TEST_F(EventStages, AShortListsWalkMeetsWhereAMeetingMovedTheSightAndTheBlocks) {
    const std::vector<CObjectInstance*> blocks = LayBlocks(8, [](int k) { return float(k) * 32; });
    CObjectInstance* sight = Make(kSight, 4, 4);
    sight->SetSpriteIndex(kSightSprite);
    HandleCollision();  // every box computed once
    runs().clear();
    onRun() = [&](CObjectInstance*, CObjectInstance* other) {
        if (other != blocks[0]) return;
        sight->SetPosition(blocks[3]->x + 4, 4);
        blocks[6]->SetPosition(blocks[3]->x, 0);
        blocks[1]->SetPosition(4, 4);  // onto where the sight stood
    };
    HandleCollision();
    onRun() = nullptr;
    EXPECT_EQ(Met(), (std::vector<CObjectInstance*>{blocks[0], blocks[3], blocks[6]}));
}

}  // namespace

// The lockstep's frozen steps leave only the keeper active: each stage finds its lists without
// instances and passes them by what it found; an instance made in a frozen step is met in that
// step's stages, and the woken world in the first step after the wake.
TEST_F(EventStages, AFrozenWorldIsPassedByAndMetAgainFromTheFirstStepAfterTheWake) {
    SRunnerHooks hooks;
    Object_InstallRunnerHooks(hooks);
    SRunnerHooks previousHooks = Runner_SetHooks(std::move(hooks));
    constexpr int kKeeper = 0, kMover = 2, kWall = 3, kAlarmed = 4, kSprite = 7;
    sprites.sprites[kSprite] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
    MakeObject(kKeeper);
    CObjectType* mover = MakeObject(kMover);
    GiveHandler(mover, kEventStep, 0, 0);
    GiveHandler(mover, kEventCollision, kWall, 1);
    MakeObject(kWall);
    GiveHandler(MakeObject(kAlarmed), kEventAlarm, 0, 2);
    ObjectLists_Build();
    CObjectInstance* keeper = Make(kKeeper);
    const auto place = [&] {
        Make(kMover, 0, 0)->SetSpriteIndex(kSprite);
        Make(kWall, 4, 4)->SetSpriteIndex(kSprite);
    };
    place();
    Make(kAlarmed)->SetAlarm(0, 2);
    // Each handler's runs over one engine step's stages.
    const auto step = [&] {
        HandleStep(0);
        HandleAlarm();
        HandleCollision();
        UpdateActiveLists();
        std::map<std::string, int> ran;
        for (const SHandlerRun& run : runs())
            ++ran[run.handler];
        runs().clear();
        return ran;
    };
    using SRan = std::map<std::string, int>;
    EXPECT_EQ(step(), (SRan{{"h0", 1}, {"h1", 1}}));

    std::vector<double> frozen;
    Command_FreezeAllBut(keeper, &frozen);
    UpdateActiveLists();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(step(), SRan{}) << "frozen step " << k;
    place();
    EXPECT_EQ(step(), (SRan{{"h0", 1}, {"h1", 1}}));
    EXPECT_EQ(step(), (SRan{{"h0", 1}, {"h1", 1}}));

    std::vector<VMValue> ids(frozen.size());
    for (size_t k = 0; k < ids.size(); ++k)
        VMValue_SetReal(&ids[k], frozen[k]);
    Command_ActivateEach(nullptr, nullptr, ids.data(), int(ids.size()));
    UpdateActiveLists();
    // Both movers step and meet both walls; the woken alarm reaches 0.
    EXPECT_EQ(step(), (SRan{{"h0", 2}, {"h1", 4}, {"h2", 1}}));
    Runner_SetHooks(std::move(previousHooks));
}
