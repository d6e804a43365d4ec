// The Step's last section: picked-up money counted into the run's money a little at a time,
// arrows, treasure and supplies collected by touch, idols and damsels delivered on the exit,
// and the level's earnings.
#include <cmath>

#include "game/player/player_actions_rules.h"
#include "game/player/player_step.h"
#include "game/resource_index.h"

namespace {

using gm::Value;
using player_actions::IsText;
using player_actions::Of;
using player_actions::Operand;

// The waits are in steps, because CountMoney lowers the counter by 1 each time it runs.
constexpr double kCountPerStep = 100, kWaitPerPickup = 20, kLongestWait = 100;

// `counter` is the name of the global to raise. `gold` chooses between the coin and the gem sound.
struct STreasureKind {
    const char* type;
    const char* counter;
    bool gold;
};

// Treasure whose type is not listed still pays its value, but raises no counter and sounds like a
// gem.
constexpr STreasureKind kTreasureKinds[] = {
    {"Gold Chunk", "gold", true},     {"Gold Nugget", "nuggets", true},
    {"Gold Bar", "goldbar", true},    {"Gold Bars", "goldbars", true},
    {"Emerald", "emeralds", false},   {"Big Emerald", "bigemeralds", false},
    {"Sapphire", "sapphires", false}, {"Big Sapphire", "bigsapphires", false},
    {"Ruby", "rubies", false},        {"Big Ruby", "bigrubies", false},
    {"Diamond", "diamonds", false}};

struct SSupply {
    int object;
    int counter;  // scrPlayerBombs or scrPlayerRopes
    double gain;
    double pictureAbove;
    int picture;
    const char* message;
};

constexpr SSupply kSupplies[] = {{res::object::oBombBag, res::script::scrPlayerBombs, 3, 14,
                                  res::sprite::sBombsGet, "YOU GOT 3 MORE BOMBS!"},
                                 {res::object::oBombBox, res::script::scrPlayerBombs, 12, 14,
                                  res::sprite::sBombsGet, "YOU GOT 12 MORE BOMBS!"},
                                 {res::object::oRopePile, res::script::scrPlayerRopes, 3, 15,
                                  res::sprite::sRopeGet, "YOU GOT 3 MORE ROPES!"}};

// The destroy call runs with the target as its self. Called directly, it would act on the player.
void Destroy(const Value& target, CObjectInstance* self) {
    gm::With(target.Int(), self, self, [](CObjectInstance* gone, CObjectInstance* player) {
        gm::Call(gone, player, "instance_destroy");
    });
}

// The counter waits first; then at most 100 flows in per step.
void CountMoney() {
    const Value counter = gm::Global("collectCounter");
    if (Real_CompiledNe(counter.Real(), 0) || !counter.IsNumber()) {
        // Lowered only while it holds a number; any other kind stays as it is.
        if (counter.IsNumber()) gm::SetGlobal("collectCounter", gm::Minus(counter, 1));
        // The step that lowers the counter from 1 to 0 also ends here, so a wait of 20 holds the
        // money back for 20 full steps.
        return;
    }
    const Value collect = gm::Global("collect");
    // With 250 waiting, three steps pay 100, 100 and 50. Exactly 100 takes the other branch, which
    // pays all that is left.
    if (Real_CompiledGt(collect.Real(), kCountPerStep)) {
        gm::SetGlobal("money", gm::Plus(gm::Global("money"), kCountPerStep));
        gm::SetGlobal("collect", gm::Minus(collect, kCountPerStep));
    } else {
        gm::SetGlobal("money", gm::Plus(gm::Global("money"), collect));
        gm::SetGlobal("collect", 0);
    }
}

// Nothing is added to `money` here. The amount joins what is waiting, and each pickup makes the
// whole sum wait longer: a counter at 90 goes to 110 and is cut back to 100.
void Collect(const Value& amount) {
    gm::SetGlobal("collect", gm::Plus(gm::Global("collect"), amount));
    gm::SetGlobal("collectCounter", gm::Plus(gm::Global("collectCounter"), kWaitPerPickup));
    if (Real_CompiledGt(gm::GlobalReal("collectCounter"), kLongestWait))
        gm::SetGlobal("collectCounter", kLongestWait);
}

// A collision call's find, kept in the global scratch as the game keeps it and in `keep`.
Value Touching(CObjectInstance* self, CObjectInstance* other, int object, const char* keep) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const Value found = gm::Script(
        self, other, res::script::setr,
        {gm::Call(self, other, "collision_rectangle", {x - 8, y - 8, x + 8, y + 8, object, 0, 0})});
    // The field is written only on a find, so after a miss it still holds an older instance.
    // Callers must test the returned value before they read the field.
    if (found.Truth()) gm::Set(self, keep, found);
    return found;
}

