// The action chain's last two alternatives: starting a whip attack, and picking up the item,
// stunned creature or other player at the player's feet.
#include "game/player/player_actions_rules.h"
#include "game/resource_index.h"

namespace {

using gm::Value;
using player_actions::IsText;
using player_actions::Of;
using player_actions::Operand;
using player_actions::SetOf;

bool IsState(CObjectInstance* self, const char* state) {
    return Real_CompiledEq(gm::GetReal(self, "state"), gm::GetReal(self, state));
}

// A tunnel man may start an attack only on the ground; in the air only the frame rate changes.
void StartWhip(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "image_speed", 0.6);
    if (gm::Global("isTunnelMan").Truth() &&
        !gm::Script(self, other, res::script::platformCharacterIs, {gm::Get(self, "ON_GROUND")})
             .Truth())
        return;
    gm::Set(self, "sprite_index", gm::Get(self, "sprAttack"));
    gm::Set(self, "image_index", 0);
    gm::Set(self, "whipping", 1);
}

void TakeIntoHands(CObjectInstance* self, const Value& thing) {
    gm::Set(self, "holdItem", thing);
    SetOf(thing, "held", gm::Get(self, "index"));
    gm::Set(self, "whoaTimer", gm::Get(self, "whoaTimerMax"));
    gm::Set(self, "pickupItemType", Of(thing, "type"));
}

Value UnderFeet(CObjectInstance* self, CObjectInstance* other, int object, int notme) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    return gm::Call(self, other, "collision_rectangle", {x - 8, y, x + 8, y + 8, object, 0, notme});
}

Value Nearest(CObjectInstance* self, CObjectInstance* other, int object) {
    const Value found =
        gm::Call(self, other, "instance_nearest", {gm::Get(self, "x"), gm::Get(self, "y"), object});
    gm::Set(self, "obj", found);
    return found;
}

// What taking the item does at once: a new bow's arrows, an idol's trap (not in a custom
// level), a damsel's carried pose or her refusal, and the effect of an unpriced item.
void TookItem(CObjectInstance* self, CObjectInstance* other) {
    const Value item = gm::Get(self, "holdItem");
    if (IsText(Of(item, "type"), "Bow") && Of(item, "new").Truth()) {
        SetOf(item, "new", 0);
        gm::SetGlobal("arrows", gm::Plus(gm::Global("arrows"), 6));
    }
    const Value type = Of(item, "type");
    if (IsText(type, "Gold Idol") && Of(item, "trigger").Truth() &&
        !gm::Script(self, other, res::script::isRoom, {"rLoadLevel"}).Truth()) {
        gm::With(item.Int(), self, other, [](CObjectInstance* idol, CObjectInstance* player) {
            gm::Script(idol, player, res::script::scrGoldIdolTrigger);
        });
    } else if (IsText(type, "Damsel")) {
        if (Real_CompiledEq(Of(item, "status").Real(), 4)) {
            SetOf(item, "held", 0);
            gm::Set(self, "holdItem", 0);
        } else {
            SetOf(item, "sprite_index", Of(item, "sprHold"));
        }
    } else if (Real_CompiledEq(Of(item, "cost").Real(), 0)) {
        gm::Script(self, other, res::script::scrStealItem);
    }
}

bool Free(const Value& thing) {
    return Of(thing, "canPickUp").Truth() && !Of(thing, "held").Truth();
}

// Only the first kind found under the feet is considered: when it cannot be taken, nothing is.
void PickUp(CObjectInstance* self, CObjectInstance* other) {
    using namespace res::object;
    if (UnderFeet(self, other, oItem, 0).Truth()) {
        const Value item = Nearest(self, other, oItem);
        if (Free(item) &&
            !gm::Call(self, other, "collision_point", {Of(item, "x"), Of(item, "y"), oSolid, 0, 0})
                 .Truth()) {
            TakeIntoHands(self, item);
            TookItem(self, other);
        }
    } else if (UnderFeet(self, other, oEnemy, 0).Truth()) {
        const Value creature = Nearest(self, other, oEnemy);
        if (Real_CompiledGe(Of(creature, "status").Real(), 98) && Free(creature))
            TakeIntoHands(self, creature);
    } else {
        const Value player = UnderFeet(self, other, oPlayer, 1);
        gm::Set(self, "obj", player);
        if (Operand(player) && Of(player, "visible").Truth() && !Of(player, "holdItem").Truth() &&
            Real_CompiledNe(Of(player, "sprite_index").Real(), Of(player, "sprExit").Real()))
            TakeIntoHands(self, player);
    }
}

}  // namespace

void PlayerActionChainHands(CObjectInstance* self, CObjectInstance* other) {
    const double sprite = gm::GetReal(self, "sprite_index");
    const bool attack = Operand(gm::Get(self, "kAttackPressed"));
    if (attack && !IsState(self, "DUCKING") && !IsState(self, "DUCKTOHANG") &&
        !gm::Get(self, "whipping").Truth() &&
        Real_CompiledNe(sprite, gm::GetReal(self, "sprExit"))) {
        StartWhip(self, other);
    } else if (attack && Operand(gm::Get(self, "kDown"))) {
        PickUp(self, other);
    }
}
