// The firearms and the teleporter: shot speeds from the player's speed and fresh draws, the
// recoil and cool-down, and the teleport's target, lift, ball and telefrag.
#include <cmath>

#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;

class ItemWeapons : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(); }
    // Removes the instances of one object between rounds, so that InstanceCount and First refer to
    // the latest shot.
    void Clear(int object) {
        gm::With(object, p, p,
                 [](CObjectInstance* s, CObjectInstance*) { gm::Call(s, s, "instance_destroy"); });
    }
};

// The speed is the player's speed in the facing direction plus the draw, raised to 6 if it falls
// short. Facing right, 3 + 8 gives 11, while -4 + 8 gives 4 and becomes 6; the left side mirrors
// this, so 4 - 8 gives -4 and becomes -6.
TEST_F(ItemWeapons, APistolShotLeavesAtTheRunningSpeedPlusTheDrawAtLeastSix) {
    struct Case {
        const char* facing;
        double xVel, draw, expected;
    };
    const Case cases[] = {{"RIGHT", 3, 6, 9},   {"RIGHT", 3, 8, 11}, {"RIGHT", 0, 6, 6},
                          {"RIGHT", 0, 8, 8},   {"RIGHT", -4, 8, 6}, {"LEFT", -3, 6, -9},
                          {"LEFT", -3, 8, -11}, {"LEFT", 4, 8, -6}};
    InHands(oPistol, "Pistol");
    for (const Case& c : cases) {
        Clear(oBullet);
        Face(c.facing);
        // Each shot leaves recoil in both speeds and a cool-down of 20, so all three are set anew;
        // otherwise the next round would start from wrong speeds or not fire.
        Set(p, "xVel", c.xVel);
        Set(p, "yVel", 0);
        Set(p, "firing", 0);
        Draws({c.draw});
        Use();
        ASSERT_EQ(InstanceCount(oBullet), 1) << c.facing << " " << c.xVel;
        CObjectInstance* bullet = First(oBullet);
        EXPECT_EQ(GetReal(bullet, "xVel"), c.expected) << c.facing << " " << c.xVel;
        EXPECT_EQ(GetReal(bullet, "yVel"), 0);
        EXPECT_EQ(GetReal(bullet, "owner"), gm::Id(p));
        const bool left = c.facing[0] == 'L';
        // The muzzle is not symmetrical about the player's x of 160: 9 pixels to the left, 8 to
        // the right.
        EXPECT_EQ(GetReal(bullet, "x"), left ? 151 : 168);
        EXPECT_EQ(GetReal(bullet, "y"), 198);
        EXPECT_EQ(GetReal(p, "firing"), 20);
        EXPECT_EQ(GetReal(p, "xVel"), c.xVel + (left ? 1 : -1));  // the recoil
        EXPECT_EQ(GetReal(p, "yVel"), -1);
    }
    // Blasts are not cleared between rounds, so they add up to the table's three shots to the left
    // and five to the right.
    EXPECT_EQ(InstanceCount(oShotgunBlastLeft), 3);
    EXPECT_EQ(InstanceCount(oShotgunBlastRight), 5);
    EXPECT_EQ(GetReal(First(oShotgunBlastRight), "x"), 168);
    EXPECT_EQ(GetReal(First(oShotgunBlastRight), "y"), 201);

    // Cooling down, ducking or facing neither side: nothing at all.
    Clear(oBullet);
    Set(p, "firing", 5);
    Use();
    Set(p, "firing", 0);
    // A number matching neither LEFT nor RIGHT, so neither firing branch is taken.
    Set(p, "facing", 7);
    Use();
    Face("RIGHT");
    Duck();
    Use();
    EXPECT_EQ(InstanceCount(oBullet), 0);
    // One sound for each of the eight table rows; the three refused uses added none.
    EXPECT_EQ(Sounds("playSoundAt").size(), 8u);
}

