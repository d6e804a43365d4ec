// Buying in a shop on the pay button: paying for the held item, a bet in the dice house and a
// kiss in the kissing parlour, each told in the on-screen message.
#include "game/player/player_actions_rules.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;
using player_actions::IsText;
using player_actions::Of;
using player_actions::Operand;
using player_actions::SetOf;

// Both lines are written each time, so a one-line message has to pass an empty second line to wipe
// the one shown before.
void Tell(const Value& line1, const Value& line2, double steps) {
    gm::SetGlobal("message", line1);
    gm::SetGlobal("message2", line2);
    gm::SetGlobal("messageTimer", steps);
}

void CountIfReal(CObjectInstance* self, CObjectInstance* other, const char* statistic) {
    if (gm::Script(self, other, res::script::isRealLevel).Truth()) gm::AddGlobal(statistic, 1);
}

// Nothing here stops the money from going below zero; each caller compares the price with the
// money first.
void Pay(const Value& amount) {
    gm::SetGlobal("money", gm::Minus(gm::Global("money"), amount));
}

// The shopkeeper test matters to the caller, which reads the shopkeeper's style straight after
// this returns true. The two `Operand` tests need at least 1, so 0.5 counts as unset.
bool MayBuy(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::isLevel).Truth() &&
           Operand(gm::Get(self, "active")) && Operand(gm::Get(self, "kPayPressed")) &&
           !gm::Get(self, "dead").Truth() && !gm::Get(self, "stunned").Truth() &&
           gm::Script(self, other, res::script::isInShop, {gm::Get(self, "x"), gm::Get(self, "y")})
               .Truth() &&
           gm::Call(self, other, "instance_exists", {res::object::oShopkeeper}).Truth();
}

// Too little money lets go of the item where it is, unpaid, and `n` remembers it.
void PayForHeldItem(CObjectInstance* self, CObjectInstance* other) {
    const Value item = gm::Get(self, "holdItem");
    // A cost of 0 means there is nothing to pay, so an item already owned passes through without a
    // message.
    if (!item.Truth() || !Real_CompiledGt(Of(item, "cost").Real(), 0)) return;
    const Value cost = Of(item, "cost");
    // Having exactly the price is enough: 2000 buys an item that costs 2000, while 1999 does not.
    if (Real_CompiledGt(cost.Real(), gm::GlobalReal("money"))) {
        Tell("YOU HAVEN'T GOT ENOUGH MONEY!", "", 80);
        SetOf(item, "held", 0);
        gm::Set(self, "holdItem", 0);
        gm::Set(self, "pickupItemType", "");
        // `BuyKiss`, which may run later on the same press, reads this and refuses the kiss.
        gm::Set(self, "n", 1);
        return;
    }
    CountIfReal(self, other, "itemsBought");
    Pay(cost);
    gm::Script(self, other, res::script::scrStealItem);
    gm::SetGlobal("messageTimer", 80);
}

// In the black market the dice house is told by its room cell, elsewhere by the shopkeeper.
bool InDiceHouse(CObjectInstance* self, CObjectInstance* other, const Value& style) {
    const Value blackMarket = gm::Global("blackMarket");
    // The room cell is only worked out in the black market. There, a cell other than 5 gives false
    // even when the style is "Craps".
    if (Operand(blackMarket) && Real_CompiledEq(PlayerRoomCell(self, other), 5)) return true;
    return !blackMarket.Truth() && IsText(style, "Craps");
}

// Robbed or murdered shopkeepers sell no bets and no kisses.
bool HeldGrudge() {
    return Real_CompiledGt(gm::GlobalReal("thiefLevel"), 0) || Operand(gm::Global("murderer"));
}

