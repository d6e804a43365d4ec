// oVampire: its first slide, the charge range, the bat form under a player above, whip and
// machete hits, the stomp, the blood it drinks, its drops and the puff when pushed into a block.
#include "game/resource_index.h"
#include "tests/game/creatures/beasts_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Checks oVampire by setting up one small scene at a time and reading its variables back. Sliding,
// charging and dying are driven by Frames, while hits, the stomp and the blood go through Touch,
// with no frame run between hits. The status checked is 2 for a charge, 7 for the bat, 98 after a
// hit and 99 for a dead one. The damage figures count down from a starting hp of 6.
class Vampire : public BeastsRoom {};

TEST_F(Vampire, ANewOneSlidesRightAtTwoAndAHalfLosingATenthAStep) {
    CObjectInstance* vampire = Create(oVampire, 100, 20);  // in the air, nobody about
    double x = GetReal(vampire, "x");
    // Step k moves at the speed left by the step before: step 1 at 2.5, leaving 2.4, and step 20
    // at 0.6, leaving 0.5.
    for (int k = 1; k <= 20; ++k) {
        Frames(1);
        const double speed = 2.5 - 0.1 * (k - 1);
        const double moved = GetReal(vampire, "x") - x;
        // A speed of 2.5 may come out as 2 or 3 pixels; x is read again after each step so that
        // the difference does not add up.
        EXPECT_GE(moved, static_cast<int>(speed)) << k;
        EXPECT_LE(moved, static_cast<int>(speed) + 1) << k;
        EXPECT_NEAR(GetReal(vampire, "xVel"), speed - 0.1, 1e-9) << k;
        x = GetReal(vampire, "x");
    }
    Frames(1);  // 0.4 is too slow to keep
    EXPECT_EQ(GetReal(vampire, "xVel"), 0);
}

TEST_F(Vampire, APlayerNinetyFivePixelsAwayStartsAChargeAtFourAndOneAtNinetySixDoesNot) {
    Cells(64, 112, {"##################"});
    // For a gap of 95 the player is at 211 with its near edge at 203, and the vampire's centre is
    // at 108.
    for (const auto& [gap, status] : {std::pair<double, double>{95, 2}, {96, 1}}) {
        CObjectInstance* vampire = Create(oVampire, 100, 96);
        // Without this the opening slide could change the gap before the range is checked.
        Set(vampire, "xVel", 0);
        // The box of the stand-in spans x - 8 to x + 8; the gap is to the vampire's centre.
        CObjectInstance* p = StandIn(static_cast<float>(108 + gap + 8), 104);
        Frames(1);
        EXPECT_EQ(GetReal(vampire, "status"), status) << gap;
        if (status == 2) {
            EXPECT_EQ(GetReal(vampire, "facing"), 1);
            Frames(1);
            // The charge starts at 4 and has already lost its first tenth here; the next step
            // still covers 4 pixels.
            EXPECT_NEAR(GetReal(vampire, "xVel"), 3.9, 1e-9);
            const double x = GetReal(vampire, "x");
            Frames(1);
            EXPECT_EQ(GetReal(vampire, "x") - x, 4);
        }
        Remove({vampire, p});
    }
}

TEST_F(Vampire, UnderAPlayerOnALedgeAChargingOneTurnsIntoABatButNotInWater) {
    Cells(64, 112, {"##########"});
    // The dry pass has to come first, because the water laid for the second is not taken away
    // again.
    for (const bool wet : {false, true}) {
        if (wet) Cells(96, 96, {"WW"});
        CObjectInstance* vampire = CreateIn(oVampire, 100, 96, 2);
        CObjectInstance* p = StandIn(110, 76);  // 20 pixels above
        Frames(1);
        EXPECT_EQ(GetReal(vampire, "status"), wet ? 2 : 7) << wet;
        Remove({vampire, p});
    }
}