void PlayAt(CObjectInstance* self, CObjectInstance* other, const char* sound) {
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global(sound), gm::Get(self, "x"), gm::Get(self, "y")});
}

// A lying arrow is picked up only while the player carries the bow.
void PickUpArrow(CObjectInstance* self, CObjectInstance* other) {
    const Value held = gm::Get(self, "holdItem");
    if (!Operand(held) || !IsText(Of(held, "type"), "Bow")) return;
    if (!Touching(self, other, res::object::oArrow, "obj").Truth()) return;
    const Value arrow = gm::Get(self, "obj");
    // Lying means both speeds are below 1 in either direction and the arrow is not stuck, so an
    // arrow in flight is left alone.
    if (Real_CompiledLt(std::fabs(Of(arrow, "xVel").Real()), 1) &&
        Real_CompiledLt(std::fabs(Of(arrow, "yVel").Real()), 1) && !Of(arrow, "stuck").Truth()) {
        gm::AddGlobal("arrows", 1);
        PlayAt(self, other, "sndPickup");
        Destroy(arrow, self);
    }
}

// Deeper areas raise a treasure's worth by a quarter of it, rounded up, per area.
void PickUpTreasure(CObjectInstance* self, CObjectInstance* other) {
    if (!Touching(self, other, res::object::oTreasure, "gem").Truth()) return;
    const Value gem = gm::Get(self, "gem");
    if (!Of(gem, "canCollect").Truth()) return;
    const Value value = Of(gem, "value");
    // A value of 30 in levelType 2 gains ceil(7.5) * 2 = 16 and pays 46. In levelType 0 nothing is
    // added.
    const double raise = std::ceil(value.Real() * 0.25) * gm::GlobalReal("levelType");
    Collect(gm::Plus(value, raise));
    // Reset first, or the gem sound would be replaced by the coin sound left over from an earlier
    // gold pickup.
    gm::Set(self, "coin", 0);
    const Value type = Of(gem, "type");
    for (const STreasureKind& kind : kTreasureKinds) {
        if (!IsText(type, kind.type)) continue;
        gm::AddGlobal(kind.counter, 1);
        if (kind.gold) gm::Set(self, "coin", 1);
    }
    gm::Script(self, other, res::script::playSound,
               {gm::Global(gm::Get(self, "coin").Truth() ? "sndCoin" : "sndGem")});
    // The treasure goes last, after its value and type have been read.
    Destroy(gem, self);
}

// Shop goods, carried supplies and supplies inside a block are left where they are.
void PickUpSupply(CObjectInstance* self, CObjectInstance* other, const SSupply& supply) {
    if (!Touching(self, other, supply.object, "obj").Truth()) return;
    const Value found = gm::Get(self, "obj");
    // A `cost` other than 0 marks goods still to be paid for. The solid is looked for at the
    // supply's own point, not the player's.
    if (Of(found, "held").Truth() || !Real_CompiledEq(Of(found, "cost").Real(), 0) ||
        gm::Call(self, other, "collision_point",
                 {Of(found, "x"), Of(found, "y"), res::object::oSolid, 0, 0})
            .Truth())
        return;
    const Value player = gm::Get(self, "index");
    // The same script reads the count when given only the player, and takes the new count as a
    // second argument: 4 bombs and a gain of 3 pass 7.
    const Value count = gm::Script(self, other, supply.counter, {player});
    gm::Script(self, other, supply.counter, {player, gm::Plus(count, supply.gain)});
    // The picture is placed from the supply's position, so it must be made before the supply is
    // destroyed.
    const Value picture = gm::Call(
        self, other, "instance_create",
        {Of(found, "x"), Of(found, "y").Real() - supply.pictureAbove, res::object::oItemsGet});
    gm::Set(self, "disp", picture);
    player_actions::SetOf(picture, "sprite_index", supply.picture);
    Destroy(found, self);
    PlayAt(self, other, "sndPickup");
    // Both message lines are written, so a second line from an earlier message does not stay under
    // this one.
    gm::SetGlobal("message", supply.message);
    gm::SetGlobal("message2", "");
    gm::SetGlobal("messageTimer", 120);
}

