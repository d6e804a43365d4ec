// The Rorir's fight: its choice of target, the jump and its steering, the ceiling, the slam and
// what follows it, the burst, and its death in the lava.
#include <algorithm>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/bosses/bosses_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Drives the head through its states by placing it in one with a chosen counter and speed, running
// a frame or more, and reading where it went. The path is idle, a jump with aiming and steering in
// the recover state, then prepare and slam when a target is below, and after the slam either idle
// or the create burst. Heads come from the room's helper without gravity, so a speed changes only
// by what is under test. A head covers 64 by 64 pixels from its x and y, which explains most of
// the positions.
constexpr double kIdle = 0, kRecover = 2, kPrepare = 5, kSlam = 6, kCreate = 7;

class RorirFight : public BossesRoom {};

TEST_F(RorirFight, WithNoVisiblePlayerItOnlyJumpsStraightUpAndRestsFortyToAHundredSteps) {
    Cells(272, 320, {"##########"});
    CObjectInstance* head = Head(304, 256, kIdle);
    // The helper takes gravity away, and without it the head would never come down to land.
    Set(head, "myGrav", 0.2);
    Set(StandIn(100, 300), "visible", 0);
    int landings = 0;
    bool flew = false;
    for (int k = 0; k < 400 && landings < 2; ++k) {
        Frames(1);
        ASSERT_EQ(GetReal(head, "x"), 304) << k;
        ASSERT_EQ(GetReal(head, "xVel"), 0) << k;
        ASSERT_LT(GetReal(head, "status"), kPrepare) << k;
        // Idle counts as a landing only after a flight has been seen, so the idle state it starts
        // in is not counted.
        if (GetReal(head, "status") == kRecover) flew = true;
        if (flew && GetReal(head, "status") == kIdle) {
            EXPECT_GE(GetReal(head, "counter"), 40);
            EXPECT_LE(GetReal(head, "counter"), 100);
            flew = false;
            ++landings;
        }
    }
    EXPECT_EQ(landings, 2);
}

TEST_F(RorirFight,
       APlayerHigherThanItsUpperPartIsChosenOnlyWhenTheOtherIsFartherByTheSquarePenalty) {
    // The high player is at x 250, left of the head, and the low one is to its right, so the sign
    // of the speed tells who was chosen. At (500, 300) the low one wins though it is farther away.
    // At (554, 460) the extra distance outweighs the penalty and the high one wins.
    for (const auto& [lowX, lowY, xVel] :
         {std::tuple<float, float, double>{500, 300, 0.25}, {554, 460, -0.25}}) {
        CObjectInstance* head = Head(304, 40, kRecover);
        Set(head, "counter", 1);  // the aiming step
        CObjectInstance* high = StandIn(250, 30);
        CObjectInstance* low = StandIn(lowX, lowY, 2);
        Frames(1);
        EXPECT_EQ(GetReal(head, "xVel"), xVel) << lowX;
        EXPECT_EQ(GetReal(head, "status"), kRecover);
        Remove({head, high, low});
    }
}

TEST_F(RorirFight, SteeringFromAQuarterReachesTwoAfterSevenStepsAndThenSlowsDown) {
    CObjectInstance* head = Head(100, 100, kRecover);
    Set(head, "counter", 0);
    Set(head, "xVel", 0.25);
    Set(head, "toggle", 1);
    for (int k = 1; k <= 7; ++k) {
        Frames(1);
        // The speed grows by a quarter a step: 0.25 + 7 * 0.25 = 2. Quarters are exact in binary,
        // so plain equality holds. Reaching 2 clears toggle, and from then on the same quarter is
        // taken away, which gives 1.75.
        EXPECT_EQ(GetReal(head, "xVel"), 0.25 + 0.25 * k) << k;
    }
    EXPECT_EQ(GetReal(head, "toggle"), 0);
    Frames(1);
    EXPECT_EQ(GetReal(head, "xVel"), 1.75);
}

