// The Step's upkeep section, first part: state history, the one-time view binding, the life,
// bomb and rope clamps, the cape, the red hurt flash, the lit bomb arrow, the title-screen
// climb-out, the frozen corpse, the lights, teetering at a ledge, the weapon cooldown and the
// throw's grab lock.
#include "game/player/player_step_upkeep.h"
#include "game/character/character_step_rules.h"
#include "game/player/player_step.h"
#include "game/player/player_step_hold.h"
#include "game/resource_index.h"

namespace {

using character_step::Equal;
using character_step::GreaterThanZero;
using character_step::Holds;
using gm::Value;

void Copy(CObjectInstance* self, gm::Name to, gm::Name from) {
    gm::Set(self, to, gm::Get(self, from));
}

void CountDown(CObjectInstance* self, gm::Name name) {
    if (GreaterThanZero(self, name)) gm::Decrease(self, name, 1);
}

bool InRoom(CObjectInstance* self, int room) {
    return Real_CompiledEq(gm::GetReal(self, "room"), room);
}

void StateHistory(CObjectInstance* self) {
    Copy(self, "state2", "state1");
    Copy(self, "state1", "state0");
    Copy(self, "state0", "state");
}

void FirstStep(CObjectInstance* self, CObjectInstance* other) {
    if (Holds(self, "inited")) return;
    gm::Set(self, "inited", 1);
    if (!gm::Script(self, other, res::script::isRoom, {"rRorir"}).Truth())
        gm::Set(self, "view_object", gm::Get(self, "id"), gm::Get(self, "dp_index").Int());
}

// The title and high-score rooms keep the player's life full.
void TitleLife(CObjectInstance* self, CObjectInstance* other) {
    if (!InRoom(self, res::room::rTitle) && !InRoom(self, res::room::rHighscores)) return;
    const int life = gm::Global("isTunnelMan").Truth() ? 2 : 4;
    gm::Script(self, other, res::script::scrPlayerLife, {gm::Get(self, "index"), life});
}

void Clamps(CObjectInstance* self, CObjectInstance* other) {
    for (int counter :
         {res::script::scrPlayerLife, res::script::scrPlayerBombs, res::script::scrPlayerRopes}) {
        const Value index = gm::Get(self, "index");
        if (Real_CompiledGt(gm::Script(self, other, counter, {index}).Real(), 99))
            gm::Script(self, other, counter, {index, 99});
    }
}

// Every cape whose owner is this player, visited as `with (oCape)` visits them.
template <typename Body>
void OwnCapes(CObjectInstance* self, CObjectInstance* other, Body&& body) {
    const Value id = gm::Get(self, "id");
    gm::With(res::object::oCape, self, other, [&](CObjectInstance* cape, CObjectInstance*) {
        if (player_step::SameValue(gm::Get(cape, "owner"), id)) body(cape);
    });
}

void Cape(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Global("hasCape", gm::Get(self, "stash").Int()).Truth()) {
        bool found = false;
        OwnCapes(self, other, [&](CObjectInstance*) { found = true; });
        if (!found) {
            const Value cape =
                gm::Call(self, other, "instance_create",
                         {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oCape});
            gm::SetOn(cape.Int(), "owner", gm::Get(self, "id"));
        }
    }
    // A spread cape breaks the fall.
    OwnCapes(self, other, [&](CObjectInstance* cape) {
        if (Holds(cape, "open")) gm::Set(self, "fallTimer", 0);
    });
}

// Rises by 5 to 20, then fades by 5; the toggle is left set for the next hurt to clear.
void RedFlash(CObjectInstance* self) {
    if (GreaterThanZero(self, "redColor")) {
        if (Holds(self, "redToggle"))
            gm::Decrease(self, "redColor", 5);
        else if (Real_CompiledLt(gm::GetReal(self, "redColor"), 20))
            gm::Increase(self, "redColor", 5);
        else
            gm::Set(self, "redToggle", 1);
    }
    if (!GreaterThanZero(self, "redColor")) gm::Set(self, "redColor", 0);
}

