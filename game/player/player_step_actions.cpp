// The Step's action section: the action buttons, combat, shop theft, containers, doors and the
// exit, then the action chain, buying and the bow.
#include "game/player/player_actions_rules.h"
#include "game/player/player_step.h"
#include "game/resource_index.h"

namespace {

using gm::Value;
using player_actions::Of;
using player_actions::Operand;

// Bomb and rope are sampled only while alive; pay every step, since the door, exit and buying
// scripts read it dead or alive. A pay key held since before the player's room began reads as
// up until it is let go (see payHeldOver).
void SampleButtons(CObjectInstance* self, CObjectInstance* other) {
    const Value player = gm::Get(self, "dp_index");
    if (gm::Get(self, "dead").Truth()) {
        gm::Set(self, "kAttackPressed",
                gm::Script(self, other, res::script::checkAttackPressed, {player}));
        gm::Set(self, "kBombPressed", 0);
        gm::Set(self, "kRopePressed", 0);
    } else {
        gm::Set(self, "kBombPressed",
                gm::Script(self, other, res::script::checkBombPressed, {player}));
        gm::Set(self, "kRopePressed",
                gm::Script(self, other, res::script::checkRopePressed, {player}));
        gm::Set(self, "bloodLeft", 4);
    }
    const Value pay = gm::Script(self, other, res::script::checkPay, {player});
    const Value pressed = gm::Script(self, other, res::script::checkPayPressed, {player});
    if (!pay.Truth() || pressed.Truth()) gm::Set(self, "payHeldOver", 0);
    gm::Set(self, "kPay", gm::Get(self, "payHeldOver").Truth() ? Value(0.0) : pay);
    gm::Set(self, "kPayPressed", pressed);
}

bool OutsideShopCells(CObjectInstance* self, CObjectInstance* other) {
    const double cell = PlayerRoomCell(self, other);
    return Real_CompiledNe(cell, 4) && Real_CompiledNe(cell, 5);
}

// A priced item carried out of the shop cells of a level is stolen (and the shopkeeper told);
// outside a level room a priced item in the hands is stolen at once, with nobody to anger.
void CheckShopTheft(CObjectInstance* self, CObjectInstance* other) {
    const Value held = gm::Get(self, "holdItem");
    if (!held.Truth()) return;
    if (!gm::Call(self, other, "instance_exists", {held}).Truth()) {
        gm::Set(self, "holdItem", 0);
        return;
    }
    const bool priced = Real_CompiledGt(Of(held, "cost").Real(), 0);
    if (priced && gm::Script(self, other, res::script::isLevel).Truth()) {
        if (OutsideShopCells(self, other)) {
            gm::Script(self, other, res::script::scrStealItem);
            if (gm::Call(self, other, "instance_exists", {res::object::oShopkeeper}).Truth())
                gm::Script(self, other, res::script::scrShopkeeperAnger, {0});
        }
    } else if (priced) {
        gm::Script(self, other, res::script::scrStealItem);
    }
}

bool ActionGateOpen(CObjectInstance* self) {
    return !Operand(gm::Get(self, "dead")) && !Operand(gm::Get(self, "stunned")) &&
           gm::Get(self, "active").Truth();
}

}  // namespace

double PlayerRoomCell(CObjectInstance* self, CObjectInstance* other) {
    const double column =
        gm::Script(self, other, res::script::scrGetRoomX, {gm::Get(self, "x")}).Real();
    const double row =
        gm::Script(self, other, res::script::scrGetRoomY, {gm::Get(self, "y")}).Real();
    return gm::GlobalReal("roomPath", Real_ToInt32(column) * ARRAY_ROW_STRIDE + Real_ToInt32(row));
}

void PlayerStepActions(CObjectInstance* self, CObjectInstance* other) {
    SampleButtons(self, other);
    gm::Script(self, other, res::script::scrPlayerCombat);
    CheckShopTheft(self, other);
    gm::Script(self, other, res::script::scrPlayerContainers);
    gm::Script(self, other, res::script::scrPlayerDoors);
    gm::Script(self, other, res::script::scrPlayerExitLevel, {0});
    gm::Set(self, "inGame", gm::Script(self, other, res::script::isLevel));
    if (ActionGateOpen(self) && !PlayerActionChainItems(self, other))
        PlayerActionChainHands(self, other);
    gm::Script(self, other, res::script::scrPlayerBuy);
    PlayerStepBow(self, other);
}
