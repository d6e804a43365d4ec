// oYeti: its walking and charging speeds, the stun that runs only on the floor or in hands,
// the grab's reach, the throw and the shove, the stomp by fall height and the weapon hits.
#include <tuple>

#include "game/resource_index.h"
#include "tests/game/creatures/beasts_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Status 0 is idle, 1 walking, 2 charging, 3 the grab with its throw and 98 stunned. A yeti starts
// with 5 hit points and its centre line is x + 8.
class Yeti : public BeastsRoom {};

TEST_F(Yeti, ItWalksAtOnePointFourAMoveAndChargesAtTwoPointNine) {
    Cells(32, 112, {"####################"});
    for (const auto& [status, speed, pixels] :
         {std::tuple<double, double, double>{1, 1.4, 0}, {2, 2.9, 3}}) {
        CObjectInstance* yeti = CreateIn(oYeti, 100, 96, status);
        Set(yeti, "xVel", 0);
        Draws({50, 50, 50}, yeti);  // no stop on the way
        Frames(1);
        EXPECT_NEAR(GetReal(yeti, "xVel"), speed, 1e-9) << status;
        // The first step sets the speed, so the distance is measured over the second.
        const double x = GetReal(yeti, "x");
        Frames(1);
        // A pixels value of 0 means the distance is not checked, not that the walking yeti stands
        // still.
        if (pixels > 0) {
            EXPECT_EQ(GetReal(yeti, "x") - x, pixels);
        }
        Remove({yeti});
        // Rays left over from this pass must not reach into the next one.
        RemoveAll(oEnemySight);
    }
}

TEST_F(Yeti, AStunRunsDownOnTheFloorAndInHandsButNotInMidAir) {
    Cells(32, 112, {"####################"});
    CObjectInstance* flying = CreateIn(oYeti, 200, 20, 98);
    Set(flying, "counter", 200);
    CObjectInstance* lying = CreateIn(oYeti, 100, 96, 98);
    Set(lying, "counter", 200);
    Frames(3);
    // The flying yeti starts far above the floor at 112 and is still in the air after three steps,
    // so its counter has not moved, while the lying one has lost 3.
    EXPECT_EQ(GetReal(flying, "counter"), 200);
    EXPECT_EQ(GetReal(lying, "counter"), 197);
    Set(lying, "counter", 0);
    Frames(1);
    EXPECT_EQ(GetReal(lying, "status"), 0);  // it stands up

    CObjectInstance* holder = Holder(60, 40);
    // Held at this height the yeti has no floor under it, so only being carried can make its stun
    // run down.
    CObjectInstance* carried = CreateIn(oYeti, 56, 28, 98);
    Hold(holder, carried);
    Set(carried, "counter", 1);
    Frames(1);
    // The step that brings the counter to 0 leaves the yeti stunned; it wakes in the step after
    // and is then dropped by its holder.
    EXPECT_EQ(GetReal(carried, "counter"), 0);
    EXPECT_EQ(GetReal(carried, "status"), 98);
    Frames(1);
    EXPECT_EQ(GetReal(carried, "status"), 0);
    const SStubCall* drop = LastCall("scrPlayerDropItem");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->arguments.at(0), gm::Id(carried));
}

TEST_F(Yeti, APlayerEightPixelsFromItsCentreIsGrabbedAndNineAwayIsNot) {
    // The centre is 108, so players at 100 and 116 are grabbed while those at 99 and 117 leave the
    // yeti at status 0.
    for (const auto& [offset, status] :
         {std::pair<float, double>{-8, 3}, {8, 3}, {-9, 0}, {9, 0}}) {
        CObjectInstance* yeti = Create(oYeti, 100, 100);
        CObjectInstance* p = StandIn(108 + offset, 100);
        Touch(yeti, p, oCharacter);
        EXPECT_EQ(GetReal(yeti, "status"), status) << offset;
        Remove({yeti, p});
    }
}

