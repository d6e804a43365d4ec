// The cavemen's and hawkmen's shared Step, their swing hits and the caveman's contact with a
// character.
#include <cmath>

#include "game/resource_index.h"
#include "tests/game/bosses/bosses_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The status numbers used here are 1 for walking, 2 for charging, 98 for stunned and 99 for dead.
// A walker's centre line is x + 8.
class Walkers : public BossesRoom {};

// moveTo takes the speed in whole pixels with the fraction's extra pixel now and then.
TEST_F(Walkers, WalkingGivesMoveToOnePointFourAStepAndChargingTwoPointNine) {
    Cells(32, 112, {"##################"});
    for (const auto& [status, speed] : {std::pair<double, double>{1, 1.4}, {2, 2.9}}) {
        Call("random_set_seed", {7});
        CObjectInstance* caveman = CreateIn(oCaveman, 160, 96, status);
        Set(caveman, "xVel", 0);
        // The first step only has to set the speed; the movement is measured over the second.
        Frames(1);
        EXPECT_NEAR(GetReal(caveman, "xVel"), speed, 1e-9) << status;
        const double x = GetReal(caveman, "x");
        Frames(1);
        // The fraction left after the whole pixels is 1.4 - 1 = 0.4 for walking and 2.9 - 1 - 1 =
        // 0.9 for charging.
        EXPECT_NEAR(GetReal(caveman, "xVelFrac"), speed - 1 - (speed > 2), 1e-9) << status;
        const double moved = GetReal(caveman, "x") - x;
        // The fraction can add one pixel, so a walking step covers 1 or 2 pixels and a charging
        // step 2 or 3.
        EXPECT_TRUE(moved == std::floor(speed) || moved == std::ceil(speed)) << moved;
        Remove({caveman});
        RemoveAll(oEnemySight);
    }
}

TEST_F(Walkers, AStunnedWalkerOutOfHitPointsDiesAtRestAndItsKillCountsOnceInTheNextStep) {
    RealLevel() = true;
    Cells(32, 112, {"##########"});
    struct Case {
        int object, kind;
        const char* tally;
    };
    for (const Case& c : {Case{oCaveman, 4, "cavemen"}, Case{oHawkman, 18, "hawkmen"}}) {
        CObjectInstance* w = CreateIn(c.object, 96, 96, 98);
        // Death waits until the walker is at rest, so clearing the speeds and the bounce lets it
        // come in the very next step.
        for (const char* name : {"hp", "xVel", "yVel", "bounced"})
            Set(w, name, 0);
        // A full stun counter shows that death does not wait for the stun to run out.
        Set(w, "counter", 200);
        Frames(1);
        EXPECT_EQ(GetReal(w, "status"), 99) << c.tally;
        EXPECT_EQ(GetReal(w, "xVel"), 0);
        EXPECT_EQ(GetReal(w, "yVel"), 0);
        // The step that turns 98 into 99 books nothing yet; the tally follows in the step after.
        EXPECT_EQ(Tally(c.tally), 0);
        Frames(1);
        EXPECT_EQ(Tally(c.tally), 1) << c.tally;
        Set(w, "xVel", 3);  // a corpse knocked about counts no second time
        Frames(3);
        EXPECT_EQ(Tally(c.tally), 1) << c.tally;
        EXPECT_EQ(Kills(c.kind), 1);
        EXPECT_EQ(GetReal(w, "dead"), 1);
        Remove({w});
    }
    // The total is not cleared between the passes, so it holds one kill of each kind.
    EXPECT_EQ(Tally("kills"), 2);
}

TEST_F(Walkers, AWalkerInsideASolidBleedsThreeAndGoesWithoutAKill) {
    Cells(96, 96, {"#"});
    CObjectInstance* caveman = Create(oCaveman, 96, 96);
    Set(caveman, "xVel", 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oCaveman), 0);
    const SStubCall* blood = LastCall("scrCreateBlood");
    ASSERT_NE(blood, nullptr);
    // The blood starts at the walker's middle, 96 + 8 on both axes, and the last argument is the
    // amount.
    EXPECT_EQ(blood->arguments, (std::vector<double>{104, 104, 3}));
    EXPECT_EQ(Tally("cavemen"), 0);
    EXPECT_EQ(Tally("kills"), 0);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{402});
}

