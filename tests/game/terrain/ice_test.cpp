// Ice features: thin ice wearing under players, the ice block sinking in lava and falling out
// of the level, the icicle's drops, and the caveman released from broken ice.
#include "game/resource_index.h"
#include "tests/game/terrain/features_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

void StunTimeCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "stunTime", 40);
}

class Ice : public FeaturesRoom {};

// One rectangle test a step: two players on the same ice wear it no faster than one. The ice's
// own step, with stand-in players placed on it.
TEST_F(Ice, ThinIceShowsWearFromTheFifthStepAndBreaksInTheThirtieth) {
    StartRoom();
    const int32_t single = gm::Id(Create(oThinIce, 100, 100));
    const int32_t shared = gm::Id(Create(oThinIce, 300, 100));
    EXPECT_EQ(GetReal(gm::Instance(single), "thickness"), 60);
    Player(108, 92);  // its box ends on the ice's top row
    Player(306, 92);
    Player(310, 92);
    const struct {
        int step, look;
    } expected[] = {{1, sThinIce1},  {4, sThinIce1},  {5, sThinIce2},  {10, sThinIce3},
                    {15, sThinIce4}, {20, sThinIce5}, {25, sThinIce6}, {29, sThinIce6}};
    int step = 0;
    for (const auto& e : expected) {
        Frames(e.step - step);
        step = e.step;
        for (int32_t ice : {single, shared}) {
            ASSERT_TRUE(Exists(ice)) << step;
            EXPECT_EQ(Sprite(gm::Instance(ice)), e.look) << step;
        }
    }
    EXPECT_EQ(GetReal(gm::Instance(shared), "thickness"), 2);
    Frames(1);
    EXPECT_FALSE(Exists(single));
    EXPECT_FALSE(Exists(shared));
}

// The game's own player dropped onto the ice, standing, jumping off and landing again: each
// step the ice wears by 2 exactly when the player's box touches its top as the step begins
// (the ice steps first), and the 30th such step takes it, the player then falling through.
TEST_F(Ice, ThinIceWearsOnlyWhileARealPlayerTouchesItsTop) {
    constexpr int kJump = 'Z';
    StartRoom();
    const int32_t ice = gm::Id(Create(oThinIce, 100, 100));
    CObjectInstance* player = PlayerRoom::Player(108, 60);
    const auto touching = [&] {
        return CallReal("collision_rectangle", {100, 99, 116, 101, double(oPlayer), 0, 0}) >= 0;
    };
    int wear = 0, inAir = 0, frame = 0;
    double thickness = 60;
    bool jumped = false;
    for (; frame < 200 && Exists(ice); ++frame) {
        // A jump once the ice is half worn, its key held until the player is up.
        if (!jumped && wear >= 15) {
            KeyDown(kJump);
            jumped = true;
        }
        if (inAir > 3) KeyUp(kJump);
        const bool touches = touching();
        Frames(1);
        if (touches) ++wear;
        if (!touches && wear > 0) ++inAir;
        if (wear == 30) break;
        ASSERT_TRUE(Exists(ice)) << "gone after " << wear << " steps of wear";
        const double now = GetReal(gm::Instance(ice), "thickness");
        EXPECT_EQ(thickness - now, touches ? 2 : 0) << "frame " << frame;
        thickness = now;
    }
    KeyUp(kJump);
    EXPECT_EQ(wear, 30);
    EXPECT_GT(inAir, 5) << "the jump kept the player off the ice";
    EXPECT_FALSE(Exists(ice));
    const double y = GetReal(player, "y");
    Frames(5);
    EXPECT_GT(GetReal(player, "y"), y + 4);
}

