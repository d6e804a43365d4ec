// The unwronged shopkeeper: the purchase prompt, the greeting by shop kind, following a player
// with an unpaid item, and the dice house's judging of a throw.
#include <cmath>
#include <string>
#include <vector>

#include "game/characters/position.h"
#include "game/characters/shopkeeper.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using characters::X;
using characters::Y;
using gm::Value;
namespace obj = res::object;

// Shared by the purchase prompt, the dice greeting and the kissing greeting, so all three name the
// same key.
constexpr int kBuyAction = 11;

std::string BuyKey(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::findKey, {kBuyAction}).Str();
}

// Both lines are overwritten on every call, so a greeting with no second line does not leave the
// last message's one showing.
void Show(const std::string& message, const std::string& message2) {
    gm::SetGlobal("message", message);
    gm::SetGlobal("message2", message2);
    gm::SetGlobal("messageTimer", 200);
}

// His grid cell of the level holds the player too.
bool SameCell(CObjectInstance* self, CObjectInstance* other, CObjectInstance* player) {
    // Turns one coordinate of `who` into a grid index through the given script; the axis name has
    // to match the script.
    auto cell = [&](int script, CObjectInstance* who, const char* axis) {
        return gm::Script(self, other, script, {gm::Get(who, axis)}).Real();
    };
    return Real_CompiledEq(cell(res::script::scrGetRoomX, player, "x"),
                           cell(res::script::scrGetRoomX, self, "x")) &&
           Real_CompiledEq(cell(res::script::scrGetRoomY, player, "y"),
                           cell(res::script::scrGetRoomY, self, "y"));
}

// Starts from the supply shop wording and lets the style replace it. The last step sets
// `welcomed`, which Idle checks first, so he does not greet again on the next step.
void Greet(CObjectInstance* self, CObjectInstance* other) {
    // `style` is matched against the shopkeeper's own style and `shop` goes into the message:
    // "Bomb" ends in "'S BOMB SHOP!". A style missing from the table keeps the supply shop
    // wording.
    static constexpr struct {
        const char* style;
        const char* shop;
    } kShops[] = {{"Bomb", "BOMB SHOP"},         {"Weapon", "ARMORY"},
                  {"Clothing", "CLOTHING SHOP"}, {"Rare", "SPECIALTY SHOP"},
                  {"Craps", "DICE HOUSE"},       {"Kissing", "KISSING PARLOR"}};
    const Value style = gm::Get(self, "style");
    const std::string name = gm::Script(self, other, res::script::scrGetName).Str();
    std::string message = "WELCOME TO " + name + "'S SUPPLY SHOP!";
    for (const auto& shop : kShops)
        if (style.Is(shop.style)) message = "WELCOME TO " + name + "'S " + shop.shop + "!";
    // Handled apart from the table because this greeting drops the name and the welcome
    // altogether.
    if (style.Is("Ankh")) message = "I HAVE SOMETHING SPECIAL...";
    std::string message2;
    if (style.Is("Craps"))
        message2 =
            "Press " + BuyKey(self, other) + " to bet $" + gm::Get(self, "betValue").Str() + ".";
    else if (style.Is("Kissing"))
        message2 = "$" + gm::Script(self, other, res::script::getKissValue).Str() +
                   " A KISS. PRESS " + BuyKey(self, other) + ".";
    Show(message, message2);
    gm::Set(self, "welcomed", 1);
}

// The offsets are added to the position of `at`, which is also the instance that runs the
// creation.
Value MakeAt(CObjectInstance* at, CObjectInstance* other, double dx, double dy, int object) {
    return gm::Call(at, other, "instance_create", {X(at) + dx, Y(at) + dy, object});
}

// The prize keeps the last puff made in its `obj`, as it keeps the new prize between the pairs.
void Puffs(CObjectInstance* prize, CObjectInstance* other) {
    // One puff starts 4 pixels to the left and drifts left, the other mirrors it on the right, so
    // the pair spreads outward.
    for (const double side : {-1.0, 1.0}) {
        const Value puff = MakeAt(prize, other, 4 * side, 6, obj::oPoof);
        gm::Set(prize, "obj", puff);
        gm::SetOn(puff.Int(), "xVel", 0.4 * side);
    }
}

// Gathers the instances into a list before the caller touches them, so creating objects inside a
// loop over the result does not change what is visited. Lookups that give no instance are left
// out.
std::vector<CObjectInstance*> All(CObjectInstance* self, CObjectInstance* other, int object) {
    std::vector<CObjectInstance*> found;
    const int count = gm::Call(self, other, "instance_number", {object}).Int();
    for (int k = 0; k < count; ++k)
        if (CObjectInstance* instance =
                gm::Instance(gm::Call(self, other, "instance_find", {object, k}).Int()))
            found.push_back(instance);
    return found;
}

