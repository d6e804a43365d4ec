// Contact, outside and bounce motion against walls, random places in small rooms, and
// snapping and wrapping by the room size.
#include "engine/room/contact_motion.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/code/random.h"
#include "engine/room/placing.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "tests/object/object_fixture.h"

namespace {

constexpr int kContactMover = 0;
constexpr int kContactWall = 1;

class ContactMotion : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        MakeObject(kContactMover)->spriteIndex = 0;
        CObjectType* wall = MakeObject(kContactWall);
        wall->spriteIndex = 0;
        wall->flags |= kObjectFlagSolid;
    }
    void TearDown() override {
        SetCurrentRoom(nullptr);
        ObjectTest::TearDown();
    }
    // A running room of that size over the fixture's instance lists.
    void RoomOfSize(int width, int height) {
        roomData_.width = width;
        roomData_.height = height;
        SetCurrentRoom(&roomData_);
        Room_SetCurrentInstanceLists(&room);
    }
    CObjectInstance* Moving(float x, float y, float hspeed, float vspeed) {
        CObjectInstance* mover = Make(kContactMover, x, y);
        mover->SetHspeed(hspeed);
        mover->SetVspeed(vspeed);
        return mover;
    }

private:
    CRoomData roomData_;
};

TEST_F(ContactMotion, OutsideMovesOnlyWhileBlocked) {
    CObjectInstance* free = Make(kContactMover, 100, 100);
    EXPECT_TRUE(Move_Outside(free, 0, 0, false));
    EXPECT_EQ(free->x, 100.0f);
    Make(kContactWall, 0, 0);  // box 0..15
    CObjectInstance* inside = Make(kContactMover, 10, 0);
    EXPECT_TRUE(Move_Outside(inside, 0, 0, true));
    EXPECT_EQ(inside->x, 16.0f);
    CObjectInstance* limited = Make(kContactMover, 2, 0);
    EXPECT_FALSE(Move_Outside(limited, 0, 3, true));  // three steps are not enough
    EXPECT_EQ(limited->x, 5.0f);
    // move_contact picks by whether the place is free of solids.
    CObjectInstance* either = Make(kContactMover, 12, 40);
    Move_ContactOrOutside(either, 180);
    EXPECT_EQ(either->x, -988.0f);  // free: contact with no wall in the way, 1000 steps
    CObjectInstance* stuck = Make(kContactMover, 8, 0);
    Move_ContactOrOutside(stuck, 0);
    EXPECT_EQ(stuck->x, 16.0f);
}

TEST_F(ContactMotion, PlainBounceNegatesBySideOfTheBlockedPlaces) {
    Make(kContactWall, 18, 0);   // a wall on the right
    Make(kContactWall, 0, 18);   // a floor below
    Make(kContactWall, 52, 52);  // a block only diagonally ahead of the third mover
    const struct {
        float x, y, hspeed, vspeed, hspeedAfter, vspeedAfter;
    } cases[] = {
        {0, 0, 4, 0, -4, 0},     // against the wall: hspeed only
        {0, 0, 4, 4, -4, -4},    // into the inside corner: both
        {34, 34, 4, 4, -4, -4},  // free sideways and down, blocked on the diagonal
        {0, -40, 0, 3, 0, 3},    // nothing in the way
    };
    for (const auto& c : cases) {
        CObjectInstance* mover = Moving(c.x, c.y, c.hspeed, c.vspeed);
        Move_Bounce(mover, false, true);
        EXPECT_EQ(mover->hspeed, c.hspeedAfter) << c.x << "," << c.y;
        EXPECT_EQ(mover->vspeed, c.vspeedAfter) << c.x << "," << c.y;
        mover->markedDestroyed = true;
    }
}

TEST_F(ContactMotion, BounceStartedInsideGoesBackToThePreviousPlace) {
    Make(kContactWall, 18, 0);
    CObjectInstance* mover = Moving(6, 0, 4, 0);  // box 6..21 overlaps the wall
    mover->xprevious = 0;
    Move_Bounce(mover, false, true);
    EXPECT_EQ(mover->x, 0.0f);
    EXPECT_EQ(mover->hspeed, -4.0f);
}