TEST_F(ItemWeapons, EachShotgunBulletDrawsItsOwnSpeedAndSpread) {
    InHands(oShotgun, "Shotgun");
    Set(p, "state", GetReal(p, "HANGING"));
    // No draws are queued, so the stub falls back on the engine's generator. Seeding it makes the
    // six bullets repeatable, and the same seed further down replays them.
    Call("random_set_seed", {1234});
    Use();
    ASSERT_EQ(InstanceCount(oBullet), 6);
    EXPECT_EQ(GetReal(p, "firing"), 40);
    EXPECT_EQ(GetReal(p, "xVel"), 0);  // no recoil while hanging
    EXPECT_EQ(GetReal(p, "yVel"), 0);
    // The same draws again: rand(6, 8), then the first random(1) minus the second.
    Call("random_set_seed", {1234});
    for (int k = 0; k < 6; ++k) {
        const double speed = std::floor(CallReal("random", {3})) + 6;
        // The first draw gets its own statement because C++ does not fix the order in which the
        // two sides of a minus are evaluated, and swapped draws would flip the sign of the spread.
        const double first = CallReal("random", {1});
        const double spread = first - CallReal("random", {1});
        // Matching bullet k to the k-th set of draws relies on instance_find listing the bullets
        // in the order they were created.
        CObjectInstance* bullet = Nth(oBullet, k);
        EXPECT_EQ(GetReal(bullet, "xVel"), speed) << k;
        EXPECT_EQ(GetReal(bullet, "yVel"), spread) << k;
        EXPECT_EQ(GetReal(bullet, "owner"), gm::Id(p));
    }
    // Standing, the shotgun kicks three times as hard as the pistol.
    Set(p, "state", GetReal(p, "STANDING"));
    Set(p, "firing", 0);
    Use();
    EXPECT_EQ(GetReal(p, "xVel"), -3);
    EXPECT_EQ(GetReal(p, "yVel"), -1);
}

TEST_F(ItemWeapons, TheWebCannonAndTheSceptreShootUnowned) {
    InHands(oWebCannon, "Web Cannon");
    Face("LEFT");
    // The shot's own Create draws its speed, side and flight time first.
    Draws({1, 2, 30, 7});
    Use();
    ASSERT_EQ(InstanceCount(oWebBall), 1);
    CObjectInstance* ball = First(oWebBall);
    EXPECT_EQ(GetReal(ball, "xVel"), -7);
    EXPECT_EQ(GetReal(ball, "x"), 148);
    EXPECT_EQ(GetReal(ball, "y"), 198);
    EXPECT_EQ(GetReal(ball, "owner"), 0);
    EXPECT_EQ(GetReal(First(oShotgunBlastLeft), "x"), 148);
    EXPECT_EQ(GetReal(First(oShotgunBlastLeft), "y"), 200);
    EXPECT_EQ(GetReal(p, "i"), 1);
    EXPECT_EQ(GetReal(p, "firing"), 20);

    InHands(oSceptre, "Sceptre");
    Set(p, "firing", 0);
    // The web cannon's shot left recoil behind; clearing it lets the later zero show that the
    // sceptre has none.
    Set(p, "xVel", 0);
    Face("RIGHT");
    // One draw for each spark's horizontal speed, which is why spark k is expected at k + 1.
    Draws({1, 2, 3});
    Use();
    ASSERT_EQ(InstanceCount(oPsychicCreateP), 3);
    for (int k = 0; k < 3; ++k) {
        CObjectInstance* spark = Nth(oPsychicCreateP, k);
        EXPECT_EQ(GetReal(spark, "xVel"), k + 1);
        // The vertical speeds do not come from the queue, so their range is checked instead of
        // exact values.
        EXPECT_GT(GetReal(spark, "yVel"), -2);
        EXPECT_LE(GetReal(spark, "yVel"), 0);
        EXPECT_EQ(GetReal(spark, "x"), 172);
        EXPECT_EQ(GetReal(spark, "y"), 204);
    }
    ASSERT_EQ(InstanceCount(oPsychicWaveP), 1);
    EXPECT_EQ(GetReal(First(oPsychicWaveP), "xVel"), 6);
    EXPECT_EQ(GetReal(First(oPsychicWaveP), "y"), 198);
    EXPECT_EQ(GetReal(p, "obj"), gm::Id(First(oPsychicWaveP)));
    EXPECT_EQ(GetReal(p, "xVel"), 0);  // no recoil
    EXPECT_EQ(InstanceCount(oShotgunBlastRight), 0);
    // 202 is sndShotgun, which the web cannon shares, and 203 is sndPsychic for the sceptre.
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{202, 203}));
}

TEST_F(ItemWeapons, TheTeleporterTargetIsRaisedAboveTheTopOrClampedAtTheEdge) {
    InHands(oTeleporter, "Teleporter");
    Set(p, "y", 40);
    Keys(false, true);
    // The draw counts 16-pixel cells: 4 gives 64 pixels, and 40 - 64 = -24 lies above the room's
    // top.
    Draws({4});
    Use();
    EXPECT_EQ(GetReal(p, "ty"), 24);  // -24 raised by 16 three times
    EXPECT_EQ(GetReal(p, "x"), 160);
    EXPECT_EQ(GetReal(p, "y"), 24);
    EXPECT_EQ(GetReal(p, "state"), 16);
    EXPECT_EQ(InstanceCount(oFlareSpark), 3);

    Set(p, "x", 40);
    Set(p, "y", 200);
    Set(p, "state", GetReal(p, "CLIMBING"));
    Keys(false);
    Face("LEFT");
    Draws({4});
    Use();
    // 40 - 64 is again -24, but sideways the target is clamped to 8 in one go instead of being
    // raised in steps.
    EXPECT_EQ(GetReal(p, "tx"), 8);
    EXPECT_EQ(GetReal(p, "x"), 8);
    EXPECT_EQ(GetReal(p, "y"), 200);
    EXPECT_EQ(GetReal(p, "state"), 16);
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{204, 204}));

    // No new target while cooling down: back to the last one.
    Set(p, "x", 300);
    Set(p, "firing", 4);
    Use();
    EXPECT_EQ(GetReal(p, "x"), 8);
}

