// Water and lava blocks: the spurt's range, count-down and places, the drops destroyed blocks
// leave, the solid lava floor, and the splash that plays once.
#include <set>

#include "game/resource_index.h"
#include "tests/game/terrain/features_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Runs lava, water and splash instances frame by frame in a test room and checks what they throw
// up or leave behind. MarkedLava builds a block with a known count-down, and SpurtFrames turns
// instance counts into frame numbers a test can compare. The room decides the rule for a spurt:
// after GoTo(rLevel) it also needs a player near the block, in the plain start room it does not.
// StartRoom comes first in each test, before anything is created.
class Liquids : public FeaturesRoom {
protected:
    // A marked lava block at (100, 100) with the given spurt time, its counter full.
    CObjectInstance* MarkedLava(double spurtTime = 100) {
        CObjectInstance* lava = Create(oLava, 100, 100);
        Set(lava, "spurt", 1);
        Set(lava, "spurtTime", spurtTime);
        // Creation gives the block a count of its own between 100 and 300, so the counter is
        // overwritten together with spurtTime. Otherwise the first spurt would follow the created
        // count, not the requested one.
        Set(lava, "spurtCounter", spurtTime);
        return lava;
    }
    // The frames, counted from 1, in which the block threw something up.
    std::vector<int> SpurtFrames(int frames) {
        std::vector<int> at;
        for (int k = 1; k <= frames; ++k) {
            const int before = InstanceCount(oFlame) + InstanceCount(oMagma);
            Frames(1);
            if (InstanceCount(oFlame) + InstanceCount(oMagma) > before) at.push_back(k);
        }
        return at;
    }
};

TEST_F(Liquids, LavaStartsUnmarkedWithItsOwnCountDown) {
    StartRoom();
    for (int k = 0; k < 20; ++k) {
        CObjectInstance* lava = Create(oLava, 16.0f * float(k), 300);
        EXPECT_TRUE(gm::Get(lava, "type").Is("Lava"));
        EXPECT_EQ(GetReal(lava, "spurt"), 0);
        EXPECT_GE(GetReal(lava, "spurtTime"), 100);
        EXPECT_LE(GetReal(lava, "spurtTime"), 300);
        EXPECT_EQ(GetReal(lava, "spurtTime"), GetReal(lava, "spurtCounter"));
        EXPECT_FLOAT_EQ(float(GetReal(lava, "image_speed")), 0.4f);
    }
    EXPECT_EQ(GetReal(Create(oLavaSolid, 0, 400), "invincible"), 1);
}

TEST_F(Liquids, InALevelAMarkedBlockSpurtsEveryCountPlusOneStepsWhileAPlayerIsInRange) {
    StartRoom();
    GoTo(res::room::rLevel);
    CObjectInstance* lava = MarkedLava(100);
    CObjectInstance* player = Player(100 + 239, 100);
    // The counter takes 100 frames to run down and the spurt comes on the next one, so spurts are
    // 101 frames apart: 101, then 202. Frame 203 begins a third count, which leaves the counter
    // part-way for the check below.
    EXPECT_EQ(SpurtFrames(203), (std::vector<int>{101, 202}));
    EXPECT_EQ(GetReal(lava, "dist"), 239);

    // At 240 px the counter stands where it is.
    Set(player, "x", 100 + 240);
    const double counter = GetReal(lava, "spurtCounter");
    EXPECT_TRUE(SpurtFrames(150).empty());
    EXPECT_EQ(GetReal(lava, "spurtCounter"), counter);
}

TEST_F(Liquids, InALevelWithoutPlayersOrUnmarkedNothingSpurts) {
    StartRoom();
    GoTo(res::room::rLevel);
    CObjectInstance* lava = MarkedLava(3);
    // A count of 3 would give a spurt every 4 frames, so 20 frames leave time for five.
    EXPECT_TRUE(SpurtFrames(20).empty());
    EXPECT_EQ(GetReal(lava, "dist"), 2147483647);
    EXPECT_EQ(GetReal(lava, "spurtCounter"), 3);

    Set(lava, "spurt", 0.9);  // a flag is truncated: below 1 is unmarked
    Player(100, 100);
    EXPECT_TRUE(SpurtFrames(20).empty());
}

