// Instance queries: the orders first matches are taken in, what deactivated and changed
// instances count for, nearest and furthest, the n-th instance and the distances.
#include "engine/room/instance_queries.h"

#include <gtest/gtest.h>

#include "engine/room/collision.h"
#include "engine/room/instance_commands.h"
#include "engine/room/placing.h"
#include "engine/run/active_lists.h"
#include "tests/object/object_fixture.h"

namespace {

constexpr int kSeeker = 0;
constexpr int kBarrier = 1;
constexpr int kLowBarrier = 2;  // child of kBarrier, drawn in front (depth -10)
constexpr int kBare = 3;        // no sprite

class InstanceQueries : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        MakeObject(kSeeker)->spriteIndex = 0;
        CObjectType* wall = MakeObject(kBarrier);
        wall->spriteIndex = 0;
        wall->flags |= kObjectFlagSolid;
        CObjectType* low = MakeObject(kLowBarrier, kBarrier);
        low->spriteIndex = 0;
        low->depth = -10;
        low->flags |= kObjectFlagSolid;
        MakeObject(kBare);
    }
    // Applies the stage's pending changes, as after a stage.
    void EndStage() {
        ApplyObjectChanges();
        Run_ObjectChanges().Clear();
        ApplyDepthChanges();
        Run_DepthChanges().Clear();
        Room_UpdateActivation(&room);
        Run_ActivationChanges().Clear();
    }
};

TEST_F(InstanceQueries, FirstMatchFollowsRoomOrderForAllAndObjectOrderForAnObject) {
    CObjectInstance* first = Make(kBarrier, 0, 0);      // joins first, depth 0
    CObjectInstance* second = Make(kLowBarrier, 0, 0);  // joins second, depth -10: first in room
    const struct {
        CObjectInstance* self;
        int target;
        bool notSelf;
        int expected;
    } cases[] = {
        {nullptr, kTargetAll, false, second->id},  {nullptr, kBarrier, false, first->id},
        {nullptr, kLowBarrier, false, second->id}, {first, kBarrier, true, second->id},
        {second, kTargetAll, true, first->id},     {first, first->id, true, kTargetNoone},
        {first, first->id, false, first->id},      {nullptr, kTargetSelf, false, kTargetNoone},
        {nullptr, 77, false, kTargetNoone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Collision_FindPoint(c.self, 5, 5, c.target, false, c.notSelf), c.expected)
            << c.target;
        EXPECT_EQ(Collision_FindRectangle(c.self, 4, 4, 6, 6, c.target, false, c.notSelf),
                  c.expected);
        EXPECT_EQ(Collision_FindCircle(c.self, 5, 5, 2, c.target, false, c.notSelf), c.expected);
        EXPECT_EQ(Collision_FindLine(c.self, 0, 5, 30, 5, c.target, false, c.notSelf), c.expected);
    }
    EXPECT_EQ(Collision_FindPoint(nullptr, 16, 5, kTargetAll, false, false), kTargetNoone);
    EXPECT_EQ(Instance_Position(5, 5, kBarrier), first->id);
    EXPECT_TRUE(Position_Meeting(first, nullptr, 5, 5, kTargetSelf));
    EXPECT_FALSE(Position_Meeting(first, nullptr, 5, 5, kTargetOther));  // no other
    EXPECT_FALSE(Position_Empty(5, 5));
    EXPECT_TRUE(Position_Empty(20, 5));
}

TEST_F(InstanceQueries, DeactivatedInstancesHideFromQueriesButPlacesCountTheStagesOwn) {
    CObjectInstance* mover = Make(kSeeker, 100, 100);
    CObjectInstance* earlier = Make(kBarrier, 0, 0);
    Instance_Deactivate(earlier);
    EndStage();  // moved to the deactivated list
    CObjectInstance* running = Make(kBarrier, 40, 0);
    Instance_Deactivate(running);  // this stage: still in the active list

    for (double x : {5.0, 45.0}) {
        EXPECT_EQ(Collision_FindPoint(nullptr, x, 5, kTargetAll, false, false), kTargetNoone);
        EXPECT_EQ(Collision_FindPoint(nullptr, x, 5, kBarrier, false, false), kTargetNoone);
        EXPECT_EQ(Instance_Place(mover, x, 0, kTargetAll), kTargetNoone);
    }
    EXPECT_EQ(F_InstanceNumber_Direct(nullptr, nullptr, kBarrier), 0);
    EXPECT_EQ(F_InstanceNumber_Direct(nullptr, nullptr, kTargetAll), 1);
    EXPECT_EQ(Instance_Find(kTargetAll, 1), kTargetNoone);
    EXPECT_FALSE(F_InstanceExists_Direct(nullptr, nullptr, running->id));
    EXPECT_EQ(Instance_Nearest(0, 0, kTargetAll), mover->id);
    // place_free and place_empty walk the active list, which still holds the one
    // deactivated during this stage, but no longer the earlier one.
    EXPECT_FALSE(Place_Free(mover, 45, 0));
    EXPECT_FALSE(Place_Empty(mover, 45, 0));
    EXPECT_TRUE(Place_Free(mover, 5, 0));
    EXPECT_TRUE(Place_Empty(mover, 5, 0));
    EndStage();
    EXPECT_TRUE(Place_Free(mover, 45, 0));
}