TEST_F(ItemWeapons, AFirstTeleportWithoutATargetGoesNowhere) {
    InHands(oTeleporter, "Teleporter");
    // The cool-down keeps a target from being chosen, and this player has no earlier one to return
    // to, so the use has no effect and makes no sound.
    Set(p, "firing", 4);
    Use();
    EXPECT_EQ(GetReal(p, "x"), 160);
    EXPECT_EQ(GetReal(p, "y"), 200);
    EXPECT_EQ(GetReal(p, "state"), GetReal(p, "STANDING"));
    EXPECT_EQ(InstanceCount(oFlareSpark), 0);
    EXPECT_TRUE(Sounds("playSoundAt").empty());
}

TEST_F(ItemWeapons, ATargetInsideGroundIsLiftedAtMostThreeTimes) {
    // A column of bricks from 40 px above the target down to it.
    for (float y = 144; y <= 192; y += 16)
        Create(oBrick, 224, y);
    InHands(oTeleporter, "Teleporter");
    Draws({4});  // 160 + 64 = 224
    Use();
    EXPECT_EQ(GetReal(p, "x"), 224);
    EXPECT_EQ(GetReal(p, "n"), 3);
    // The target starts at y 200, and lifts of 16 give 184, 168 and 152. That last place is still
    // within the brick at 144, so it is the limit of three that ends the search, not free space.
    EXPECT_EQ(GetReal(p, "y"), 152);
}

// A file-level variable, because the event handler is a plain function and cannot capture anything
// from the test.
double g_hpAtDestroy = 0;

// Reads hp while the bat is being destroyed; afterwards the instance can no longer be asked.
void BatDestroy(CObjectInstance* self, CObjectInstance*) {
    g_hpAtDestroy = gm::GetReal(self, "hp");
}

class Teleporting : public ItemUseRoom {
protected:
    void SetUp() override {
        const int destroy = AddEvent("test_oBat_Destroy", BatDestroy);
        // The hook has to be in place before StartItems, which starts the level with the bat's
        // extra event.
        editGame = [destroy](SPackGame& game) {
            game.objects[size_t(oBat)].events.push_back({1, 0, destroy});
        };
        StartItems();
    }
};

TEST_F(Teleporting, TheBallComesAlongAndACreatureAtTheArrivalIsKilled) {
    CObjectInstance* ball = Thing(oBall, 100, 208);
    Set(ball, "owner", 1);
    // A second ball with another owner, and a link tied to it, serve as the control: they must
    // stay put while the player's own ball and links travel.
    CObjectInstance* otherBall = Thing(oBall, 60, 208);
    Set(otherBall, "owner", 2);
    CObjectInstance* links[3];
    for (int k = 0; k < 3; ++k) {
        links[k] = Create(oChain, 120 + 8 * k, 200);
        Set(links[k], "ball", gm::Id(ball));
    }
    CObjectInstance* stray = Create(oChain, 50, 200);
    Set(stray, "ball", gm::Id(otherBall));
    CObjectInstance* bat = Create(oBat, 256, 196);
    Set(bat, "hp", 5);
    const int32_t batId = gm::Id(bat);
    // The variable outlives a single test, so it is reset to keep an old value from passing the
    // check.
    g_hpAtDestroy = 0;

    InHands(oTeleporter, "Teleporter");
    Draws({6});  // 160 + 96 = 256
    Use();
    EXPECT_EQ(GetReal(p, "x"), 256);
    for (CObjectInstance* moved : {ball, links[0], links[1], links[2]}) {
        EXPECT_EQ(GetReal(moved, "x"), 256);
        EXPECT_EQ(GetReal(moved, "y"), 200);
    }
    EXPECT_EQ(GetReal(otherBall, "x"), 60);
    EXPECT_EQ(GetReal(stray, "x"), 50);
    EXPECT_FALSE(Exists(batId));
    // The bat had 5, so the arrival took 99 from it before the destroy event ran: 5 - 99 = -94.
    EXPECT_EQ(g_hpAtDestroy, -94);
    EXPECT_GE(InstanceCount(oBlood), 1);
    EXPECT_EQ(GetReal(p, "obj"), batId);
}

}  // namespace
}  // namespace game_test