void DeliverIdol(CObjectInstance* self, CObjectInstance* other, const Value& idol) {
    // Only this total depends on isRealLevel. The payment and the `skulls` or `idols` count follow
    // in any case.
    if (gm::Script(self, other, res::script::isRealLevel).Truth())
        gm::AddGlobal("idolsConverted", 1);
    // An idol gains its full value per area, not a quarter as treasure does: 1000 in levelType 2
    // pays 3000.
    Collect(gm::Times(Of(idol, "value"), gm::GlobalReal("levelType") + 1));
    // A crystal skull arrives with the same `type` as an idol, so the sprite tells them apart. It
    // must be read before the idol is destroyed.
    if (Real_CompiledEq(Of(idol, "sprite_index").Real(), res::sprite::sCrystalSkull))
        gm::AddGlobal("skulls", 1);
    else
        gm::AddGlobal("idols", 1);
    gm::Script(self, other, res::script::playSound, {gm::Global("sndCoin")});
    gm::Call(self, other, "instance_create",
             {gm::Get(self, "x"), gm::GetReal(self, "y") - 8, res::object::oBigCollect});
    Destroy(idol, self);
    // The idol is gone, so the hands must not go on pointing at it.
    gm::Set(self, "holdItem", 0);
}

// The damsel walks out through the doorway, no longer carried or collectable.
void DeliverDamsel(CObjectInstance* self, CObjectInstance* other, const Value& damsel) {
    if (gm::Script(self, other, res::script::isRealLevel).Truth())
        gm::AddGlobal("damselsSavedTotal", 1);
    gm::AddGlobal("damsels", 1);
    gm::AddGlobal("xdamsels", 1);
    const Value door = gm::Call(self, other, "instance_place",
                                {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oExit});
    // The player keeps the door, and the damsel is placed 8 px right of and below its origin.
    gm::Set(self, "door", door);
    player_actions::SetOf(damsel, "x", gm::Plus(Of(door, "x"), 8));
    player_actions::SetOf(damsel, "y", gm::Plus(Of(door, "y"), 8));
    // Here `her` is the damsel, so sprExit is read from her own variables and not from the
    // player's.
    gm::With(damsel.Int(), self, other, [](CObjectInstance* her, CObjectInstance* player) {
        gm::Set(her, "sprite_index", gm::Get(her, "sprExit"));
        gm::Set(her, "status", 4);
        gm::Set(her, "held", 0);
        gm::Set(her, "xVel", 0);
        gm::Set(her, "yVel", 0);
        gm::Script(her, player, res::script::playSound, {gm::Global("sndSteps")});
        // In GameMaker a higher depth is drawn further back, so she passes behind things of lower
        // depth.
        gm::Set(her, "depth", 1000);
        // DeliverOnExit asks for an active damsel, so this also keeps her from being delivered a
        // second time.
        gm::Set(her, "active", 0);
        gm::Set(her, "canPickUp", 0);
    });
    // Unlike the idol she is not destroyed. Only the player's link to her ends.
    gm::Set(self, "holdItem", 0);
}

void DeliverOnExit(CObjectInstance* self, CObjectInstance* other) {
    const Value held = gm::Get(self, "holdItem");
    // The exit must lie at the player's own point, and empty hands end the method before any
    // `type` is read.
    if (!gm::Call(self, other, "collision_point",
                  {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oExit, 0, 0})
             .Truth() ||
        (held.IsNumber() && Real_CompiledEq(held.Real(), 0)))
        return;
    // A damsel who is inactive or has no hp left is not delivered and stays in the hands.
    const Value type = Of(held, "type");
    if (IsText(type, "Gold Idol"))
        DeliverIdol(self, other, held);
    else if (IsText(type, "Damsel") && Of(held, "active").Truth() &&
             Real_CompiledGt(Of(held, "hp").Real(), 0))
        DeliverDamsel(self, other, held);
}

}  // namespace

void PlayerStepMoney(CObjectInstance* self, CObjectInstance* other) {
    // Taken before CountMoney, so `xmoney` grows by just what `money` gained in this step: 1000 to
    // 1100 adds 100.
    const Value moneyBefore = gm::Global("money");
    // This runs before the pickups, so what is collected in this step starts its wait in the next
    // one.
    CountMoney();
    if (!gm::Get(self, "dead").Truth() && !gm::Get(self, "stunned").Truth()) {
        PickUpArrow(self, other);
        PickUpTreasure(self, other);
        // Each kind is tried once, so one step can take a bag, a box and a rope pile, but not two
        // of a kind.
        for (const SSupply& supply : kSupplies)
            PickUpSupply(self, other, supply);
    }
    // This stands outside the check above, so a dead or stunned player who still holds an idol or
    // damsel on the exit delivers it.
    DeliverOnExit(self, other);
    gm::SetGlobal("xmoney",
                  gm::Plus(gm::Global("xmoney"), gm::Minus(gm::Global("money"), moneyBefore)));
}