TEST_F(InstanceQueries, CountsAndExistenceSeeThePendingChangeAndActivationLists) {
    CObjectInstance* self = Make(kSeeker, 0, 0);
    CObjectInstance* bare = Make(kBare, 0, 0);
    EXPECT_EQ(F_InstanceNumber_Direct(self, nullptr, kTargetSelf), 1);
    EXPECT_EQ(F_InstanceNumber_Direct(self, nullptr, kTargetOther), 0);
    EXPECT_EQ(F_InstanceNumber_Direct(nullptr, nullptr, kSeeker), 1);
    Command_InstanceChange(bare, kSeeker, false);  // not yet in the object's lists
    EXPECT_EQ(F_InstanceNumber_Direct(nullptr, nullptr, kSeeker), 2);
    Command_InstanceChange(bare, kBare, false);  // back again: its lists still hold it
    EXPECT_EQ(F_InstanceNumber_Direct(nullptr, nullptr, kBare), 1);
    EXPECT_EQ(F_InstanceNumber_Direct(nullptr, nullptr, kSeeker), 1);
    EndStage();

    CObjectInstance* wall = Make(kLowBarrier, 0, 0);
    Instance_Deactivate(wall);
    EndStage();
    EXPECT_FALSE(F_InstanceExists_Direct(nullptr, nullptr, kLowBarrier));
    Instance_Activate(wall);  // activated in this stage: its object sees it already
    EXPECT_TRUE(F_InstanceExists_Direct(nullptr, nullptr, kLowBarrier));
    EXPECT_FALSE(F_InstanceExists_Direct(nullptr, nullptr, kBarrier));  // only its own object index
    EXPECT_EQ(F_InstanceNumber_Direct(nullptr, nullptr, kLowBarrier), 0);
    EXPECT_FALSE(F_InstanceExists_Direct(nullptr, nullptr, kTargetNoone));
    EXPECT_TRUE(F_InstanceExists_Direct(self, nullptr, kTargetSelf));
    EXPECT_TRUE(F_InstanceExists_Direct(nullptr, nullptr, kTargetAll));
}

TEST_F(InstanceQueries, FindTakesTheNthLiveInstanceAndNothingOutsideTheCount) {
    CObjectInstance* first = Make(kBarrier, 0, 0);
    CObjectInstance* destroyed = Make(kBarrier, 0, 0);
    CObjectInstance* second = Make(kLowBarrier, 0, 0);
    destroyed->markedDestroyed = true;
    const struct {
        int target, n, expected;
    } cases[] = {
        {kBarrier, 0, first->id},       {kBarrier, 1, second->id},
        {kBarrier, 2, kTargetNoone},    {kBarrier, -1, kTargetNoone},
        {kTargetAll, 0, second->id},    {kTargetAll, 1, first->id},
        {first->id, 0, first->id},      {first->id, 1, kTargetNoone},
        {kTargetSelf, 0, kTargetNoone}, {destroyed->id, 0, kTargetNoone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Instance_Find(c.target, c.n), c.expected) << c.target << " " << c.n;
}

TEST_F(InstanceQueries, NearestAndFurthestKeepTheFirstOfEqualDistances) {
    CObjectInstance* a = Make(kBarrier, 10, 0);
    CObjectInstance* b = Make(kBarrier, -10, 0);
    CObjectInstance* c = Make(kBarrier, 30, 0);
    EXPECT_EQ(Instance_Nearest(0, 0, kBarrier), a->id);
    EXPECT_EQ(Instance_Nearest(0, 0, kTargetAll), a->id);
    EXPECT_EQ(Instance_Nearest(-8, 0, kBarrier), b->id);
    EXPECT_EQ(Instance_Furthest(0, 0, kBarrier), c->id);
    EXPECT_EQ(Instance_Furthest(20, 0, kTargetAll), b->id);
    EXPECT_EQ(Instance_Nearest(0, 0, a->id), kTargetNoone);  // an id is no target here
    EXPECT_EQ(Instance_Furthest(0, 0, a->id), kTargetNoone);
    EXPECT_EQ(Instance_Nearest(0, 0, kBare), kTargetNoone);
}

TEST_F(InstanceQueries, DistancesMeasureFromTheBoxes) {
    CObjectInstance* self = Make(kSeeker, 0, 0);  // box 0..15
    const struct {
        double x, y, distance;
    } points[] = {{5, 5, 0}, {15, 15, 0}, {18, 5, 3}, {-3, -4, 5}, {18, 19, 5}};
    for (const auto& p : points)
        EXPECT_DOUBLE_EQ(Distance_ToPoint(self, p.x, p.y), p.distance) << p.x << "," << p.y;

    EXPECT_EQ(Distance_ToObject(self, nullptr, kTargetNoone), kNoDistance);
    EXPECT_EQ(Distance_ToObject(self, nullptr, kBarrier), kNoDistance);
    CObjectInstance* far = Make(kBarrier, 40, 0);      // box 40..55: 25 away
    CObjectInstance* near = Make(kLowBarrier, 0, 20);  // box 20..35 below: 5 away
    EXPECT_EQ(Distance_ToObject(self, nullptr, kBarrier), 5.0);
    EXPECT_EQ(Distance_ToObject(self, nullptr, far->id), 25.0);
    EXPECT_EQ(Distance_ToObject(self, near, kTargetOther), 5.0);
    EXPECT_EQ(Distance_ToObject(self, nullptr, kTargetSelf), kNoDistance);
    EXPECT_EQ(Distance_ToObject(self, nullptr, kTargetAll), 5.0);  // self is skipped
    near->markedDestroyed = true;
    EXPECT_EQ(Distance_ToObject(self, nullptr, kBarrier), 25.0);
    EXPECT_FLOAT_EQ(Instance_BoxDistance(Make(kBarrier, 18, 19), self), 5.0f);  // (3, 4)
}

}  // namespace