TEST_F(Vampire, AWhipHitsOnceAStunAndAMacheteEveryStepOfOverlap) {
    CObjectInstance* vampire = Create(oVampire, 100, 100);
    CObjectInstance* whip = Weapon(90, 100, "Whip", 1);
    Touch(vampire, whip, oWhip);
    EXPECT_EQ(GetReal(vampire, "hp"), 5);
    EXPECT_EQ(GetReal(vampire, "status"), 98);
    EXPECT_EQ(GetReal(vampire, "counter"), 60);
    EXPECT_EQ(GetReal(vampire, "yVel"), -3);
    EXPECT_EQ(GetReal(vampire, "xVel"), 2);  // away from a whip on its left
    // No frame has run since the first hit, so the vampire is still stunned and the same whip
    // takes nothing.
    Touch(vampire, whip, oWhipPre);
    EXPECT_EQ(GetReal(vampire, "hp"), 5);

    CObjectInstance* fresh = Create(oVampire, 100, 100);
    CObjectInstance* machete = Weapon(120, 100, "Machete", 2);
    // Each touch takes the machete's 2, from 6 to 4 to 2 to 0, with no pause after the first hit.
    for (const double hp : {4, 2, 0}) {
        Touch(fresh, machete, oWhipPre);
        EXPECT_EQ(GetReal(fresh, "hp"), hp);
        EXPECT_EQ(GetReal(fresh, "xVel"), -2);
    }
}

TEST_F(Vampire, AStompAfterFortyStepsOfFallTakesThreeAndNineInSpikeShoes) {
    // 6 less 3 leaves 3, and 6 less 9 leaves -3: hp is not held at zero.
    for (const auto& [shoes, hp] : {std::pair<double, double>{0, 3}, {1, -3}}) {
        gm::SetGlobal("hasSpikeShoes", shoes, 1);
        CObjectInstance* vampire = Create(oVampire, 100, 100);
        CObjectInstance* p = StandIn(110, 96);
        Falling(p, 40);
        Touch(vampire, p, oCharacter);
        EXPECT_EQ(GetReal(vampire, "hp"), hp) << shoes;
        EXPECT_EQ(GetReal(vampire, "status"), 98) << shoes;
        EXPECT_EQ(GetReal(p, "yVel"), -7) << shoes;
        EXPECT_EQ(GetReal(p, "fallTimer"), 0) << shoes;
        // A body already down neither bounces the player nor is hurt again.
        Falling(p, 40);
        Touch(vampire, p, oCharacter);
        EXPECT_EQ(GetReal(vampire, "hp"), hp) << shoes;
        // 5 is the falling speed; a second bounce would have left -7.
        EXPECT_EQ(GetReal(p, "yVel"), 5) << shoes;
        Remove({vampire, p});
    }
}

TEST_F(Vampire, ItsTouchHarmsAndThePlayersBloodHealsIt) {
    CObjectInstance* vampire = Create(oVampire, 100, 100);
    CObjectInstance* p = StandIn(104, 96);
    Touch(vampire, p, oCharacter);
    EXPECT_EQ(GetReal(p, "xVel"), 6);
    EXPECT_EQ(GetReal(p, "yVel"), -6);
    EXPECT_EQ(LastCall("scrPlayerHurt")->arguments.at(1), 1);
    ASSERT_EQ(InstanceCount(oBlood), 1);
    Touch(vampire, First(oBlood), oBlood);
    EXPECT_EQ(GetReal(vampire, "hp"), 7);
    Frames(1);
    EXPECT_EQ(InstanceCount(oBlood), 0);
}

TEST_F(Vampire, ADeadOneLeavesThreeBonesASkullAndAFreeCape) {
    RealLevel() = true;
    // It starts in status 99, so one frame is enough for the death and its drops.
    CObjectInstance* vampire = CreateIn(oVampire, 100, 100, 99);
    Frames(1);
    EXPECT_EQ(InstanceCount(oVampire), 0);
    EXPECT_EQ(InstanceCount(oBone), 3);
    EXPECT_EQ(InstanceCount(oSkull), 1);
    ASSERT_EQ(InstanceCount(oCapePickup), 1);
    EXPECT_EQ(GetReal(First(oCapePickup), "cost"), 0);
    EXPECT_EQ(GetReal(First(oCapePickup), "forSale"), 0);
    EXPECT_EQ(Kills(7), 1);
    EXPECT_EQ(Tally("vampires"), 1);
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{321}));
    (void)vampire;
}

TEST_F(Vampire, PushedIntoABlockItGoesUpInSmokeAndLeavesNothing) {
    Cells(96, 96, {"#"});
    Create(oVampire, 96, 96);
    Frames(1);
    EXPECT_EQ(InstanceCount(oVampire), 0);
    EXPECT_EQ(InstanceCount(oSmokePuff), 1);
    // Neither count can be negative, so a sum of 0 means both are 0.
    EXPECT_EQ(InstanceCount(oBone) + InstanceCount(oCapePickup), 0);
    EXPECT_EQ(Tally("vampires") + Tally("kills"), 0);
}

}  // namespace
}  // namespace game_test
