// oManTrap: its first moves, the bite and the stomp, whip and machete hits, swallowing a
// shopkeeper and giving him back, the put-down in a carrier's hands and the HUD switched off.
#include <algorithm>

#include "game/resource_index.h"
#include "tests/game/creatures/beasts_room.h"

namespace game_test {
namespace {

using namespace res::object;

class ManTrap : public BeastsRoom {};

// Where the walk turns: the probe 16 pixels right of x finds no floor past x 127; the box,
// 2 pixels in from x, meets the wall's right side at 47.
constexpr double kFloorsEnd = 112, kBesideTheWall = 46;

TEST_F(ManTrap, AFreshOneMovesAtTwoAndAHalfThenThreeQuartersThenAThird) {
    Cells(32, 112, {"####################"});
    CObjectInstance* plant = Create(oManTrap, 100, 96);
    // It sets off to the right and keeps walking.
    Draws({1, 50, 50, 50, 50, 50, 50, 50, 50, 50}, plant);
    Frames(1);
    const double first = GetReal(plant, "x") - 100;
    EXPECT_TRUE(first == 2 || first == 3) << first;
    EXPECT_NEAR(GetReal(plant, "xVel"), 0.75, 1e-9);
    Frames(1);
    EXPECT_EQ(GetReal(plant, "x"), 101 + first);
    EXPECT_NEAR(GetReal(plant, "xVel"), 0.3, 1e-9);
    // From then on 0.3 at each move; with no game controller its step count stays 0, so the
    // fractional pixel comes every step rather than every third.
    for (int k = 0; k < 6; ++k) {
        const double x = GetReal(plant, "x");
        Frames(1);
        EXPECT_EQ(GetReal(plant, "x") - x, 1) << k;
        EXPECT_NEAR(GetReal(plant, "xVel"), 0.3, 1e-9) << k;
    }
}

// Walking, it tests the solids beside its head and feet on the side it faces: it turns back at
// the end of its floor and at a wall, and keeps to the floor between them.
TEST_F(ManTrap, AWalkingOneTurnsBackAtTheFloorsEndAndAtAWall) {
    Cells(32, 112, {"######"});  // the floor, x 32 to 127
    Cells(32, 96, {"#"});        // a wall on its left end
    CObjectInstance* plant = Create(oManTrap, 80, 96);
    Draws({1}, plant);  // off to the right; every later roll keeps it walking
    for (int k = 0; k < 400; ++k)
        Draws({50}, plant);
    double farRight = 80, farLeft = 80;
    bool turnedAtTheEnd = false;
    for (int k = 0; k < 200; ++k) {
        Frames(1);
        const double x = GetReal(plant, "x");
        ASSERT_EQ(GetReal(plant, "y"), 96) << k;
        farRight = std::max(farRight, x);
        turnedAtTheEnd = turnedAtTheEnd || x < farRight;
        if (turnedAtTheEnd) farLeft = std::min(farLeft, x);
    }
    EXPECT_EQ(farRight, kFloorsEnd);
    EXPECT_EQ(farLeft, kBesideTheWall);
    EXPECT_GT(GetReal(plant, "x"), kBesideTheWall) << "walking right again";
}

TEST_F(ManTrap, AJumpOnAWalkingOneIsBittenAndOnAnEatingOneBounces) {
    CObjectInstance* plant = CreateIn(oManTrap, 100, 100, 1);
    CObjectInstance* p = StandIn(108, 96);
    Falling(p, 20);
    Touch(plant, p, oCharacter);
    EXPECT_EQ(GetReal(plant, "status"), 97);
    EXPECT_EQ(LastCall("scrPlayerHurt")->arguments.at(1), 200);
    EXPECT_EQ(GetReal(p, "visible"), 0);
    EXPECT_EQ(gm::GlobalReal("drawHUD"), 0);  // the only player is gone
    EXPECT_EQ(GetReal(plant, "hp"), 3);

    CObjectInstance* eating = CreateIn(oManTrap, 100, 100, 97);
    CObjectInstance* q = StandIn(108, 96, 2);
    Falling(q, 20);
    Touch(eating, q, oCharacter);
    EXPECT_EQ(GetReal(eating, "hp"), 1);  // floor(20 / 16) + 1
    EXPECT_EQ(GetReal(eating, "status"), 98);
    EXPECT_EQ(GetReal(q, "yVel"), -7);
    EXPECT_EQ(GetReal(q, "visible"), 1);
}

TEST_F(ManTrap, AWhipLeavesAFreshOneAtTwoAndAMacheteAtOne) {
    for (const auto& [type, hp] : {std::pair<const char*, double>{"Whip", 2}, {"Machete", 1}}) {
        CObjectInstance* plant = Create(oManTrap, 100, 100);
        CObjectInstance* whip = Weapon(90, 100, type, 1);
        Touch(plant, whip, oWhip);
        EXPECT_EQ(GetReal(plant, "hp"), hp) << type;
        EXPECT_EQ(GetReal(plant, "status"), 98) << type;
        EXPECT_EQ(GetReal(plant, "xVel"), 2) << type;
        Touch(plant, whip, oWhip);  // stunned: no second hit
        EXPECT_EQ(GetReal(plant, "hp"), hp) << type;
        Remove({plant, whip});
    }
}

TEST_F(ManTrap, ASwallowedShopkeeperComesBackWithoutHisGunWhenTheDigestionEnds) {
    Cells(64, 112, {"######"});
    CObjectInstance* plant = Create(oManTrap, 100, 96);
    // Off to the right and walking away, so the gun he drops flies clear of the plant.
    CObjectInstance* keeper = Create(oShopkeeper, 130, 96);
    Set(keeper, "hp", 20);
    Set(keeper, "hasGun", 1);
    Set(keeper, "xVel", 1);
    Touch(plant, keeper, oShopkeeper);
    Frames(1);
    EXPECT_EQ(InstanceCount(oShopkeeper), 0);
    EXPECT_EQ(InstanceCount(oShotgun), 1);
    EXPECT_EQ(GetReal(plant, "status"), 97);
    Perform(plant, 7, 7);  // the meal ends: sleep
    EXPECT_EQ(GetReal(plant, "status"), 96);
    Perform(plant, 7, 7);  // the sleep ends: the digestion stun
    EXPECT_EQ(GetReal(plant, "status"), 98);
    EXPECT_EQ(GetReal(plant, "counter"), 400);
    Set(plant, "counter", 0);
    Set(plant, "bounced", 1);
    RemoveAll(oBlood);
    RemoveAll(oLeaf);
    Frames(1);
    EXPECT_EQ(InstanceCount(oManTrap), 0);
    ASSERT_EQ(InstanceCount(oShopkeeper), 1);
    EXPECT_EQ(GetReal(First(oShopkeeper), "status"), 2);
    EXPECT_EQ(GetReal(First(oShopkeeper), "hasGun"), 0);
    EXPECT_EQ(InstanceCount(oLeaf), 3);
    EXPECT_EQ(InstanceCount(oBlood), 1);
    EXPECT_EQ(Tally("mantraps") + Tally("kills"), 0);
}

TEST_F(ManTrap, CarriedWhenItsStunEndsItIsPutDownBesideTheCarrierClearOfTheWall) {
    Cells(64, 112, {"######"});
    Cells(112, 96, {"#"});  // beside the body held out in front
    CObjectInstance* holder = Holder(100, 104);
    CObjectInstance* plant = CreateIn(oManTrap, 96, 92, 98);
    Hold(holder, plant);
    Set(plant, "counter", 0);
    Set(plant, "bounced", 1);
    Perform(plant, 3, 0);  // its Step alone: the carrier's End Step would hold it again
    EXPECT_EQ(GetReal(plant, "status"), 0);
    EXPECT_EQ(GetReal(plant, "x"), 88);
    EXPECT_EQ(GetReal(plant, "y"), 96);
    const SStubCall* drop = LastCall("scrPlayerDropItem");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->arguments.at(0), gm::Id(plant));
}

}  // namespace
}  // namespace game_test