TEST_F(RorirFight, HittingTheCeilingSlamsItFromBelowAndSendsTheHeadDownAtFourFifths) {
    // The six bricks span x 288 to 384 with their undersides at y 96. The head's top at 100 would
    // reach 93 in one step at -7.
    Cells(288, 80, {"######"});
    CObjectInstance* head = Head(304, 100, kRecover);
    Set(head, "counter", 5);
    Set(head, "yVel", -7);
    Frames(1);
    CObjectInstance* slam = First(oRorirSlam);
    ASSERT_NE(slam, nullptr);
    EXPECT_EQ(GetReal(slam, "x"), 304);
    EXPECT_EQ(GetReal(slam, "y"), 80);
    EXPECT_EQ(GetReal(head, "y"), 97);
    // The rise of 7 comes back as a fall of 7 * 0.8 = 5.6, compared with a tolerance because 0.8
    // has no exact binary form.
    EXPECT_NEAR(GetReal(head, "yVel"), 5.6, 1e-9);
    // The head spans x 304 to 368, so the bricks at 304, 320, 336 and 352 break and those at 288
    // and 368 stay.
    EXPECT_EQ(InstanceCount(oBrick), 2);  // the wave broke the four blocks above the head
    Frames(1);
    EXPECT_EQ(InstanceCount(oRorirSlam), 0);
}

TEST_F(RorirFight, TheSlamTriggerNeedsATargetBelowAndNoLeftDriftOfOneOrAnInactiveTarget) {
    struct Case {
        double active, px, xVel, yVel, status;
    };
    // A player at 336 is under the head, one at 420 is not. Drifting left at -1 blocks the slam,
    // but -0.75 and even 1.5 to the right do not. An inactive target triggers it from x 40, far to
    // the side, unless the head is still rising.
    for (const Case& c : {Case{1, 336, -1, 0, kRecover}, Case{1, 336, -0.75, 0, kPrepare},
                          Case{1, 336, 1.5, 0, kPrepare}, Case{1, 420, 0, 0, kRecover},
                          Case{0, 40, 0, 0, kPrepare}, Case{0, 40, 0, -1, kRecover}}) {
        CObjectInstance* head = Head(304, 100, kRecover);
        Set(head, "counter", 5);
        Set(head, "xVel", c.xVel);
        Set(head, "yVel", c.yVel);
        CObjectInstance* p = StandIn(float(c.px), 200);
        Set(p, "active", c.active);
        Frames(1);
        EXPECT_EQ(GetReal(head, "status"), c.status) << c.active << " " << c.px << " " << c.xVel;
        if (c.status == kPrepare) {
            EXPECT_EQ(GetReal(head, "counter"), 20);
            EXPECT_EQ(GetReal(head, "xVel"), 0);
        }
        Remove({head, p});
    }
}

TEST_F(RorirFight, TheDrawAfterASlamIsMadeWithOrWithoutATarget) {
    Cells(272, 320, {"######"});
    std::vector<double> next;
    for (const double target : {-1.0, 0.0, 1.0}) {  // none, inactive, active
        CObjectInstance* head = Head(304, 256, kSlam);
        Set(head, "slammed", 1);
        CObjectInstance* p = target < 0 ? nullptr : StandIn(336, 400);
        if (p) Set(p, "active", target);
        // Seeding comes after the instances are made, so that draws in their Create cannot shift
        // the sequence.
        Call("random_set_seed", {99});
        Frames(1);
        // The next number of the sequence shows how many draws the step used: equal values in the
        // three passes mean that the draw happens whoever is there.
        next.push_back(CallReal("random", {1}));
        EXPECT_EQ(GetReal(head, "counter"), 60) << target;
        // Without an active target alarm 5 is set to 50. With one it stays off, and the draw picks
        // idle or the burst.
        EXPECT_EQ(GetReal(head, "alarm", 5), target > 0 ? -1 : 50) << target;
        const double status = GetReal(head, "status");
        EXPECT_TRUE(status == kIdle || (target > 0 && status == kCreate)) << status;
        Remove({head});
        if (p) Remove({p});
    }
    EXPECT_EQ(next[0], next[1]);
    EXPECT_EQ(next[1], next[2]);
}