TEST_F(Liquids, OutsideTheLevelsAMarkedBlockSpurtsRegardlessOfPlayers) {
    StartRoom();
    CObjectInstance* lava = MarkedLava(2);
    EXPECT_EQ(SpurtFrames(9), (std::vector<int>{3, 6, 9}));
    // The distance is not taken here: without a player it would read 2147483647, as it does in a
    // level.
    EXPECT_EQ(GetReal(lava, "dist"), 0);
}

// What is thrown starts at (x + 8, y - 4), upward at 1 to 4 px a step, a magma blob one time
// in eight.
TEST_F(Liquids, ASpurtThrowsAFlameOrNowAndThenMagmaUpward) {
    StartRoom();
    // A count of 0 throws on every frame, so 400 frames give 400 things. One in eight is about 50
    // magma blobs, and the bounds of 20 and 85 leave room for chance.
    CObjectInstance* lava = MarkedLava(0);
    std::set<double> speeds;
    Frames(400);
    const int flames = InstanceCount(oFlame), magma = InstanceCount(oMagma);
    EXPECT_EQ(flames + magma, 400);
    EXPECT_GT(magma, 20);
    EXPECT_LT(magma, 85);
    for (int object : {oFlame, oMagma})
        Each(object, [&](CObjectInstance* thrown) {
            EXPECT_EQ(GetReal(thrown, "xstart"), 108);
            EXPECT_EQ(GetReal(thrown, "ystart"), 96);
            speeds.insert(GetReal(thrown, "yVel"));
        });
    EXPECT_EQ(speeds, (std::set<double>{-4, -3, -2, -1}));
    // The block keeps the last one made.
    CObjectInstance* last = gm::Instance(gm::Get(lava, "flame").Int());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(GetReal(last, "xstart"), 108);
}

TEST_F(Liquids, DestroyedBlocksLeaveDropsAndLavaSometimesAFallingFlame) {
    StartRoom();
    int flames = 0;
    for (int k = 0; k < 120; ++k) {
        CObjectInstance* lava = Create(oLava, 160, 160);
        const int drips = InstanceCount(oLavaDrip);
        Destroy(lava);
        EXPECT_EQ(InstanceCount(oLavaDrip), drips + 3);
        // No frames are run in this loop, so earlier flames stay in the count, and a count above
        // the tally means this block made one.
        if (InstanceCount(oFlame) > flames) {
            ++flames;
            CObjectInstance* flame = gm::Instance(gm::Get(lava, "flame").Int());
            ASSERT_NE(flame, nullptr);
            EXPECT_EQ(GetReal(flame, "x"), 168);
            EXPECT_EQ(GetReal(flame, "y"), 168);
            EXPECT_EQ(GetReal(flame, "yVel"), 4);
        }
    }
    EXPECT_EQ(InstanceCount(oFlame), flames);
    EXPECT_GT(flames, 8);
    EXPECT_LT(flames, 40);
    Destroy(Create(oWaterSwim, 32, 48));
    // The 360 lava drops made above still exist, so a count of 3 also shows that oLavaDrip is not
    // counted as oDrip.
    EXPECT_EQ(InstanceCount(oDrip), 3);
    Each(oDrip, [&](CObjectInstance* drip) {
        EXPECT_GE(GetReal(drip, "x"), 32);
        EXPECT_LE(GetReal(drip, "x"), 48);
        EXPECT_GE(GetReal(drip, "y"), 48);
        EXPECT_LE(GetReal(drip, "y"), 64);
    });
    Each(oLavaDrip, [&](CObjectInstance* drip) {
        EXPECT_GE(GetReal(drip, "x"), 160);
        EXPECT_LE(GetReal(drip, "x"), 176);
    });
}

TEST_F(Liquids, ASplashPlaysItsAnimationOnce) {
    StartRoom();
    CObjectInstance* splash = Create(oSplash, 50, 50);
    EXPECT_FLOAT_EQ(float(GetReal(splash, "image_speed")), 0.6f);
    const int32_t id = gm::Id(splash);
    Frames(1);
    EXPECT_TRUE(Exists(id));
    Frames(2);
    EXPECT_FALSE(Exists(id));
}

}  // namespace
}  // namespace game_test
