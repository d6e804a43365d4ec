// Buying on the pay button: paying for the held item, dice bets and kisses, their prices by
// level and their messages.
#include "game/resource_index.h"
#include "tests/game/player/actions_room.h"

namespace game_test {
namespace {

using namespace res::object;

class PlayerBuy : public ActionsRoom {
protected:
    // The player in a shop cell of rLevel with a shopkeeper of the style, on the level.
    void StartShop(const char* style, double level, double money) {
        // Comes first, as it enters rLevel and makes p; the globals and the keeper below belong to
        // the level already running.
        StartLevel();
        gm::SetGlobal("roomPath", 4, 0 * ARRAY_ROW_STRIDE + 1);  // the player's cell
        gm::SetGlobal("currLevel", level);
        gm::SetGlobal("money", money);
        // The purchase counters start at 0, so a 1 in a test means exactly one purchase.
        for (const char* name :
             {"itemsBought", "diceGamesPlayed", "kissesBought", "blackMarket", "isDamsel"})
            gm::SetGlobal(name, 0);
        CObjectInstance* keeper = Create(oShopkeeper, 400, 200);
        gm::Set(keeper, "style", style);
    }
    CObjectInstance* Damsel(double cost) {
        CObjectInstance* damsel = Thing(oDamsel, 172, 200);
        Set(damsel, "forSale", 1);
        Set(damsel, "cost", cost);
        Set(damsel, "sprKiss", res::sprite::sDamselKissL);
        return damsel;
    }
    // Both ends of the hold are set: held on the item, holdItem on the player. The object is a
    // bomb bag whatever the type, so the dice of a test are a bomb bag whose type reads Dice.
    CObjectInstance* HeldItem(double cost, const char* type = "Bomb Bag") {
        CObjectInstance* item = Thing(oBombBag, 160, 196);
        Set(item, "cost", cost);
        Set(item, "held", 1);
        gm::Set(item, "type", type);
        Set(p, "holdItem", GetReal(item, "id"));
        return item;
    }
    // The step with no buttons makes the next one a fresh press; without it a second Pay in the
    // same test would count as pay still held.
    void Pay() {
        Press(0);
        Press(kPayButton);
    }
    std::string Message() { return gm::Global("message").Str(); }
    std::string Message2() { return gm::Global("message2").Str(); }
    double Money() { return GetGlobalReal("money"); }
};

TEST_F(PlayerBuy, OnLevelThreeABetCostsTwentyFiveHundred) {
    // The price follows the level: 2500 here, which leaves 7500 of the 10000, and 1500 on level 1
    // in the next test.
    StartShop("Craps", 3, 10000);
    Pay();
    EXPECT_EQ(Money(), 7500);
    EXPECT_EQ(GetReal(p, "bet"), 2500);
    EXPECT_EQ(Message(), "YOU BET $2500!");
    EXPECT_EQ(Message2(), "NOW ROLL THE DICE!");
    // The frame's screen redraw has counted the message down once.
    EXPECT_EQ(GetGlobalReal("messageTimer"), 199);
    EXPECT_EQ(GetGlobalReal("diceGamesPlayed"), 1);
    // Held down, pay buys nothing more.
    Press(kPayButton);
    EXPECT_EQ(Money(), 7500);
}

TEST_F(PlayerBuy, WithTooLittleMoneyTheBetIsRefused) {
    // One dollar short of the price.
    StartShop("Craps", 1, 1499);
    Pay();
    EXPECT_EQ(Message(), "YOU NEED $1500 TO BET!");
    EXPECT_EQ(Message2(), "");
    EXPECT_EQ(Money(), 1499);
    EXPECT_EQ(GetReal(p, "bet"), 0);
}

TEST_F(PlayerBuy, OneBetAtATimeAndTheDiceAreDropped) {
    StartShop("Craps", 1, 5000);
    Set(p, "bet", 1500);
    HeldItem(0, "Dice");
    Pay();
    EXPECT_EQ(Message(), "ONE BET AT A TIME!");
    EXPECT_EQ(Message2(), "PLEASE ROLL THE DICE!");
    // The drop is a stub, so its call is counted instead of the hand being looked at.
    EXPECT_EQ(CallsOf("scrPlayerDropItem"), 1);
    EXPECT_EQ(Money(), 5000);
}

TEST_F(PlayerBuy, ARobbedShopkeeperTakesNoBets) {
    StartShop("Craps", 1, 5000);
    // The money would cover the 1500 bet, so only the thief level can be what stops it.
    gm::SetGlobal("thiefLevel", 1);
    Pay();
    EXPECT_EQ(Money(), 5000);
    EXPECT_EQ(GetReal(p, "bet"), 0);
}

TEST_F(PlayerBuy, OnLevelThreeAKissCostsFifteenThousandAndHeals) {
    StartShop("Kissing", 3, 20000);
    // Her cost is 0, so the 15000 asked for is not taken from it.
    CObjectInstance* damsel = Damsel(0);
    Pay();
    EXPECT_EQ(Money(), 5000);
    EXPECT_EQ(gm::GlobalReal("plife", 1), 5);
    EXPECT_EQ(GetReal(damsel, "status"), 6);
    EXPECT_EQ(GetReal(damsel, "sprite_index"), res::sprite::sDamselKissL);
    EXPECT_EQ(Message(), "NOW AIN'T SHE SWEET!");
    EXPECT_EQ(GetGlobalReal("kissesBought"), 1);
    // Short of the price: shown the door.
    gm::SetGlobal("money", 14999);
    Pay();
    EXPECT_EQ(Message(), "YOU NEED $15000!");
    EXPECT_EQ(Message2(), "GET OUTTA HERE, DEADBEAT!");
    EXPECT_EQ(Money(), 14999);
}

TEST_F(PlayerBuy, AHeldItemIsPaidForWithExactlyItsCost) {
    StartShop("General", 1, 2500);
    // Exactly all the money: having just enough must be enough.
    HeldItem(2500);
    Pay();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(CallsOf("scrStealItem"), 1);
    EXPECT_EQ(GetGlobalReal("messageTimer"), 79);  // less the frame's redraw
    EXPECT_EQ(GetGlobalReal("itemsBought"), 1);
}

TEST_F(PlayerBuy, FailingToPayLetsGoAndTheParlourShowsTheDamselsPrice) {
    StartShop("Kissing", 1, 2000);
    CObjectInstance* item = HeldItem(2500);
    // Her 7000 is what the message names, not the item's 2500: the same press that lets go of the
    // unpaid item goes on to the damsel.
    Damsel(7000);
    Pay();
    EXPECT_EQ(GetReal(p, "holdItem"), 0);
    EXPECT_EQ(GetReal(item, "held"), 0);
    EXPECT_EQ(gm::Get(p, "pickupItemType").Str(), "");
    EXPECT_EQ(Money(), 2000);
    EXPECT_EQ(Message(), "YOU NEED $7000!");
    EXPECT_EQ(Message2(), "GET OUTTA HERE, DEADBEAT!");
    EXPECT_EQ(CallsOf("scrStealItem"), 0);
}

TEST_F(PlayerBuy, NothingHappensOutsideAShopOrWhileStunned) {
    StartShop("Craps", 1, 5000);
    Set(p, "stunned", 1);
    Set(p, "stunTimer", 100);  // knocked out for the whole test
    Pay();
    EXPECT_EQ(Money(), 5000);
    Set(p, "stunned", 0);
    // The cell now holds 0 in place of StartShop's 4, so it is no shop; with the stun cleared,
    // this is what stops the bet.
    gm::SetGlobal("roomPath", 0, 0 * ARRAY_ROW_STRIDE + 1);
    Pay();
    EXPECT_EQ(Money(), 5000);
    // Not even a refusal was shown, so neither press got as far as the bet.
    EXPECT_EQ(Message(), "");
}

}  // namespace
}  // namespace game_test
