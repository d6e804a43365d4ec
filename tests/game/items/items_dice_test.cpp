// oDice: its faces, the roll flags of a bet, cheating by rolling twice, theft outside the shop,
// and the whip's knock on a resting dice.
#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Drives a dice through whole steps with Press and reads its speed, sprite and roll flags between
// them. Resting yields a dice lying still, Throw sends it off again and Settles steps until it
// shows a face. Calls to the shopkeeper's anger script are counted by Angers, and the count runs
// on through a test. AllShop has to come before the dice is created wherever that count or the
// roll flags matter, because a dice outside a shop angers the keeper on every step.
class Dice : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(160, 200, 400); }

    // Every cell of the level grid a shop, so a dice is never carried out of it.
    void AllShop() {
        // The grid is a flat array of 4 columns by 5 rows: column 2, row 3 lies at 2 *
        // ARRAY_ROW_STRIDE + 3.
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 5; ++row)
                gm::SetGlobal("roomPath", 4, column * ARRAY_ROW_STRIDE + row);
    }
    CObjectInstance* Resting(float x) {
        CObjectInstance* dice = Create(oDice, x, 190);
        for (int k = 0; k < 15; ++k)
            Press(0);
        // These are expectations, not assertions, because an ASSERT would need a function
        // returning void. A dice still moving is reported, but the test goes on with it.
        EXPECT_EQ(GetReal(dice, "yVel"), 0);
        EXPECT_EQ(GetReal(dice, "xVel"), 0);
        return dice;
    }
    // Thrown from just above the floor, as from the hands.
    void Throw(CObjectInstance* dice) {
        // Raised by 8 first, since y grows downwards and the throw should start clear of the
        // floor; the negative yVel then carries it further up.
        Set(dice, "y", GetReal(dice, "y") - 8);
        Set(dice, "xVel", 4);
        Set(dice, "yVel", -4);
    }
    // Steps until the dice lies still showing a face; false when it never does.
    bool Settles(CObjectInstance* dice) {
        for (int k = 0; k < 120; ++k) {
            Press(0);
            // All three conditions are needed: at the top of a bounce yVel can be 0 while the dice
            // still travels sideways or tumbles.
            if (GetReal(dice, "xVel") == 0 && GetReal(dice, "yVel") == 0 &&
                GetReal(dice, "sprite_index") != sDiceRoll)
                return true;
        }
        return false;
    }
    int Angers() { return CallsOf("scrShopkeeperAnger"); }
};

TEST_F(Dice, ItsFaceIsOneToSixAndShowsAsTheSpriteOfItsWholePart) {
    bool seen[7] = {};
    // The value is drawn at creation, so a new dice is made for each sample. Sixty are taken to
    // meet all six faces; slot 0 of seen stays unused.
    for (int k = 0; k < 60; ++k) {
        CObjectInstance* dice = Create(oDice, 240, 100);
        const double value = GetReal(dice, "value");
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
        ASSERT_EQ(value, int(value));
        seen[int(value)] = true;
        gm::Call(dice, dice, "instance_destroy");
    }
    for (int face = 1; face <= 6; ++face)
        EXPECT_TRUE(seen[face]) << face;

    AllShop();
    CObjectInstance* dice = Resting(240);
    // The fraction is cut off, not rounded: 2.9 shows the two. The values 7 and 0, outside the
    // faces, both show the six.
    const std::pair<double, int> faces[] = {{1, sDice1}, {2.9, sDice2}, {3, sDice3}, {4, sDice4},
                                            {5, sDice5}, {6, sDice6},   {7, sDice6}, {0, sDice6}};
    for (const auto& [value, sprite] : faces) {
        Set(dice, "value", value);
        Press(0);
        EXPECT_EQ(GetReal(dice, "sprite_index"), sprite) << value;
    }
}

TEST_F(Dice, AThrowWithNoOpenBetTumblesButReportsNoRoll) {
    AllShop();
    CObjectInstance* dice = Resting(200);
    Throw(dice);
    Press(0);
    EXPECT_EQ(GetReal(dice, "sprite_index"), sDiceRoll);
    ASSERT_TRUE(Settles(dice));
    EXPECT_EQ(GetReal(dice, "rolling"), 0);
    EXPECT_EQ(GetReal(dice, "rolled"), 0);
    EXPECT_EQ(Angers(), 0);
}

TEST_F(Dice, DuringABetARollIsReportedAndASecondRollBeforeTheSettlingIsCheating) {
    AllShop();
    CObjectInstance* dice = Resting(200);
    // Set once the dice lies still, so its first fall happens with no bet open and cannot count as
    // a roll.
    Set(p, "bet", 100);
    Throw(dice);
    Press(0);
    EXPECT_EQ(GetReal(dice, "rolling"), 1);
    EXPECT_EQ(GetReal(dice, "rolled"), 0);
    ASSERT_TRUE(Settles(dice));
    EXPECT_EQ(GetReal(dice, "rolling"), 0);
    EXPECT_EQ(GetReal(dice, "rolled"), 1);
    EXPECT_EQ(Angers(), 0);

    // The bet is still open and rolled is still 1 from the first throw, which makes this one
    // cheating. The keeper is angered once for the whole roll, not once for each step of it.
    Throw(dice);
    ASSERT_TRUE(Settles(dice));
    EXPECT_EQ(GetReal(dice, "rolled"), 1);
    EXPECT_EQ(GetReal(dice, "rolling"), 0);
    ASSERT_EQ(Angers(), 1);
    EXPECT_EQ(StubCalls().back().arguments.at(0), 0);
}

TEST_F(Dice, OutsideTheShopOnALevelItAngersTheKeeperEveryStep) {
    // AllShop is not called here, so the dice lies outside a shop from its first step and the
    // count must equal the steps taken.
    CObjectInstance* dice = Create(oDice, 240, 200);
    for (int k = 1; k <= 3; ++k) {
        Press(0);
        EXPECT_EQ(Angers(), k);
    }
    for (const SStubCall& call : StubCalls())
        if (call.script == "scrShopkeeperAnger") {
            EXPECT_EQ(call.arguments.at(0), 0);
            EXPECT_EQ(call.self, dice);
        }
}

TEST_F(Dice, AWhipKnocksARestingDiceAwayFromTheSwingerAndLiftsIt) {
    AllShop();
    CObjectInstance* right = Resting(172);
    CObjectInstance* left = Resting(130);
    const double restY = GetReal(right, "y");
    for (int sprite : {sWhipRight, sWhipLeft}) {
        // Both whips start at the player's own place; the sprite alone tells which side is struck.
        CObjectInstance* whip = Create(oWhip, GetReal(p, "x"), GetReal(p, "y"));
        Set(whip, "owner", GetReal(p, "index"));
        Set(whip, "sprite_index", sprite);
    }
    Press(0);
    EXPECT_EQ(GetReal(right, "xVel"), 1.2);
    EXPECT_EQ(GetReal(left, "xVel"), -1.2);
    for (CObjectInstance* dice : {right, left}) {
        EXPECT_EQ(GetReal(dice, "yVel"), -3);
        // The height was read from the right dice but serves for both, as they rest on the same
        // floor. One step lifts them by 1 pixel, although yVel is already -3.
        EXPECT_EQ(GetReal(dice, "y"), restY - 1);
    }
}

}  // namespace
}  // namespace game_test
