// Collision boundaries: the exclusive right and bottom ends, the floor of place_meeting
// against the unrounded place_free, and contact motion stopping at a wall.
#include "engine/room/collision.h"

#include "engine/room/collision_index.h"
#include "engine/room/contact_motion.h"
#include "engine/room/placing.h"

#include <gtest/gtest.h>

#include "tests/object/object_fixture.h"

namespace {

constexpr int kMover = 0;
constexpr int kWall = 1;

class Collision : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        MakeObject(kMover)->spriteIndex = 0;
        CObjectType* wall = MakeObject(kWall);
        wall->spriteIndex = 0;
        wall->flags |= kObjectFlagSolid;
    }
};

TEST_F(Collision, APointOnTheRightEdgeHitsAndOnePixelPastMisses) {
    CObjectInstance* box = Make(kMover, 10, 10);  // box 10..25
    const struct {
        double x, y;
        bool hit;
    } cases[] = {
        {25.0, 10.0, true},  {25.999, 25.999, true}, {26.0, 10.0, false},
        {10.0, 26.0, false}, {9.999, 10.0, false},   {10.0, 9.999, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box->CollisionPoint(c.x, c.y, true), c.hit) << c.x << "," << c.y;
    box->markedDestroyed = true;
    EXPECT_FALSE(box->CollisionPoint(12, 12, true));
}

TEST_F(Collision, PlaceMeetingFloorsThePlaceAndPlaceFreeDoesNot) {
    CObjectInstance* mover = Make(kMover, 0, 0);
    CObjectInstance* wall = Make(kWall, 20, 0);  // box 20..35
    // At 4.7 place_meeting tests at 4 (box 4..19, clear of the wall); place_free tests
    // the unrounded place, whose box rounds to 5..20 and touches it.
    EXPECT_FALSE(Place_Meeting(mover, nullptr, 4.7, 0.2, kWall));
    EXPECT_TRUE(Place_Free(mover, 3.2, 0.0));
    EXPECT_FALSE(Place_Free(mover, 4.7, 0.0));
    EXPECT_TRUE(Place_Meeting(mover, nullptr, 5.2, 15.9, kWall));
    EXPECT_FALSE(Place_Meeting(mover, nullptr, 5.2, 16.0, kWall));  // one row below
    EXPECT_TRUE(Place_Meeting(mover, nullptr, 5.0, 0.0, wall->id));
    EXPECT_TRUE(Place_Meeting(mover, nullptr, 5.0, 0.0, kTargetAll));
    EXPECT_EQ(Instance_Place(mover, 5.0, 0.0, kWall), wall->id);
    EXPECT_EQ(mover->x, 0.0f);  // moved back after each query
    // Only solid instances block place_free; place_empty counts every one.
    wall->solid = false;
    EXPECT_TRUE(Place_Free(mover, 10, 0));
    EXPECT_FALSE(Place_Empty(mover, 10, 0));
}

TEST_F(Collision, MoveContactSolidStopsAgainstAWall) {
    CObjectInstance* mover = Make(kMover, 0, 0);
    Make(kWall, 40, 0);  // box 40..55
    Move_Contact(mover, 0, 0, true);
    EXPECT_EQ(mover->x, 24.0f);  // box 24..39, touching the wall's left edge
    EXPECT_EQ(mover->y, 0.0f);

    CObjectInstance* limited = Make(kMover, 0, 100);
    Move_Contact(limited, 0, 5, true);
    EXPECT_EQ(limited->x, 5.0f);

    CObjectInstance* inside = Make(kMover, 45, 0);
    Move_Contact(inside, 180, 0, true);
    EXPECT_EQ(inside->x, 45.0f);  // started in the wall: no move
}

// Posed bounds from 0,0 to 300,300 whatever the place; every polygon test passes.
class CWideSkeletons : public ICollisionSkeletons {
public:
    bool Bounds(CObjectInstance&, SCollisionRect* box) override {
        *box = {0, 0, 300, 300};
        return true;
    }
    bool Point(CObjectInstance&, double, double) override { return true; }
    bool Rectangle(CObjectInstance&, double, double, double, double) override { return true; }
    bool Ellipse(CObjectInstance&, const SCollisionRect&) override { return true; }
    bool Line(CObjectInstance&, double, double, double, double) override { return true; }
    bool Instances(CObjectInstance&, CObjectInstance&) override { return true; }
};

// A unit test of the placing queries alone: the skeleton is a stand-in set by hand. With
// enough instances the queries narrow their candidates by self's box, which must be the posed
// box the instance test itself uses, not the sprite's.
TEST_F(Collision, PlacingASkeletonSearchesWhereItsPosedBoundsReach) {
    for (int i = 0; i < 60; ++i)
        Make(kWall, static_cast<float>(i * 40), 2000);  // enough for the index, all far away
    CObjectInstance* wall = Make(kWall, 200, 200);
    CObjectInstance* mover = Make(kMover, 500, 500);  // its sprite box clear of every wall
    CWideSkeletons skeletons;
    ICollisionSkeletons* previous = Collision_SetSkeletons(&skeletons);
    static int standIn;
    mover->skeleton = reinterpret_cast<CSkeletonAnimationState*>(&standIn);
    EXPECT_EQ(Instance_Place(mover, 500, 500, kTargetAll), wall->id);
    EXPECT_FALSE(Place_Free(mover, 500, 500));
    mover->skeleton = nullptr;
    Collision_SetSkeletons(previous);
    CollisionIndex_Reset();
}

}  // namespace