// The prize on display slides 32 pixels toward the bettor, free, and a new one takes its place.
void ReleasePrize(CObjectInstance* self, CObjectInstance* bettor) {
    // The list is taken before any new prize exists. The replacement is marked `inDiceHouse`
    // inside the loop, and a live search could come upon it and release it too.
    for (CObjectInstance* prize : All(self, self, obj::oItem)) {
        if (!gm::Get(prize, "inDiceHouse").Truth()) continue;
        Puffs(prize, self);
        // Must run before the prize moves, since the replacement takes the prize's present
        // position.
        gm::Script(prize, self, res::script::scrGenerateItem, {X(prize), Y(prize), 1});
        // `obj` names the new prize just now. The second Puffs call overwrites it, so the mark has
        // to be set before that.
        gm::SetOn(gm::Get(prize, "obj").Int(), "inDiceHouse", 1);
        // A prize at x 200 with the bettor at 150 moves to 168; a bettor at 200 or further right
        // sends it to 232.
        gm::Increase(prize, "x", Real_CompiledLt(X(bettor), X(prize)) ? -32 : 32);
        Puffs(prize, self);
        // With its cost at 0 the prize gives a HeldPrice of 0, so carrying it does not make a
        // shopkeeper follow. Clearing `inDiceHouse` keeps it from being released again at the next
        // seven.
        SetAll(prize, {{"cost", 0}, {"forSale", 0}, {"inDiceHouse", 0}});
    }
}

// Settles one throw: seven wins the prize, more than seven wins money, less loses. Each outcome
// sets `bet` to 0, which stops Dice from finding this player as bettor until a new bet is placed.
// `bettor` must not be null.
void Judge(CObjectInstance* self, CObjectInstance* other, CObjectInstance* bettor, double sum) {
    const bool real = gm::Script(self, other, res::script::isRealLevel).Truth();
    const std::string rolled = "YOU ROLLED A " + Value(sum).Str() + "!";
    if (Real_CompiledEq(sum, 7)) {
        // The real level test guards just the win and loss counters; prizes and money are given
        // either way.
        if (real) gm::AddGlobal("diceGamesWon", 1);
        Show("YOU ROLLED A SEVEN!", "YOU WIN A PRIZE!");
        gm::Set(bettor, "bet", 0);
        ReleasePrize(self, bettor);
    } else if (Real_CompiledGt(sum, 7)) {
        if (real) gm::AddGlobal("diceGamesWon", 1);
        Show(rolled, "CONGRATULATIONS! YOU WIN!");
        // Pays twice the bet, so a bet of 1000 adds 2000. It has to be read before `bet` is
        // cleared below.
        gm::SetGlobal("xmoney", gm::GlobalReal("xmoney") + gm::GetReal(bettor, "bet") * 2);
        // The counter grows by 20 a win but is held at 100: from 90 it would reach 110 and is cut
        // back.
        gm::AddGlobal("collectCounter", 20);
        if (Real_CompiledGt(gm::GlobalReal("collectCounter"), 100))
            gm::SetGlobal("collectCounter", 100);
        gm::Set(bettor, "bet", 0);
    } else {
        if (real) gm::AddGlobal("diceGamesLost", 1);
        Show(rolled, "I'M SORRY, BUT YOU LOSE!");
        gm::Set(bettor, "bet", 0);
    }
}

// Runs on every idle step of the dice house and judges a throw once both dice have been rolled.
// `diceRolled` starts at 1 and any unrolled die knocks it down to 0; it is back at 0 on every way
// out, while `diceValue` keeps the last sum.
void Dice(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("diceRolled", 1);
    gm::SetGlobal("diceValue", 0);
    CObjectInstance* bettor = nullptr;
    // If several players have a bet, the last one found is the bettor.
    for (CObjectInstance* player : All(self, other, obj::oPlayer))
        if (Real_CompiledGt(gm::GetReal(player, "bet"), 0)) bettor = player;
    const std::vector<CObjectInstance*> dice = All(self, other, obj::oDice);
    // A throw needs exactly two dice and a bettor; with a die missing or a third one present
    // nothing is judged.
    if (dice.size() != 2 || !bettor) {
        gm::SetGlobal("diceRolled", 0);
        return;
    }
    // The sum is built even when a die is still unrolled, but it reaches Judge only if the flag
    // survived both dice. Values 3 and 4 give 7.
    for (CObjectInstance* die : dice) {
        if (!gm::Get(die, "rolled").Truth()) gm::SetGlobal("diceRolled", 0);
        gm::SetGlobal("diceValue", gm::GlobalReal("diceValue") + gm::GetReal(die, "value"));
    }
    if (!gm::Global("diceRolled").Truth()) return;
    Judge(self, other, bettor, gm::GlobalReal("diceValue"));
    gm::SetGlobal("diceRolled", 0);
    // Without this the same dice would still count as rolled and could be judged again against the
    // next bet.
    for (CObjectInstance* die : dice)
        gm::Set(die, "rolled", 0);
}

}  // namespace