TEST_F(Yeti, TheThrowFlingsThePlayerStunnedOverItsBackAndDropsWhatHeHolds) {
    CObjectInstance* yeti = Create(oYeti, 100, 100);
    CObjectInstance* p = StandIn(112, 100);  // right of the centre
    Set(p, "holdItem", gm::Id(Create(oFrill, 112, 100)));
    Touch(yeti, p, oCharacter);
    // The player's side of the centre line at 108 decides the direction: at 112 the yeti faces 1
    // and throws with xVel 6, and from 104 further down it throws with -6.
    EXPECT_EQ(GetReal(yeti, "facing"), 1);
    // The grab first moves the player from 112 to the yeti's own x.
    EXPECT_EQ(GetReal(p, "x"), 100);
    EXPECT_EQ(GetReal(p, "xVel"), 6);
    EXPECT_EQ(GetReal(p, "yVel"), -6);
    EXPECT_EQ(GetReal(p, "stunned"), 1);
    EXPECT_EQ(GetReal(p, "wallHurt"), 1);
    EXPECT_EQ(GetReal(p, "throwTime"), 3);
    const SStubCall* drop = LastCall("scrDropItem");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->self, p);
    // The held item is let go with the same speeds as the thrown player, and the drop runs as the
    // player, not as the yeti.
    EXPECT_EQ(drop->arguments, (std::vector<double>{6, -6}));

    // The stand-in has no Step to count throwTime down (the player's does), so a second grab
    // needs it cleared by hand.
    Perform(yeti, 7, 7);  // the throw animation ends
    EXPECT_EQ(GetReal(yeti, "status"), 0);
    Set(p, "x", 104);
    Touch(yeti, p, oCharacter);
    // The yeti is free again, but the player's throwTime of 3 still protects him from a new grab.
    EXPECT_EQ(GetReal(yeti, "status"), 0);
    Set(p, "throwTime", 0);
    Touch(yeti, p, oCharacter);
    EXPECT_EQ(GetReal(yeti, "status"), 3);
    EXPECT_EQ(GetReal(p, "xVel"), -6);
}

TEST_F(Yeti, UnderALowCeilingItOnlyShoves) {
    Cells(96, 84, {"#"});  // holds (x + 8, y - 4)
    // The brick covers x 96 to 112 and y 84 to 100, and the probed point (108, 96) lies inside it.
    // With no room overhead the yeti stays at status 0 and does not lift the player.
    CObjectInstance* yeti = Create(oYeti, 100, 100);
    CObjectInstance* p = StandIn(104, 100);
    Touch(yeti, p, oCharacter);
    EXPECT_EQ(GetReal(yeti, "status"), 0);
    EXPECT_EQ(GetReal(p, "xVel"), 6);
    // The shove itself costs the player 1 and draws blood once.
    EXPECT_EQ(LastCall("scrPlayerHurt")->arguments.at(1), 1);
    EXPECT_EQ(InstanceCount(oBlood), 1);
}

TEST_F(Yeti, AStompStunsAndWoundsByEachStartedSixteenStepsOfFall) {
    // The damage is the fall divided by 16, rounded up: 1 and 16 take one point, 17 and 32 take
    // two. A fall of 0 wounds nothing but still stuns for the full 200.
    for (const auto& [fall, hp] :
         {std::pair<double, double>{0, 5}, {1, 4}, {16, 4}, {17, 3}, {32, 3}}) {
        CObjectInstance* yeti = Create(oYeti, 100, 100);
        CObjectInstance* p = StandIn(108, 96);
        Falling(p, fall);
        Touch(yeti, p, oCharacter);
        EXPECT_EQ(GetReal(yeti, "hp"), hp) << fall;
        EXPECT_EQ(GetReal(yeti, "status"), 98) << fall;
        EXPECT_EQ(GetReal(yeti, "counter"), 200) << fall;
        Remove({yeti, p});
    }
}

TEST_F(Yeti, OnlyCuttingWeaponsWoundItAndOnceInTenSteps) {
    struct SCase {
        int object;
        const char* type;
        double damage, puncture, hp;
    };
    // For oWhipPre the type decides: the machete wounds with puncture 0 while the mattock does
    // not. For oWhip the two swings with puncture 1 wound, machete and mattock alike.
    for (const SCase& c : {SCase{oWhipPre, "Whip", 1, 0, 5}, SCase{oWhipPre, "Mattock", 2, 0, 5},
                           SCase{oWhipPre, "Machete", 2, 0, 3}, SCase{oWhip, "Whip", 1, 0, 5},
                           SCase{oWhip, "Machete", 2, 1, 3}, SCase{oWhip, "Mattock", 2, 1, 3}}) {
        CObjectInstance* yeti = Create(oYeti, 100, 100);
        CObjectInstance* weapon = Weapon(100, 100, c.type, c.damage, c.puncture);
        Touch(yeti, weapon, c.object);
        Touch(yeti, weapon, c.object);  // within the cooldown
        // A wounding weapon of damage 2 leaves 3 of the 5 hit points; had the second touch counted
        // as well, 1 would remain.
        EXPECT_EQ(GetReal(yeti, "hp"), c.hp) << c.type << c.object;
        // Only a hit that wounds also stuns, so the others leave the yeti at status 0.
        EXPECT_EQ(GetReal(yeti, "status"), c.hp < 5 ? 98 : 0) << c.type << c.object;
        Remove({yeti, weapon});
    }
}

}  // namespace
}  // namespace game_test
