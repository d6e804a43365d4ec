// Collision boundaries: the exclusive right and bottom ends, the floor of place_meeting
// against the unrounded place_free, and contact motion stopping at a wall.
#include "engine/room/collision.h"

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
        EXPECT_EQ(Collision_Point(box, c.x, c.y, true), c.hit) << c.x << "," << c.y;
    box->markedDestroyed = true;
    EXPECT_FALSE(Collision_Point(box, 12, 12, true));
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

}  // namespace