TEST_F(Walkers, AStunnedWalkerCountsItsStunDownOnlyOnTheGround) {
    Cells(32, 112, {"####"});
    // The floor spans x 32 to 96 at y 112. A walker at (48, 96) stands on it and loses 1 a step,
    // while the one at (200, 20) has nothing below and keeps its 200.
    CObjectInstance* grounded = CreateIn(oCaveman, 48, 96, 98);
    CObjectInstance* flying = CreateIn(oCaveman, 200, 20, 98);
    for (CObjectInstance* w : {grounded, flying}) {
        Set(w, "counter", 200);
        Set(w, "xVel", 0);
    }
    Frames(2);
    EXPECT_EQ(GetReal(grounded, "counter"), 198);
    EXPECT_EQ(GetReal(flying, "counter"), 200);
    EXPECT_EQ(GetReal(flying, "status"), 98);
}

TEST_F(Walkers, ACavemanIsStompedOnlyFromAboveItsMiddleAndWithinEightOfItsCentreLine) {
    struct Case {
        double dx, dy, fallTimer, shoes, damage;
        bool harmed;
    };
    // The centre line is 104 and the middle 8 below the top. At 9 aside nothing happens at all; at
    // 8 aside and 8 down the player is harmed instead, and 7 down is still a stomp. Damage is 1
    // plus one for each full 16 of fallTimer, so 15 gives 1 and both 16 and 31 give 2. Spike shoes
    // triple it to 3 and 6.
    for (const Case& c :
         {Case{9, -4, 0, 0, 0, false}, Case{8, 8, 0, 0, 0, true}, Case{-8, 7, 0, 0, 1, false},
          Case{0, 0, 15, 0, 1, false}, Case{0, 0, 16, 0, 2, false}, Case{0, 0, 31, 0, 2, false},
          Case{0, 0, 15, 1, 3, false}, Case{0, 0, 16, 1, 6, false}}) {
        gm::SetGlobal("hasSpikeShoes", c.shoes, 1);
        CObjectInstance* caveman = Create(oCaveman, 96, 96);
        // Ten hit points outlast the heaviest stomp of 6, so the stun can be checked in every
        // damaging case.
        Set(caveman, "hp", 10);
        CObjectInstance* p = StandIn(float(104 + c.dx), float(96 + c.dy));
        Set(p, "state", 16);  // falling
        Set(p, "fallTimer", c.fallTimer);
        // Calls keeps counting across the cases, so the harm is taken as a difference.
        const int harms = Calls("scrPlayerHarm");
        Touch(caveman, p, oCharacter);
        EXPECT_EQ(GetReal(caveman, "hp"), 10 - c.damage)
            << c.dx << " " << c.dy << " " << c.fallTimer;
        EXPECT_EQ(Calls("scrPlayerHarm") - harms, c.harmed ? 1 : 0) << c.dx << " " << c.dy;
        if (c.damage > 0) {
            EXPECT_EQ(GetReal(caveman, "status"), 98);
            EXPECT_EQ(GetReal(caveman, "counter"), 200);
            // A stomp also uses up the fall, so the next one starts from zero.
            EXPECT_EQ(GetReal(p, "fallTimer"), 0);
        }
        Remove({caveman, p});
    }
}

TEST_F(Walkers, APlainWhipHitsOnceAMacheteEveryTouchAndASwingAtTheCentreKnocksLeft) {
    for (const auto& [type, hits] : {std::pair<const char*, double>{"Whip", 1}, {"Machete", 2}}) {
        CObjectInstance* caveman = Create(oCaveman, 96, 96);
        CObjectInstance* swing = Create(oWhip, 104, 96);  // exactly at x + 8
        gm::Set(swing, "type", type);
        Set(swing, "damage", 1);
        Touch(caveman, swing, oWhip);
        Touch(caveman, swing, oWhip);
        // Two touches in a row take 1 from the three hit points with the whip and 2 with the
        // machete.
        EXPECT_EQ(GetReal(caveman, "hp"), 3 - hits) << type;
        EXPECT_EQ(GetReal(caveman, "status"), 98);
        // A swing exactly on the centre line counts as coming from the right and knocks the
        // caveman left.
        EXPECT_EQ(GetReal(caveman, "xVel"), -2);
        EXPECT_EQ(GetReal(caveman, "yVel"), -3);
        Set(swing, "x", 103);
        Set(caveman, "status", 0);
        // One pixel left of the centre, the knock turns to the right. It comes through oWhipPre
        // and works even for the plain whip, whose second oWhip touch had no effect.
        Touch(caveman, swing, oWhipPre);
        EXPECT_EQ(GetReal(caveman, "xVel"), 2) << type;
        Remove({caveman, swing});
    }
}

}  // namespace
}  // namespace game_test
