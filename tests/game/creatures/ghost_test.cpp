// oGhost: the drift through blocks, the kill on touch, the dropped item, and the fade once
// nobody is left alive.
#include "game/resource_index.h"
#include "tests/game/creatures/creatures_room.h"

namespace game_test {
namespace {

using namespace res::object;

class Ghost : public CreaturesRoom {
protected:
    // Reads through the same script that the scrPlayerHurt stub writes to, so it shows the life
    // left after a blow.
    double Life(int player) { return Run("scrPlayerLife", self_, {player}).Real(); }
};

TEST_F(Ghost, ItDriftsSevenTenthsOfAPixelAStepThroughBlocks) {
    Cells(96, 96, {"###", "###", "###"});
    CObjectInstance* ghost = Create(oGhost, 100, 100);
    // At this height the heading comes out as exactly 0, so all the movement falls on x: 10 steps
    // of 0.7 take it from 100 to 107, through the blocks.
    StandIn(400, 112);
    Frames(10);
    EXPECT_NEAR(GetReal(ghost, "x"), 107, 1e-4);
    EXPECT_NEAR(GetReal(ghost, "y"), 100, 1e-4);
    EXPECT_EQ(GetReal(ghost, "dir"), 0);
    EXPECT_EQ(Sounds("playSoundLife"), std::vector<double>{304});
}

TEST_F(Ghost, ATouchTurnsTheVictimToBonesUnlessItIsStillBlinking) {
    RealLevel() = true;
    CObjectInstance* ghost = Create(oGhost, 100, 100);
    CObjectInstance* blinking = StandIn(112, 112);
    Set(blinking, "invincible", 5);
    // The event is looked up under oCharacter although the victim is an oPlayer instance. Called
    // directly, it runs no frame, so the 5 steps of invincibility cannot run down first.
    Touch(ghost, blinking, oCharacter);
    EXPECT_EQ(InstanceCount(oBone), 0);
    EXPECT_EQ(Calls("scrPlayerHurt"), 0);

    Set(blinking, "invincible", 0);
    CObjectInstance* item = Create(oFrill, 112, 100);
    Set(item, "held", 1);
    // The link runs both ways, held on the item and its id on the player; the checks below expect
    // the ghost to clear both.
    Set(blinking, "holdItem", gm::Id(item));
    Touch(ghost, blinking, oCharacter);
    EXPECT_EQ(InstanceCount(oBone), 3);
    ASSERT_EQ(InstanceCount(oSkull), 1);
    CObjectInstance* skull = First(oSkull);
    EXPECT_EQ(GetReal(skull, "y"), 110);
    EXPECT_GE(GetReal(skull, "yVel"), -3);
    EXPECT_LE(GetReal(skull, "yVel"), -1);
    EXPECT_EQ(GetReal(ghost, "skull"), gm::Id(skull));
    EXPECT_EQ(GetReal(blinking, "invincible"), 9999);
    EXPECT_EQ(GetReal(blinking, "visible"), 0);
    EXPECT_EQ(GetReal(blinking, "bounced"), 1);
    const SStubCall* hurt = LastCall("scrPlayerHurt");
    ASSERT_NE(hurt, nullptr);
    // Player 1 and a blow of 200, far more than the life of 4 that a player starts with, so the
    // stub brings it to 0.
    EXPECT_EQ(hurt->arguments, (std::vector<double>{1, 200}));
    EXPECT_EQ(GetReal(item, "held"), 0);
    EXPECT_EQ(GetReal(item, "xVel"), 2);
    EXPECT_EQ(GetReal(item, "yVel"), -4);
    EXPECT_EQ(GetReal(blinking, "holdItem"), 0);
    EXPECT_EQ(gm::GlobalReal("enemyDeaths", 23), 1);
}

TEST_F(Ghost, KillingTheLastLivingPlayerFadesItAway) {
    CObjectInstance* ghost = Create(oGhost, 100, 100);
    CObjectInstance* p = StandIn(112, 112);
    // Here the overlap itself must set off the collision, as the test does not call Touch.
    Frames(1);  // the real touch
    EXPECT_EQ(Life(1), 0);
    EXPECT_EQ(GetReal(ghost, "status"), 0);
    EXPECT_FLOAT_EQ(GetReal(ghost, "image_speed"), 0.2);
    EXPECT_EQ(GetReal(ghost, "sprite_index"), res::sprite::sGhostDisappear);
    EXPECT_EQ(GetReal(p, "visible"), 0);
    EXPECT_EQ(gm::GlobalReal("enemyDeaths", 23), 0);  // not a real level
    // Taken after the kill, to show that a fading ghost stays where it is.
    const double x = GetReal(ghost, "x");
    Frames(1);
    ASSERT_EQ(InstanceCount(oGhost), 1);
    EXPECT_EQ(GetReal(ghost, "x"), x);  // it no longer hunts
    Frames(4);                          // the fade's one frame at 0.2, begun part-way through
    EXPECT_EQ(InstanceCount(oGhost), 0);
}

TEST_F(Ghost, KillingOneOfTwoPlayersLeavesItHunting) {
    SetPlayers(2);
    CObjectInstance* ghost = Create(oGhost, 100, 100);
    StandIn(112, 112, 1);
    // Out of the ghost's reach, so player 2 keeps its full life and remains as the next target.
    StandIn(300, 112, 2);
    Frames(1);
    EXPECT_EQ(Life(1), 0);
    EXPECT_EQ(Life(2), 4);
    EXPECT_EQ(GetReal(ghost, "status"), 1);
    const double x = GetReal(ghost, "x");
    Frames(2);
    // Two steps of 0.7 towards the survivor on the right.
    EXPECT_NEAR(GetReal(ghost, "x"), x + 1.4, 1e-4);
}

TEST_F(Ghost, ATargetOnItsLeftTurnsItAndTheTurnEndsFacingLeft) {
    CObjectInstance* ghost = Create(oGhost, 100, 100);
    StandIn(40, 112);
    Frames(1);
    // The turning sprite comes first; the ghost faces left only when that animation ends, 1 / 0.5
    // = 2 steps later.
    EXPECT_EQ(GetReal(ghost, "sprite_index"), res::sprite::sGhostTurnLeft);
    Frames(2);  // one frame at image speed 0.5
    EXPECT_EQ(GetReal(ghost, "sprite_index"), res::sprite::sGhostLeft);
}

}  // namespace
}  // namespace game_test
