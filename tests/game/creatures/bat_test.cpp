// oBat: waking under its ceiling, climbing from a far player, facing its target, and its kill.
#include "game/resource_index.h"
#include "tests/game/creatures/creatures_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Tests for waking and crushing create the bat at rest; those about flight start it already
// attacking, so they need no ceiling.
class Bat : public CreaturesRoom {
protected:
    CObjectInstance* Flying(float x, float y) { return CreateIn(oBat, x, y, 1); }  // ATTACK
};

// The first two rows fit a drop measured from the bat's y of 96: 16 leaves it asleep, 17 wakes it.
// The last two fit a distance from its centre at 104: 89 wakes it, 90 does not.
TEST_F(Bat, APlayerWakesItOnlyMoreThanSixteenPixelsBelowAndUnderNinetyAway) {
    // This cell ends at y 96, right on top of the bat, which gives it a ceiling to hang from.
    Cells(96, 80, {"#"});
    struct Case {
        float y;
        double status;
    };
    // The bat's centre is (104, 104); the player stands right below it.
    for (const Case& c : {Case{112, 0}, Case{113, 1}, Case{193, 1}, Case{194, 0}}) {
        CObjectInstance* bat = Create(oBat, 96, 96);
        CObjectInstance* p = StandIn(104, c.y);
        Set(p, "invincible", 30);  // no harm from the bat's touch
        Frames(1);
        EXPECT_EQ(GetReal(bat, "status"), c.status) << c.y;
        // Even in the rows that wake it, the hanging sprite outlasts the waking step.
        EXPECT_EQ(GetReal(bat, "sprite_index"), res::sprite::sBatHang);
        Remove({bat, p});
    }
    // The record runs over all four rows, so two entries mean that only the waking rows made a
    // sound; 301 is sndBat.
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{301, 301}));
}

TEST_F(Bat, APlayerAtOneHundredSixtyIsFarAndTheBatClimbs) {
    struct Case {
        float gap;
        double yVel;
    };
    // The player is straight below the bat's centre at (208, 108), so the gap is the whole
    // distance. y grows downwards: -1 climbs away, 1 dives at the player.
    for (const Case& c : {Case{160, -1}, Case{159, 1}}) {
        CObjectInstance* bat = Flying(200, 100);
        CObjectInstance* p = StandIn(208, 108 + c.gap);
        Frames(1);
        EXPECT_EQ(GetReal(bat, "dist"), c.gap);
        EXPECT_NEAR(GetReal(bat, "xVel"), 0, 1e-6) << c.gap;
        EXPECT_NEAR(GetReal(bat, "yVel"), c.yVel, 1e-6) << c.gap;
        Remove({bat, p});
    }
}

TEST_F(Bat, ATargetAtItsCentreLineCountsAsOnTheRight) {
    struct Case {
        float x;
        int sprite;
    };
    for (const Case& c : {Case{208, res::sprite::sBatRight}, Case{207, res::sprite::sBatLeft}}) {
        CObjectInstance* bat = Flying(200, 100);
        CObjectInstance* p = StandIn(c.x, 150);
        Frames(1);
        EXPECT_EQ(GetReal(bat, "sprite_index"), c.sprite) << c.x;
        Remove({bat, p});
    }
}

TEST_F(Bat, ItNeverHeadsDownIntoWaterBelowIt) {
    Cells(196, 112, {"W"});
    CObjectInstance* bat = Flying(192, 100);  // water at (200, 116), none at (192, 112)
    // About 106 pixels from the bat's centre, (52, 92) away: under the 160 that makes a bat climb,
    // so only the water explains the heading of 90.
    StandIn(260, 200);
    Frames(1);
    EXPECT_EQ(GetReal(bat, "dir"), 90);
    EXPECT_NEAR(GetReal(bat, "yVel"), -1, 1e-6);
}

TEST_F(Bat, ABatInABlockIsCrushedAndCountedUnlessItsKillIsCleared) {
    Cells(96, 96, {"#"});
    CObjectInstance* bat = Create(oBat, 96, 96);
    Frames(1);
    EXPECT_EQ(InstanceCount(oBat), 0);
    EXPECT_EQ(Tally("bats"), 1);
    EXPECT_EQ(Tally("kills"), 1);
    // The per-kind count stays at 0 because SetUp leaves isRealLevel answering 0; the tallies
    // above move regardless.
    EXPECT_EQ(Kills(0), 0);
    bat = Create(oBat, 96, 96);
    Set(bat, "countsAsKill", 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oBat), 0);
    // Still the 1 left by the first bat: the second was destroyed without being counted.
    EXPECT_EQ(Tally("bats"), 1);
}

}  // namespace
}  // namespace game_test
