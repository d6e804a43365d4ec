// oYetiKing: the wait between roars, what the roar does to ice and thin ice, the cutting
// blows that wound it, its stomp and its rewards.
#include "game/resource_index.h"
#include "tests/game/creatures/beasts_room.h"

namespace game_test {
namespace {

using namespace res::object;

class YetiKing : public BeastsRoom {};

TEST_F(YetiKing, ARoarStartsOnlyAHundredStepsAfterTheLast) {
    Cells(0, 128, {"####################"});
    CObjectInstance* king = CreateIn(oYetiKing, 240, 96, 3);
    Set(king, "sprite_index", res::sprite::sYetiKingYellL);
    Set(king, "facing", 0);
    Set(king, "xVel", 0);
    StandIn(40, 112);  // in front, at body level
    Frames(1);
    EXPECT_EQ(GetReal(king, "attackTimer"), 100);
    Perform(king, 7, 7);  // the roar ends
    EXPECT_EQ(GetReal(king, "status"), 0);
    Frames(99);
    EXPECT_EQ(GetReal(king, "status"), 1);  // walking towards the player
    Frames(1);
    EXPECT_EQ(GetReal(king, "status"), 3);
    EXPECT_EQ(GetReal(king, "sprite_index"), res::sprite::sYetiKingYellL);
}

TEST_F(YetiKing, ItsRoarShakesLooseIceNearItButNotUnderAKingAndWearsThinIce) {
    Cells(0, 128, {"####################"});
    CObjectInstance* king = CreateIn(oYetiKing, 160, 96, 3);
    std::vector<CObjectInstance*> near, under, far;
    for (int k = 0; k < 4; ++k) {
        under.push_back(Create(oIce, 168, 16.0f * static_cast<float>(k)));  // the centre line
        for (const float x : {112.0f, 208.0f}) {
            near.push_back(Create(oIce, x, 48.0f + 16.0f * static_cast<float>(k)));
            near.push_back(Create(oIce, x - 16, 48.0f + 16.0f * static_cast<float>(k)));
        }
        far.push_back(Create(oIce, 16, 16.0f * static_cast<float>(k)));
    }
    CObjectInstance* thin = Create(oThinIce, 300, 144);
    CObjectInstance* thinFar = Create(oThinIce, 600, 144);
    Set(king, "sprite_index", res::sprite::sYetiKingYellL);
    Set(king, "image_index", 6);
    Call("random_set_seed", {7});
    Frames(2);  // frames 6 and 6.5 shake nothing
    EXPECT_EQ(GetReal(thin, "thickness"), 60);
    EXPECT_EQ(InstanceCount(oIceBlock), 0);
    Frames(11);  // 7 to 12
    EXPECT_EQ(GetReal(thin, "thickness"), 38);
    EXPECT_EQ(GetReal(thinFar, "thickness"), 60);
    EXPECT_GT(InstanceCount(oIceBlock), 0);
    const int blocks = InstanceCount(oIceBlock);
    Frames(1);  // 12.5: over
    EXPECT_EQ(InstanceCount(oIceBlock), blocks);
    for (CObjectInstance* ice : under)
        EXPECT_EQ(GetReal(ice, "object_index"), oIce);
    int left = 0;
    for (CObjectInstance* ice : far)
        left += GetReal(ice, "object_index") == oIce;
    EXPECT_EQ(left, 4);
    EXPECT_EQ(InstanceCount(oIce),
              static_cast<int>(under.size() + near.size() + far.size()) - blocks);
}

TEST_F(YetiKing, APlainWhipOnlySoundsAndASlashToItsTopTakesTwo) {
    CObjectInstance* king = Create(oYetiKing, 100, 100);
    for (const auto& [puncture, y, hp] :
         {std::tuple<double, float, double>{0, 104, 30}, {1, 116, 30}, {1, 104, 28}}) {
        Set(king, "whipped", 0);
        CObjectInstance* whip = Weapon(110, y, "Machete", 2, puncture);
        Touch(king, whip, oWhip);
        EXPECT_EQ(GetReal(king, "hp"), hp) << puncture << " " << y;
        Remove({whip});
    }
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{306, 306}));
}

TEST_F(YetiKing, AStompWoundsByEachStartedSixteenStepsOfFallAndTheTouchTakesTwo) {
    CObjectInstance* king = Create(oYetiKing, 100, 100);
    CObjectInstance* p = StandIn(116, 100);
    Falling(p, 17);
    Set(p, "y", 100);
    Touch(king, p, oCharacter);
    EXPECT_EQ(GetReal(king, "hp"), 28);
    EXPECT_EQ(GetReal(p, "yVel"), -7);
    Set(p, "state", 0);
    Touch(king, p, oCharacter);
    EXPECT_EQ(LastCall("scrPlayerHurt")->arguments.at(1), 2);
    EXPECT_EQ(GetReal(p, "xVel"), -6);
}

TEST_F(YetiKing, ItBurstsIntoBonesAndFourRewardsAndCountsInAnyRoom) {
    CObjectInstance* king = Create(oYetiKing, 100, 100);
    Set(king, "hp", 0);
    // Blood x, y; four bones' y, x; then each reward's kind rolls and its toss.
    Draws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
           1, 0, 0, 1,                    // spike shoes
           2, 1, 0, 0, 1,                 // a sapphire
           2, 2, 0, 0, 1,                 // a rope pile
           2, 2, 0, 0, 1},
          king);
    Frames(1);
    EXPECT_EQ(InstanceCount(oYetiKing), 0);
    EXPECT_EQ(InstanceCount(oBone), 4);
    EXPECT_EQ(InstanceCount(oSpikeShoes), 1);
    EXPECT_EQ(InstanceCount(oSapphireBig), 1);
    EXPECT_EQ(InstanceCount(oRopePile), 2);
    EXPECT_EQ(GetReal(First(oSpikeShoes), "cost") + GetReal(First(oRopePile), "forSale"), 0);
    EXPECT_EQ(Kills(14), 1);  // not a real level
    EXPECT_EQ(Tally("yetikings"), 1);
}

}  // namespace
}  // namespace game_test