TEST_F(ContactMotion, AdvancedBounceTurnsByTheFreeAnglesAroundTheHeading) {
    CObjectInstance* open = Moving(0, 100, 4, 0);
    Move_Bounce(open, true, true);
    EXPECT_EQ(open->direction, 0.0f);  // the first angle either side was free
    Make(kContactWall, 18, 0);
    CObjectInstance* mover = Moving(0, 0, 4, 0);
    Move_Bounce(mover, true, true);  // free at -60 and +60: back the way it came
    EXPECT_EQ(mover->direction, 180.0f);
}

TEST_F(ContactMotion, RandomPlacesStayInTheRoomAndAnEmptyRangeTakesItsStart) {
    RoomOfSize(15, 15);  // narrower than the 16-pixel box: both ranges are empty
    CObjectInstance* mover = Make(kContactMover, 5, 5);
    Move_Random(mover, 0, 0);
    EXPECT_EQ(mover->x, 0.0f);
    EXPECT_EQ(mover->y, 0.0f);

    // A sprite with no frames has no mask to test, but its box still bounds the range.
    sprites.sprites[1] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 0, false};
    CObjectInstance* frameless = Make(kContactMover, 5, 5);
    frameless->SetSpriteIndex(1);
    Random_SetSeed(3);
    Move_Random(frameless, 0, 0);
    EXPECT_EQ(frameless->x, 0.0f);
    EXPECT_EQ(frameless->y, 0.0f);

    RoomOfSize(200, 100);
    Random_SetSeed(7);
    for (int i = 0; i < 20; ++i) {
        Move_Random(mover, 8, 0);
        EXPECT_GE(mover->x, 0.0f);
        EXPECT_LT(mover->x, 185.0f);
        EXPECT_EQ(static_cast<int>(mover->x) % 8, 0);
        EXPECT_LT(mover->y, 85.0f);
    }
}

TEST_F(ContactMotion, SnapAndWrap) {
    CObjectInstance* mover = Make(kContactMover, 13, 27);
    EXPECT_FALSE(Place_Snapped(mover, 8, 8));
    Command_MoveSnap(mover, 8, 8);
    EXPECT_EQ(mover->x, 16.0f);
    EXPECT_EQ(mover->y, 24.0f);
    EXPECT_TRUE(Place_Snapped(mover, 8, 8));
    mover->SetPosition(16.0005f, 13.0f);
    EXPECT_TRUE(Place_Snapped(mover, 8, 0));  // within 0.001; no snap on y
    EXPECT_FALSE(Place_Snapped(mover, 8, 8));
    // An infinite snap leaves a distance that is not a number, which is not within 0.001.
    mover->SetPosition(16, 24);
    EXPECT_FALSE(Place_Snapped(mover, std::numeric_limits<double>::infinity(), 0));
    EXPECT_FALSE(Place_Snapped(mover, 0, std::numeric_limits<double>::infinity()));

    RoomOfSize(100, 80);
    mover->SetPosition(-5, 90);
    Move_Wrap(mover, true, true, 0);
    EXPECT_EQ(mover->x, 95.0f);
    EXPECT_EQ(mover->y, 10.0f);
    mover->SetPosition(-5, 90);
    Move_Wrap(mover, true, false, 10);  // within the margin: stays
    EXPECT_EQ(mover->x, -5.0f);
    // The action form wraps by the sprite size, only moving outwards.
    mover->SetHspeed(-2);
    mover->SetPosition(-1, 0);
    Command_MoveWrap(mover, true, true);
    EXPECT_EQ(mover->x, 115.0f);
    mover->SetPosition(-1, 0);
    mover->SetHspeed(2);
    Command_MoveWrap(mover, true, true);
    EXPECT_EQ(mover->x, -1.0f);

    Command_MoveTowardsPoint(mover, 3, 4, 10);
    EXPECT_EQ(mover->direction, 315.0f);  // towards (3, 4) from (-1, 0)
    EXPECT_NEAR(mover->hspeed, 7.0710678, 1e-5);
    EXPECT_NEAR(mover->vspeed, 7.0710678, 1e-5);
}

}  // namespace