TEST_F(RorirFight, TheBurstLastsOneStepAndMakesSixSparksAndThreeBalls) {
    CObjectInstance* head = Head(304, 100, kCreate);
    // The counter is left high on purpose: the burst does not wait for it, and the head goes idle
    // with the 60 untouched.
    Set(head, "counter", 60);
    Frames(1);
    EXPECT_EQ(InstanceCount(oPsychicCreate2), 6);
    EXPECT_EQ(InstanceCount(oYellowBall), 3);
    EXPECT_EQ(GetReal(head, "status"), kIdle);
    EXPECT_EQ(GetReal(head, "counter"), 60);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{406});
}

TEST_F(RorirFight, EachSparkOfTheBurstDrawsItsVerticalPairFirst) {
    CObjectInstance* head = Head(304, 100, kCreate);
    Call("random_set_seed", {5});
    std::vector<std::pair<double, double>> expected;
    for (int k = 0; k < 6; ++k) {
        double draws[4];
        for (double& draw : draws)
            draw = CallScript("rand", self_, {0, 32});
        // The names follow the order of use: the first two draws make the height and the last two
        // the x, each as a difference that lies between -32 and 32. The sparks take four draws
        // each with nothing drawn in between.
        const auto [c, d, a, b] = draws;
        expected.push_back({304 + 32 + a - b, 100 + 14 + c - d});
    }
    // The same seed again rewinds the sequence, so the frame draws the numbers predicted above.
    Call("random_set_seed", {5});
    Frames(1);
    std::vector<std::pair<double, double>> sparks;
    gm::With(oPsychicCreate2, self_, self_, [&](CObjectInstance* s, CObjectInstance*) {
        sparks.push_back({GetReal(s, "x"), GetReal(s, "y")});
    });
    // Both lists are sorted because the visiting order need not be the order of creation.
    std::sort(expected.begin(), expected.end());
    std::sort(sparks.begin(), sparks.end());
    EXPECT_EQ(sparks, expected);
    (void)head;
}

TEST_F(RorirFight, LavaTwoPixelsAboveItsTopEndsTheFightAndItsRidersStayPut) {
    // The lava covers y 192 to 208, so it holds the point two pixels above the head's top at 200.
    Cells(336, 192, {"L"});
    CObjectInstance* boss = Create(oFinalBoss, 0, 0);
    CObjectInstance* head = Head(304, 200, kIdle);
    Set(head, "counter", 50);
    Set(head, "yVel", 3);
    CObjectInstance* rider = StandIn(336, 192);
    Frames(1);
    EXPECT_EQ(InstanceCount(oRorir), 0);
    EXPECT_EQ(Kills(21), 1);
    EXPECT_EQ(Tally("kills"), 1);
    EXPECT_EQ(GetReal(boss, "rorirDead"), 1);
    // The head dies before its speed of 3 is passed on, so the rider is still at 192.
    EXPECT_EQ(GetReal(rider, "y"), 192);
}

TEST_F(RorirFight, LavaAtTheMiddleOfItsBottomSinksIt) {
    // The lava covers y 256 to 272 and so holds the middle of the bottom edge, (336, 264), but not
    // the point above the head's top that would end the fight at once.
    Cells(336, 256, {"L"});
    CObjectInstance* head = Head(304, 200, kIdle);
    Set(head, "counter", 50);
    Frames(1);
    EXPECT_EQ(GetReal(head, "status"), 4);
    EXPECT_EQ(GetReal(head, "yVel"), 0.1);
    EXPECT_EQ(Sounds("playSoundAt"), std::vector<double>{407});
    EXPECT_EQ(Calls("scrShake"), 1);
}

}  // namespace
}  // namespace game_test