TEST_F(Ice, AnIceBlockInLavaSinksSlowlyUnlessASolidIsJustBelow) {
    StartRoom();
    CObjectInstance* block = Create(oIceBlock, 100, 100);
    CObjectInstance* above = Create(oIceBlock, 100, 84);
    Create(oLava, 100, 116);
    CObjectInstance* resting = Create(oIceBlock, 200, 100);
    Create(oLava, 200, 116);
    Create(oBrick, 200, 117);
    for (CObjectInstance* moveable : {block, above, resting})
        Set(moveable, "myGrav", 0.6);  // as the moveable solids' base gives it
    Set(block, "yVel", 3);
    Frames(20);
    EXPECT_NEAR(GetReal(block, "y"), 101, 1e-3);
    EXPECT_EQ(GetReal(block, "yVel"), 0);
    EXPECT_EQ(GetReal(block, "myGrav"), 0);
    EXPECT_EQ(GetReal(above, "y"), 84);
    EXPECT_DOUBLE_EQ(GetReal(above, "myGrav"), 0.6);
    EXPECT_EQ(GetReal(resting, "y"), 100);
    EXPECT_DOUBLE_EQ(GetReal(resting, "myGrav"), 0.6);
}

TEST_F(Ice, AnIceBlockBelowTheLevelMeltsIntoDropsUnlessCleared) {
    StartRoom();
    const int32_t at576 = gm::Id(Create(oIceBlock, 100, 576));
    const int32_t below = gm::Id(Create(oIceBlock, 200, 577));
    Frames(1);
    EXPECT_TRUE(Exists(at576));
    EXPECT_FALSE(Exists(below));
    EXPECT_EQ(InstanceCount(oDrip), 3);
    Each(oDrip, [&](CObjectInstance* drip) {
        EXPECT_GE(GetReal(drip, "x"), 200);
        EXPECT_LE(GetReal(drip, "x"), 216);
    });
    Set(gm::Instance(at576), "cleanDeath", 1);
    Destroy(gm::Instance(at576));
    SetGlobal("cleanSolids", 1);
    Destroy(Create(oIceBlock, 300, 100));
    EXPECT_EQ(InstanceCount(oDrip), 3);

    SetGlobal("cityOfGold", 1);
    EXPECT_EQ(Sprite(Create(oIceBlock, 300, 100)), sGoldBlock);
}

TEST_F(Ice, AnIcicleDripsNowAndThenAndGoesTheStepAfterItsIce) {
    StartRoom();
    ViewAt(400, 300);  // out of sight makes no difference
    CObjectInstance* above = Create(oBrick, 100, 100);
    CObjectInstance* icicle = Create(oIceBottom, 100, 116);
    const double wait = GetReal(icicle, "alarm", 0);
    EXPECT_GE(wait, 20);
    EXPECT_LE(wait, 400);
    Set(icicle, "alarm", 1, 0);
    Frames(1);
    ASSERT_EQ(InstanceCount(oDrip), 1);
    EXPECT_EQ(GetReal(First(oDrip), "x"), 108);
    EXPECT_EQ(GetReal(First(oDrip), "y"), 120);
    EXPECT_GE(GetReal(icicle, "alarm", 0), 20);
    EXPECT_LE(GetReal(icicle, "alarm", 0), 400);
    const int32_t id = gm::Id(icicle);
    Destroy(above);
    Frames(1);
    EXPECT_FALSE(Exists(id));
}

TEST_F(Ice, BrokenIceReleasesTheFrozenCavemanStunned) {
    const int stunTime = AddEvent("test_oCaveman_StunTime", StunTimeCreate);
    editFeatures = [&](SPackGame& game) {
        game.objects[size_t(oCaveman)].events.push_back({0, 0, stunTime});
    };
    StartRoom();
    for (bool clearing : {false, true}) {
        CObjectInstance* ice = Create(oIce, 100, 100);
        const int32_t frozen = gm::Id(Create(oFrozenCaveman, 100, 100));
        Frames(2);
        EXPECT_TRUE(Exists(frozen));
        SetGlobal("cleanSolids", clearing);
        Destroy(ice);
        Frames(1);
        EXPECT_FALSE(Exists(frozen));
        SetGlobal("cleanSolids", 0);
    }
    ASSERT_EQ(InstanceCount(oCaveman), 1);
    CObjectInstance* caveman = First(oCaveman);
    EXPECT_EQ(GetReal(caveman, "x"), 100);
    EXPECT_EQ(GetReal(caveman, "y"), 100);
    EXPECT_EQ(GetReal(caveman, "invincible"), 20);
    EXPECT_EQ(GetReal(caveman, "status"), 98);
    EXPECT_EQ(GetReal(caveman, "counter"), 40);
}

}  // namespace
}  // namespace game_test
