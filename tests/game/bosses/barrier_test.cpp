// oBarrierEmitter and oBarrier: the one barrier of the first emitter, the speed that breaks an
// emitter, the block above it, the items thrown back and the bombs lit, the shots swallowed.
#include <tuple>

#include "game/resource_index.h"
#include "tests/game/bosses/aliens_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The tests hang an emitter under a block, then run the collision event of the emitter or its
// barrier directly through Touch, without waiting for things to meet.
class Barrier : public AliensRoom {
protected:
    // An emitter hung under a block, its barrier below it.
    CObjectInstance* Emitter(float x, float y) {
        // The block sits one 16-pixel cell higher; an emitter near a view with nothing above it
        // goes at the next frame.
        Cells(x, y - 16, {"#"});
        return Create(oBarrierEmitter, x, y);
    }
    CObjectInstance* Item(float x, float y, const char* type, double xVel, double yVel) {
        // An oFrill given a type, since the barrier treats a Bomb differently from a Rock.
        CObjectInstance* item = Create(oFrill, x, y);
        gm::Set(item, "type", type);
        Set(item, "xVel", xVel);
        Set(item, "yVel", yVel);
        Set(item, "held", 0);
        return item;
    }
};

// The barrier starts one cell below its emitter: 40 + 16 = 56.
TEST_F(Barrier, OnlyTheFirstEmitterGetsABarrierUnderIt) {
    Emitter(96, 40);
    Emitter(160, 40);
    ASSERT_EQ(InstanceCount(oBarrier), 1);
    EXPECT_EQ(GetReal(First(oBarrier), "x"), 96);
    EXPECT_EQ(GetReal(First(oBarrier), "y"), 56);
}

// Each axis is checked alone and by size: 2 on both axes breaks nothing, although the combined
// speed is about 2.8, while -2.1 on one axis is enough.
TEST_F(Barrier, AnItemFasterThanTwoOnEitherAxisBreaksTheEmitterAndItsBarrier) {
    for (const auto& [xVel, yVel, breaks] : {std::tuple<double, double, bool>{2, 2, false},
                                             {-2, -2, false},
                                             {2.1, 0, true},
                                             {0, -2.1, true}}) {
        CObjectInstance* emitter = Emitter(96, 40);
        CObjectInstance* item = Item(96, 40, "Rock", xVel, yVel);
        Touch(emitter, item, oItem);
        EXPECT_EQ(InstanceCount(oBarrierEmitter), breaks ? 0 : 1) << xVel << yVel;
        EXPECT_EQ(InstanceCount(oBarrier), breaks ? 0 : 1) << xVel << yVel;
        // A broken emitter is already gone, so only one that survived is removed here.
        if (!breaks) Remove({emitter});
        Remove({item});
        RemoveAll(oBrick);
    }
}

// While the freeze is on, the emitter without a block survives at x 400, out of sight. Once the
// freeze is off, the next frame takes it.
TEST_F(Barrier, AnEmitterGoesWhenItsBlockDoesOnceItIsNearAView) {
    Freeze(true);
    CObjectInstance* far = Create(oBarrierEmitter, 400, 100);  // nothing above, out of sight
    Emitter(96, 40);
    Frames(1);
    EXPECT_EQ(InstanceCount(oBarrierEmitter), 2);
    Freeze(false);
    Frames(1);
    EXPECT_EQ(InstanceCount(oBarrierEmitter), 1);
    // The pointer is only compared, not read through, as its instance is gone.
    EXPECT_NE(First(oBarrierEmitter), far);
    // The barrier belonged to the emitter created first, the one that went; the emitter that
    // remains never had one.
    EXPECT_EQ(InstanceCount(oBarrier), 0);
}

// The throw goes left from either side: a Rock at 90 moving right and one at 104 moving left both
// end with xVel between -6 and -4. A held item is also passed to scrPlayerDropItem.
TEST_F(Barrier, EveryItemIsThrownBackLeftAndUpAndABombIsLitAtEachTouch) {
    CObjectInstance* emitter = Emitter(96, 40);
    CObjectInstance* barrier = First(oBarrier);
    for (const auto& [x, xVel] : {std::pair<float, double>{90, 3}, {104, -3}}) {
        CObjectInstance* item = Item(x, 60, "Rock", xVel, 0);
        Set(item, "held", 1);
        Touch(barrier, item, oItem);
        EXPECT_LE(GetReal(item, "xVel"), -4) << x;
        EXPECT_GE(GetReal(item, "xVel"), -6) << x;
        EXPECT_EQ(GetReal(item, "yVel"), -2) << x;
        EXPECT_EQ(LastCall("scrPlayerDropItem")->arguments.at(0), gm::Id(item));
        Remove({item});
    }
    CObjectInstance* bomb = Item(96, 60, "Bomb", 0, 0);
    for (int touch = 0; touch < 2; ++touch) {
        // The alarm is put back to 1 before each touch, so a value from 4 to 8 afterwards shows
        // that the second touch lit the bomb anew.
        Set(bomb, "alarm", 1, 1);
        Touch(barrier, bomb, oItem);
        EXPECT_EQ(GetReal(bomb, "sprite_index"), res::sprite::sBombArmed);
        EXPECT_GE(GetReal(bomb, "alarm", 1), 4);
        EXPECT_LE(GetReal(bomb, "alarm", 1), 8);
    }
    EXPECT_EQ(InstanceCount(oBarrierEmitter), 1);
    Remove({emitter});
}

TEST_F(Barrier, ABulletLeavesAPuffAndTheHitSoundAWebBallNothing) {
    Emitter(96, 40);
    CObjectInstance* barrier = First(oBarrier);
    CObjectInstance* bullet = Create(oBullet, 100, 70);
    Touch(barrier, bullet, oBullet);
    EXPECT_EQ(InstanceCount(oBullet), 0);
    EXPECT_EQ(InstanceCount(oSmokePuff), 1);
    EXPECT_EQ(Played("sndHit"), 1);
    CObjectInstance* ball = Create(oWebBall, 100, 70);
    Touch(barrier, ball, oWebBall);
    EXPECT_EQ(InstanceCount(oWebBall), 0);
    // The puff and the sound are still the bullet's; the web ball vanishes without adding to
    // either count.
    EXPECT_EQ(InstanceCount(oSmokePuff), 1);
    EXPECT_EQ(Played("sndHit"), 1);
}

// Unlike an item, a player is thrown to the side it stands on: from x 90 to the left at -6, from x
// 100 to the right at 6. When scrPlayerHarm answers 0, both velocities stay 0.
TEST_F(Barrier, APlayerTheHarmReachesIsThrownBackAndOneItMissesIsLeft) {
    Emitter(96, 40);
    CObjectInstance* barrier = First(oBarrier);
    for (const auto& [harmable, x, xVel, yVel] :
         {std::tuple<bool, float, double, double>{true, 90, -6, -2},
          {true, 100, 6, -2},
          {false, 90, 0, 0}}) {
        Harmable() = harmable;
        CObjectInstance* p = StandIn(x, 70);
        Touch(barrier, p, oCharacter);
        EXPECT_EQ(GetReal(p, "xVel"), xVel) << harmable << x;
        EXPECT_EQ(GetReal(p, "yVel"), yVel) << harmable << x;
        Remove({p});
    }
}

}  // namespace
}  // namespace game_test
