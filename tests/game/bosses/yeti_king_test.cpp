// oYetiKing: the wait between roars, what the roar does to ice and thin ice, the cutting
// blows that wound it, its stomp and its rewards.
#include <cstdint>
#include <tuple>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/creatures/beasts_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Status 3 is the roar, 1 the walk and 0 the pause after a roar. The king is 32 pixels wide here,
// so his centre line is x + 16.
class YetiKing : public BeastsRoom {};

TEST_F(YetiKing, ARoarStartsOnlyAHundredStepsAfterTheLast) {
    Cells(0, 128, {"####################"});
    CObjectInstance* king = CreateIn(oYetiKing, 240, 96, 3);
    Set(king, "sprite_index", res::sprite::sYetiKingYellL);
    Set(king, "facing", 0);
    Set(king, "xVel", 0);
    StandIn(40, 112);  // in front, at body level
    Frames(1);
    // The timer is filled while the roar is still running, so the wait is counted from this step
    // and not from the roar's end.
    EXPECT_EQ(GetReal(king, "attackTimer"), 100);
    Perform(king, 7, 7);  // the roar ends
    EXPECT_EQ(GetReal(king, "status"), 0);
    // The player stays in front all the while, so the timer alone holds the roar back: after 99
    // steps the king still walks, and the hundredth starts it.
    Frames(99);
    EXPECT_EQ(GetReal(king, "status"), 1);  // walking towards the player
    Frames(1);
    EXPECT_EQ(GetReal(king, "status"), 3);
    EXPECT_EQ(GetReal(king, "sprite_index"), res::sprite::sYetiKingYellL);
}

TEST_F(YetiKing, ItsRoarShakesLooseIceNearItButNotUnderAKingAndWearsThinIce) {
    Cells(0, 128, {"####################"});
    CObjectInstance* king = CreateIn(oYetiKing, 160, 96, 3);
    std::vector<int32_t> near, under, far;
    // Ids are kept instead of pointers because a tile may be destroyed by the roar, and an id can
    // still be asked about afterwards.
    const auto tile = [&](std::vector<int32_t>& group, float x, float y) {
        group.push_back(gm::Id(Create(oIce, x, y)));
    };
    // Four rows give 4 tiles above the king, 4 far to the left at x 16, and 4 columns of 4 beside
    // him, 16 in all.
    for (int k = 0; k < 4; ++k) {
        const float row = 16.0f * static_cast<float>(k);
        tile(under, 168, row);  // on the king's centre line
        for (const float x : {96.0f, 112.0f, 192.0f, 208.0f})
            tile(near, x, 48 + row);
        tile(far, 16, row);
    }
    const auto standing = [&](const std::vector<int32_t>& group) {
        int n = 0;
        for (const int32_t id : group)
            n += CallReal("instance_exists", {static_cast<double>(id)}) > 0.5;
        return n;
    };
    CObjectInstance* thin = Create(oThinIce, 300, 144);
    CObjectInstance* thinFar = Create(oThinIce, 600, 144);
    Set(king, "sprite_index", res::sprite::sYetiKingYellL);
    // The frame starts at 6 and gains 0.5 before each Step, so the steps see 6.5, then 7 to 12,
    // then 12.5.
    Set(king, "image_index", 6);
    Set(king, "image_speed", 0.5);  // the frame moves on before each Step
    Call("random_set_seed", {7});
    Frames(1);  // 6.5 shakes nothing
    EXPECT_EQ(GetReal(thin, "thickness"), 60);
    EXPECT_EQ(InstanceCount(oIceBlock), 0);
    Frames(11);  // 7 to 12
    // Each of the eleven steps from frame 7 to 12 wears off 2, so 60 - 22 leaves 38. The ice at x
    // 600 is out of reach and keeps its 60.
    EXPECT_EQ(GetReal(thin, "thickness"), 38);
    EXPECT_EQ(GetReal(thinFar, "thickness"), 60);
    const int blocks = InstanceCount(oIceBlock);
    // How many tiles fall depends on the random rolls, so the test asks only for some here and
    // checks the exact balance below.
    EXPECT_GT(blocks, 0);
    Frames(1);  // 12.5: over
    EXPECT_EQ(InstanceCount(oIceBlock), blocks);
    EXPECT_EQ(standing(under), 4);
    EXPECT_EQ(standing(far), 4);
    // Each block must stand for one tile gone from the near group; a tile that vanished without a
    // block, or a block without a lost tile, would break the sum.
    EXPECT_EQ(standing(near), 16 - blocks);
}

TEST_F(YetiKing, APlainWhipOnlySoundsAndASlashToItsTopTakesTwo) {
    CObjectInstance* king = Create(oYetiKing, 100, 100);
    // One king takes all three swings, so the hit points carry over: no puncture leaves 30, a
    // puncturing swing 16 below his top leaves 30, and one 4 below it takes 2.
    for (const auto& [puncture, y, hp] :
         {std::tuple<double, float, double>{0, 104, 30}, {1, 116, 30}, {1, 104, 28}}) {
        // Without this reset the cooldown from an earlier swing could hide the next one.
        Set(king, "whipped", 0);
        CObjectInstance* whip = Weapon(110, y, "Machete", 2, puncture);
        Touch(king, whip, oWhip);
        EXPECT_EQ(GetReal(king, "hp"), hp) << puncture << " " << y;
        Remove({whip});
    }
    // Three swings make two sounds, so one of them goes unheard.
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{306, 306}));
}

TEST_F(YetiKing, AStompWoundsByEachStartedSixteenStepsOfFallAndTheTouchTakesTwo) {
    CObjectInstance* king = Create(oYetiKing, 100, 100);
    CObjectInstance* p = StandIn(116, 100);
    Falling(p, 17);
    Set(p, "y", 100);
    Touch(king, p, oCharacter);
    // A fall of 16 would count as one started sixteen; the seventeenth step starts a second, which
    // makes 30 - 2.
    EXPECT_EQ(GetReal(king, "hp"), 28);
    EXPECT_EQ(GetReal(p, "yVel"), -7);
    // Out of the falling state, the same contact hurts the player instead of the king.
    Set(p, "state", 0);
    Touch(king, p, oCharacter);
    EXPECT_EQ(LastCall("scrPlayerHurt")->arguments.at(1), 2);
    // The player stands exactly on the centre line, 100 + 16, and that tie pushes him left.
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
    // This step uses up the scripted rolls in order: two for the blood, two for each of the four
    // bones, then the rolls of the four rewards. A roll added or moved in the king's death would
    // shift all that follow and change the rewards.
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