void PlaceBet(CObjectInstance* self, CObjectInstance* other) {
    // The price grows with the level: 1500 on level 1, 2500 on level 3.
    const double price = gm::GlobalReal("currLevel") * 500 + 1000;
    const Value priceText = Value(price).Str();
    const double bet = gm::GetReal(self, "bet");
    // A new bet needs `bet` at 0 and money for the full price. A running bet is reported ahead of
    // a lack of money.
    if (Real_CompiledNe(bet, 0) || Real_CompiledLt(gm::GlobalReal("money"), price)) {
        if (Real_CompiledGt(bet, 0)) {
            Tell("ONE BET AT A TIME!", "PLEASE ROLL THE DICE!", 200);
            // Only held dice are dropped, ready to be rolled; another held item stays in hand.
            const Value item = gm::Get(self, "holdItem");
            if (item.Truth() && IsText(Of(item, "type"), "Dice"))
                gm::Script(self, other, res::script::scrPlayerDropItem, {item});
        } else {
            Tell(gm::Plus(gm::Plus("YOU NEED $", priceText), " TO BET!"), "", 200);
        }
        return;
    }
    CountIfReal(self, other, "diceGamesPlayed");
    // The stake stays on the player and blocks further bets until it is set back to 0, which no
    // code here does.
    gm::Set(self, "bet", price);
    Pay(price);
    Tell(gm::Plus(gm::Plus("YOU BET $", priceText), "!"), "NOW ROLL THE DICE!", 200);
}

void BuyKiss(CObjectInstance* self, CObjectInstance* other) {
    const Value damsel = gm::Call(self, other, "instance_nearest",
                                  {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oDamsel});
    gm::Set(self, "obj", damsel);
    // With a grudge, or a damsel who is not for sale, the press passes silently.
    if (HeldGrudge() || !Of(damsel, "forSale").Truth()) return;
    // `n` is set when the held item could not be paid for on this same press, so even a player
    // with enough money for a kiss is turned away.
    const bool failedToPay = !Real_CompiledEq(gm::GetReal(self, "n"), 0);
    const Value kiss = gm::Script(self, other, res::script::getKissValue);
    if (!failedToPay && Real_CompiledGe(gm::GlobalReal("money"), kiss.Real())) {
        // A damsel being carried cannot be kissed; nothing is charged and no message is shown.
        if (!Of(damsel, "forSale").Truth() || Of(damsel, "held").Truth()) return;
        CountIfReal(self, other, "kissesBought");
        SetOf(damsel, "status", 6);
        SetOf(damsel, "sprite_index", Of(damsel, "sprKiss"));
        Pay(gm::Script(self, other, res::script::getKissValue));
        gm::Script(self, other, res::script::scrPlayerHeal, {gm::Get(self, "index"), 1});
        Tell(gm::Global("isDamsel").Truth() ? "NOW AIN'T HE SWEET!" : "NOW AIN'T SHE SWEET!", "",
             200);
        return;
    }
    // The amount named depends on the reason for refusal: the damsel's own cost after a failed
    // item purchase, otherwise the price of the kiss.
    const Value amount = failedToPay ? Of(damsel, "cost") : kiss;
    Tell(gm::Plus(gm::Plus("YOU NEED $", amount.Str()), "!"), "GET OUTTA HERE, DEADBEAT!", 200);
}

// Each part runs on the same press, in this order; a later part's message replaces an earlier.
VMValue* ScrPlayerBuy(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                      VMValue**) {
    if (!MayBuy(self, other)) return result;
    // Reset on each valid press before the item is tried, or an earlier failure would go on
    // refusing kisses.
    gm::Set(self, "n", 0);
    PayForHeldItem(self, other);
    const Value style = gm::GetOn(res::object::oShopkeeper, "style");
    if (InDiceHouse(self, other, style) && !HeldGrudge()) PlaceBet(self, other);
    // The distance is measured between the edges of the collision boxes and must be below 16;
    // exactly 16 is too far.
    if (IsText(style, "Kissing") &&
        Real_CompiledLt(gm::Call(self, other, "distance_to_object", {res::object::oDamsel}).Real(),
                        16))
        BuyKiss(self, other);
    return result;
}

}  // namespace

void Player_RegisterBuy(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerBuy", ScrPlayerBuy);
}
