// oFrog and oFireFrog: the croak and leap at a near player, the rest after landing, the wall
// rule, and what each leaves at death.
#include "game/resource_index.h"
#include "tests/game/creatures/creatures_room.h"

namespace game_test {
namespace {

using namespace res::object;

class Frogs : public CreaturesRoom {};

TEST_F(Frogs, AFrogCroaksForAPlayerUnderSixtyFourAwayThenLeapsAtIt) {
    Cells(64, 112, {"##########"});
    // One pixel decides it: a gap of 63 sets status 1, while 64 leaves the frog at 0.
    for (const auto& [gap, croaks] : {std::pair<double, bool>{63, true}, {64, false}}) {
        CObjectInstance* frog = Create(oFrog, 96, 96);
        // Placed well to the right, so that Apart can slide it in to the wanted gap.
        CObjectInstance* p = StandIn(300, 104);
        ASSERT_EQ(Apart(frog, p, gap), gap);
        Frames(1);
        EXPECT_EQ(GetReal(frog, "status"), croaks ? 1 : 0) << gap;
        // The record is not cleared between rows: the first row adds the one croak and the second
        // adds none, so the size is 1 both times.
        EXPECT_EQ(Sounds("playSoundAt").size(), 1u);
        if (croaks) {
            // The croak and the leap are separate steps, so the velocities are read one frame
            // later. The upward speed varies, hence a range.
            Frames(1);
            EXPECT_GE(GetReal(frog, "yVel"), -4);
            EXPECT_LE(GetReal(frog, "yVel"), -2);
            EXPECT_EQ(GetReal(frog, "xVel"), 3);
            EXPECT_EQ(GetReal(frog, "facing"), 1);
        }
        Remove({frog, p});
    }
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{302});
}

TEST_F(Frogs, APlayerAtTheSameXMakesItLeapRightAndOneOnTheLeftLeft) {
    Cells(64, 112, {"##########"});
    // The comparison is with the frog's x of 96, not its centre: an equal x leaps right, and one
    // pixel less leaps left.
    for (const auto& [px, xVel] : {std::pair<float, double>{96, 3}, {95, -3}}) {
        CObjectInstance* frog = Create(oFrog, 96, 96);
        Set(frog, "status", 1);  // BOUNCE, on the ground
        CObjectInstance* p = StandIn(px, 60);
        Frames(1);
        EXPECT_EQ(GetReal(frog, "xVel"), xVel) << px;
        EXPECT_EQ(GetReal(frog, "facing"), xVel > 0 ? 1 : 0);
        Remove({frog, p});
    }
}

TEST_F(Frogs, OnLandingItRestsTenToFortySteps) {
    Cells(64, 112, {"####"});
    // Its 16 pixels end at 112, the top of the floor, so the first step already counts as a
    // landing.
    CObjectInstance* frog = Create(oFrog, 80, 96);
    Set(frog, "status", 2);  // RECOVER
    Set(frog, "xVel", 3);
    Frames(1);
    EXPECT_EQ(GetReal(frog, "status"), 0);
    EXPECT_EQ(GetReal(frog, "xVel"), 0);
    EXPECT_GE(GetReal(frog, "counter"), 10);
    EXPECT_LE(GetReal(frog, "counter"), 40);
    EXPECT_EQ(GetReal(frog, "sprite_index"), res::sprite::sFrogLeft);
}

TEST_F(Frogs, AWallOnItsRightSendsItBack) {
    Cells(96, 80, {"#", "#"});
    CObjectInstance* frog = Create(oFrog, 82, 88);  // its box's right edge at 96
    Set(frog, "status", 2);
    Set(frog, "xVel", 3);
    Frames(1);
    // The wall does not mirror the speed: 3 becomes -1, not -3.
    EXPECT_EQ(GetReal(frog, "xVel"), -1);
    EXPECT_EQ(GetReal(frog, "sprite_index"), res::sprite::sFrogJumpL);
}

TEST_F(Frogs, ADeadFireFrogLeavesItsBombEvenWhenTheKillDoesNotCount) {
    // Both rows expect 1: the first frog raises the tally from 0, and the second, which does not
    // count, leaves it there.
    for (const auto& [counts, tally] : {std::pair<double, double>{1, 1}, {0, 1}}) {
        CObjectInstance* frog = Create(oFireFrog, 200, 100);
        Set(frog, "hp", 0);
        Set(frog, "countsAsKill", counts);
        Frames(1);
        EXPECT_EQ(InstanceCount(oFireFrog), 0);
        EXPECT_EQ(Tally("firefrogs"), tally) << counts;
    }
    // One bomb from each frog, including the uncounted one.
    EXPECT_EQ(InstanceCount(oFireFrogBomb), 2);
    EXPECT_EQ(InstanceCount(oBlood), 0);
    // The bomb appears at the middle of the frog's width, 200 + 8.
    EXPECT_EQ(GetReal(First(oFireFrogBomb), "x"), 208);
}

TEST_F(Frogs, AFireFrogTheLavaTakesOverItsTopLeavesNoBomb) {
    // The lava spans y 84 to 99 and the frog starts at 100, so it lies just over the frog without
    // covering it. This death leaves no bomb, unlike the one from hp 0.
    Create(oLava, 200, 84);  // covers (208, 99), not its bottom row
    Create(oFireFrog, 200, 100);
    Frames(1);
    EXPECT_EQ(InstanceCount(oFireFrog), 0);
    EXPECT_EQ(InstanceCount(oFireFrogBomb), 0);
}

TEST_F(Frogs, AFrogBurstsIntoBloodAndCountsAsAFrog) {
    // Needed for the enemyKills check below; the plain tallies rise without it.
    RealLevel() = true;
    CObjectInstance* frog = Create(oFrog, 200, 100);
    Set(frog, "hp", 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oBlood), 3);
    EXPECT_EQ(Kills(8), 1);
    EXPECT_EQ(Tally("frogs"), 1);
    EXPECT_EQ(Tally("kills"), 1);
}

}  // namespace
}  // namespace game_test