void BombArrow(CObjectInstance* self, CObjectInstance* other) {
    if (!Equal(self, "holdArrow", "ARROW_BOMB")) return;
    if (GreaterThanZero(self, "bombArrowCounter")) {
        gm::Decrease(self, "bombArrowCounter", 1);
    } else {
        const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
        gm::Call(self, other, "instance_create", {x, y, res::object::oExplosion});
        if (gm::Global("graphicsHigh").Truth())
            gm::Script(self, other, res::script::scrCreateFlame, {x, y, 3});
        gm::Set(self, "bombArrowCounter", 80);
        gm::Set(self, "holdArrow", 0);
    }
    // A lit bomb arrow inside a shop angers the keeper, every step it stays there.
    if (gm::Script(self, other, res::script::isInShop, {gm::Get(self, "x"), gm::Get(self, "y")})
            .Truth())
        gm::Script(self, other, res::script::scrShopkeeperAnger, {2});
}

// Climbing off the top of the title screen hands the player over to a dummy that carries on.
void TitleClimbOut(CObjectInstance* self, CObjectInstance* other) {
    if (!InRoom(self, res::room::rTitle) || !Equal(self, "state", "CLIMBING") ||
        !Real_CompiledLt(gm::GetReal(self, "y"), 32))
        return;
    if (player_step::Holding(self)) {
        player_step::HeldSet(self, "held", 0);
        gm::Set(self, "holdItem", 0);
        gm::Set(self, "pickupItemType", "");
    }
    const Value dummy = gm::Call(self, other, "instance_create",
                                 {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oPDummy5});
    gm::SetOn(dummy.Int(), "sprite_index", gm::Get(self, "sprite_index"));
    gm::SetOn(dummy.Int(), "dp_index", gm::Get(self, "dp_index"));
    gm::Call(self, other, "instance_destroy");
}

void FrozenCorpse(CObjectInstance* self) {
    if (!Holds(self, "dead") || Holds(self, "visible")) return;
    for (const char* name : {"xVel", "yVel", "grav", "myGrav"})
        gm::Set(self, name, 0);
    gm::Set(self, "bounced", 1);
}

// Teetering too long at a ledge makes the player drop its load forward.
void Teeter(CObjectInstance* self, CObjectInstance* other) {
    if (!Equal(self, "sprite_index", "sprWhoa")) {
        Copy(self, "whoaTimer", "whoaTimerMax");
        return;
    }
    if (GreaterThanZero(self, "whoaTimer")) {
        gm::Decrease(self, "whoaTimer", 1);
        return;
    }
    if (!player_step::Holding(self)) return;
    player_step::HeldSet(self, "held", 0);
    player_step::HeldSet(self, "xVel", Equal(self, "facing", "LEFT") ? -2 : 2);
    if (player_step::HeldTypeIs(self, "Damsel"))
        gm::Script(self, other, res::script::playSoundAt,
                   {gm::Global("sndDamsel"), gm::Get(self, "x"), gm::Get(self, "y")});
    if (player_step::HeldTypeIs(self, "Bow") && Holds(self, "bowArmed"))
        gm::Script(self, other, res::script::scrFireBow);
    player_step::PutDownHeld(self, other);
}

}  // namespace

void PlayerStepUpkeep(CObjectInstance* self, CObjectInstance* other) {
    StateHistory(self);
    gm::Set(self, "bloodless", gm::Global("hasKapala"));
    FirstStep(self, other);
    gm::Script(self, other, res::script::scrSetupViews);
    TitleLife(self, other);
    Clamps(self, other);
    CountDown(self, "attackTimer");
    // A yeti's or hawkman's throw holds off the next grab for these steps.
    CountDown(self, "throwTime");
    Cape(self, other);
    RedFlash(self);
    BombArrow(self, other);
    TitleClimbOut(self, other);
    FrozenCorpse(self);
    gm::Script(self, other, res::script::scrPlayerLights);
    Teeter(self, other);
    CountDown(self, "firing");
    PlayerStepUpkeepSurroundings(self, other);
}