namespace shopkeeper {

// Gives 0 for empty hands, for an item that no longer exists and for a free item alike, so callers
// can treat them all as nothing owed.
double HeldPrice(CObjectInstance* self, CObjectInstance* other, CObjectInstance* player) {
    const Value item = gm::Get(player, "holdItem");
    if (!item.Truth() || !gm::Call(self, other, "instance_exists", {item}).Truth()) return 0;
    return gm::GetOn(item.Int(), "cost").Real();
}

void PurchasePrompt(CObjectInstance* self, CObjectInstance* other, const STarget& target) {
    if (!target.player) return;
    const Value item = gm::Get(target.player, "holdItem");
    if (!gm::Call(self, other, "instance_exists", {item}).Truth()) return;
    // Stored before the price is looked at, so `item` is updated for a free item too, though no
    // prompt follows.
    gm::Set(self, "item", item);
    if (!Real_CompiledGt(gm::GetOn(item.Int(), "cost").Real(), 0)) return;
    Show(gm::GetOn(item.Int(), "buyMessage").Str(),
         "Press " + BuyKey(self, other) + " to purchase.");
}

// Frees him from walls, turns him to the player, then picks the next state. Entering a state does
// not end the function, so a later check in the same step can enter another one.
void Idle(CObjectInstance* self, CObjectInstance* other, const STarget& target) {
    gm::Set(self, "bounced", 0);
    const bool left = gm::Get(self, "colLeft").Truth(), right = gm::Get(self, "colRight").Truth();
    if (left) gm::Increase(self, "x", 1);
    if (right) gm::Decrease(self, "x", 1);
    // With walls on both sides the two nudges cancel out and he cannot get free, so he turns to
    // attack.
    if (left && right) Enter(self, "ATTACK");
    if (target.player)
        Face(self, Real_CompiledLt(X(target.player), X(self) + 8) ? "LEFT" : "RIGHT");
    // A negative `yVel` is upward, so this stops his rise at a ceiling.
    if (Below(self, "yVel", 0) && gm::Get(self, "colTop").Truth()) gm::Set(self, "yVel", 0);
    // Comes before the greeting in the same chain, so a murderer or thief gets no welcome.
    if (Real_ToInt64(gm::GlobalReal("murderer")) > 0 ||
        Real_CompiledGt(gm::GlobalReal("thiefLevel"), 0))
        Enter(self, "PATROL");
    else if (!gm::Get(self, "welcomed").Truth() && target.player &&
             SameCell(self, other, target.player))
        Greet(self, other);
    if (gm::Get(self, "style").Is("Craps")) {
        Dice(self, other);
        // Leaving here means a dice house shopkeeper does not follow a player who holds an unpaid
        // item.
        return;
    }
    if (target.player && Real_CompiledGt(HeldPrice(self, other, target.player), 0) &&
        SameCell(self, other, target.player))
        Enter(self, "FOLLOW");
}

// Walks after the player at a speed set by `dist`, and goes back to IDLE once the item is paid
// for, gone or put down.
void Follow(CObjectInstance* self, CObjectInstance* other, const STarget& target) {
    gm::Set(self, "image_speed", 0.5);
    if (WallLeft(self, other) || WallRight(self, other))
        Face(self, Facing(self, "LEFT") ? "RIGHT" : "LEFT");
    // After turning to the player he waits ten steps before doing so again, which keeps him from
    // flipping back and forth. The wall turn above ignores this wait.
    if (Above(self, "turnTimer", 0)) {
        gm::Decrease(self, "turnTimer", 1);
    } else if (target.player && Real_CompiledLt(std::abs(Y(target.player) - (Y(self) + 8)), 8) &&
               Floor(self, other) && Above(self, "dist", 16)) {
        Face(self, Real_CompiledLt(X(target.player), X(self)) ? "LEFT" : "RIGHT");
        gm::Set(self, "turnTimer", 10);
    }
    // Speed grows by 0.09375 per pixel of `dist`: 16 gives 1.5 and 32 gives 3, the limit applied
    // below. `i` keeps the value from before the limit.
    const double i = gm::GetReal(self, "dist") * 0.0625 * 1.5;
    gm::Set(self, "i", i);
    double speed = Facing(self, "LEFT") ? -i : i;
    if (Real_CompiledLt(speed, -3)) speed = -3;
    if (Real_CompiledGt(speed, 3)) speed = 3;
    gm::Set(self, "xVel", speed);
    // Overrides the speed just set: he stands still when close, or when the player is higher up
    // than he is.
    if (Below(self, "dist", 12) || (target.player && Real_CompiledLt(Y(target.player), Y(self))))
        gm::Set(self, "xVel", 0);
    if (target.player && gm::Get(target.player, "holdItem").Truth()) {
        gm::Set(self, "obj", gm::Get(target.player, "holdItem"));
        // A price of 0 covers both a paid item and one that has vanished, so either ends the
        // chase.
        if (Real_CompiledEq(HeldPrice(self, other, target.player), 0)) Enter(self, "IDLE");
    } else {
        Enter(self, "IDLE");
    }
}

}  // namespace shopkeeper
