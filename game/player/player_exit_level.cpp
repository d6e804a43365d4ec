// scrPlayerExitLevel: a player enters the level exit with what it holds settled, the level's
// money booked and the exit's destinations noted; a carried player goes along and monkeys
// clinging to anyone let go.
#include <cstring>

#include "game/player/player_exit_rules.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/level_names.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Takes a player out of the level through an exit. PlayerExitLevel first tests the entry unless
// its argument forces it, then settles the held item, centres the player on the exit, books the
// collected money, freezes the player and notes where the exit leads. Last, it runs itself again
// for a carried player and lets the monkeys go. The exit travels through global.r and a local
// value that saving a damsel may replace, so the order of these steps matters.
constexpr double kAlot = 2147483647;

void AddToGlobal(const char* name, const Value& amount) {
    gm::SetGlobal(name, gm::Plus(gm::Global(name), amount));
}

void Destroy(CObjectInstance* self, CObjectInstance* other, int32_t item) {
    gm::With(item, self, other,
             [](CObjectInstance* s, CObjectInstance* o) { gm::Call(s, o, "instance_destroy"); });
}

// The busy test comes first, so a dead, stunned or whipping player never reaches setr and the exit
// kept in global.r is not replaced on its behalf.
bool EntryRefused(CObjectInstance* self, CObjectInstance* other, const Value& found) {
    if (PlayerExit_Busy(self)) return true;
    if (!gm::Script(self, other, res::script::setr, {found}).Truth()) return true;
    return !PlayerExit_Steps(self, other);
}

void CashIdol(CObjectInstance* self, CObjectInstance* other, int32_t item) {
    if (gm::Script(self, other, res::script::isRealLevel).Truth()) AddToGlobal("idolsConverted", 1);
    // The payout grows with the level type: an idol of value 1000 pays 1000 at levelType 0 and
    // 3000 at levelType 2.
    const double times = gm::GlobalReal("levelType") + 1;
    AddToGlobal("money", gm::GetOn(item, "value").Real() * times);
    const bool skull =
        Real_CompiledEq(gm::GetOn(item, "sprite_index").Real(), res::sprite::sCrystalSkull);
    AddToGlobal(skull ? "skulls" : "idols", 1);
    const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    gm::Script(self, other, res::script::playSoundAt, {gm::Global("sndCoin"), x, y});
    gm::Call(self, other, "instance_create", {x, gm::Minus(y, 8.0), res::object::oBigCollect});
    // Destroyed last, since the value and the sprite that tells a skull from an idol are read from
    // the instance above.
    Destroy(self, other, item);
}

// The saved damsel walks in with the player, placed on the exit under the player.
void SaveDamsel(CObjectInstance* self, CObjectInstance* other, int32_t damsel, Value* exit) {
    // Only the running total depends on a real level; the two counts below rise in every case.
    if (gm::Script(self, other, res::script::isRealLevel).Truth())
        AddToGlobal("damselsSavedTotal", 1);
    AddToGlobal("damsels", 1);
    AddToGlobal("xdamsels", 1);
    *exit = gm::Call(self, other, "instance_place",
                     {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oExit});
    // With no exit under the player (a forced entry elsewhere) she stays where she is.
    if (exit->Truth()) {
        gm::SetOn(damsel, "x", gm::Plus(gm::GetOn(exit->Int(), "x"), 8.0));
        gm::SetOn(damsel, "y", gm::Plus(gm::GetOn(exit->Int(), "y"), 8.0));
    }
    // Her exit state mirrors the player's: own exit sprite, no motion, inactive. Her depth of 1000
    // is one more than the player's 999, which draws her behind.
    gm::With(damsel, self, other, [](CObjectInstance* s, CObjectInstance* o) {
        gm::Set(s, "sprite_index", gm::Get(s, "sprExit"));
        gm::Set(s, "status", 4);
        for (const char* zero : {"held", "xVel", "yVel"})
            gm::Set(s, zero, 0);
        gm::Script(s, o, res::script::playSoundLife, {gm::Global("sndSteps"), -1});
        gm::Set(s, "depth", 1000);
        gm::Set(s, "active", 0);
    });
}

// The first rule that fits the held item settles it; the hands are emptied after.
void SettleHeldItem(CObjectInstance* self, CObjectInstance* other, int32_t item, Value* exit) {
    const Value type = gm::GetOn(item, "type");
    if (PlayerExit_TextIs(type, "Gold Idol")) {
        CashIdol(self, other, item);
    } else if (PlayerExit_TextIs(type, "Damsel") &&
               Real_CompiledGt(gm::GetOn(item, "hp").Real(), 0)) {
        // The exit found for her also replaces the caller's, so when none is found the player is
        // not moved onto one either.
        SaveDamsel(self, other, item, exit);
    } else if (PlayerExit_TextIs(type, "Damsel")) {
        // A damsel without hit points earns nothing and is not carried on; she is let go and stays
        // in the level.
        gm::SetOn(item, "status", 2);
        gm::SetOn(item, "held", 0);
    } else {
        PlayerExit_PutAwayItem(self, other, item);
    }
    gm::Set(self, "holdItem", 0);
    // Cleared only now, because PlayerExit_PutAwayItem reads it for bombs and ropes.
    gm::Set(self, "pickupItemType", "");
}

// A living player carried through the exit enters it too, even when stunned.
void TakeCarriedPlayer(CObjectInstance* self, CObjectInstance* other, const Value& carried) {
    // The id was taken before the item was settled, so it may name an instance destroyed since
    // then; existence is checked before any of its variables are read. A carried player survives
    // settling because players are created heavy and so are merely let go.
    if (carried.Int() <= 0 || !gm::Call(self, other, "instance_exists", {carried}).Truth()) return;
    if (!PlayerExit_TextIs(gm::GetOn(carried.Int(), "type"), "Player") ||
        gm::GetOn(carried.Int(), "dead").Truth())
        return;
    gm::SetOn(carried.Int(), "x", gm::Get(self, "x"));
    gm::SetOn(carried.Int(), "y", gm::Get(self, "y"));
    gm::SetOn(carried.Int(), "stunned", 0);
    gm::With(carried.Int(), self, other, [](CObjectInstance* s, CObjectInstance* o) {
        // The argument 1 skips the entry test, which would otherwise demand a held pay key. The
        // carrier's holdItem is already 0 here, so two players holding each other cannot recurse
        // without end.
        gm::Script(s, o, res::script::scrPlayerExitLevel, {1});
    });
}

void ReleaseMonkeys(CObjectInstance* self, CObjectInstance* other) {
    gm::With(res::object::oMonkey, self, other, [](CObjectInstance* s, CObjectInstance* o) {
        if (!Real_CompiledEq(gm::GetReal(s, "status"), 7)) return;
        const double left = gm::Script(s, o, res::script::rand, {0, 1}).Real();
        const double right = gm::Script(s, o, res::script::rand, {0, 1}).Real();
        // The difference of two like draws favours neither side.
        gm::Set(s, "xVel", left - right);
        gm::Set(s, "yVel", -4);
        gm::Set(s, "status", 1);
        gm::Set(s, "vineCounter", 20);
        gm::Set(s, "grabCounter", 60);
    });
}

VMValue* PlayerExitLevel(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                         VMValue** args) {
    const Value found = PlayerExit_PointOn(self, other, res::object::oExit);
    // The refusal comes before any change to the player or the totals.
    if (!Value_TruthCompiled(gm::ArgReal(argc, args, 0)) && EntryRefused(self, other, found))
        return result;

    // A forced entry uses the exit its carrier's entry test left in global.r.
    Value exit = gm::Global("r");
    // Kept in a local because settling sets holdItem to 0, while the carried player is needed
    // again at the end.
    const Value carried = gm::Get(self, "holdItem");
    const int dpIndex = gm::Get(self, "dp_index").Int();
    gm::Set(self, "holdArrow", 0);
    // Emptied before settling, so idols, damsels and heavy items, which write no entry, leave
    // nothing to carry on.
    gm::SetGlobal("pickupItem", "", dpIndex);
    if (carried.Truth()) SettleHeldItem(self, other, carried.Int(), &exit);

    if (exit.Truth()) {
        // With an exit at x 160 the player stands at 168; the carried player later copies this
        // position.
        gm::Set(self, "x", gm::Plus(gm::GetOn(exit.Int(), "x"), 8.0));
        gm::Set(self, "y", gm::Plus(gm::GetOn(exit.Int(), "y"), 8.0));
    }
    const Value collect = gm::Global("collect");
    AddToGlobal("money", collect);
    AddToGlobal("xmoney", collect);
    // Zeroed once booked, so a second player leaving does not book the same sum again.
    gm::SetGlobal("collect", 0);

    // This sprite is also what PlayerExit_Steps looks for, so an unforced second entry is refused.
    gm::Set(self, "sprite_index", gm::Get(self, "sprExit"));
    gm::Set(self, "image_speed", 0.5);
    gm::Set(self, "active", 0);
    gm::Set(self, "invincible", kAlot);
    gm::Set(self, "depth", 999);
    // -1 means nobody has left yet; later players keep the first one's number.
    if (Real_CompiledEq(gm::GlobalReal("firstToExit"), -1)) gm::SetGlobal("firstToExit", dpIndex);
    gm::Script(self, other, res::script::playSoundLife, {gm::Global("sndSteps"), -1});

    // These point tests use the position after the move onto the exit, not where the player
    // entered.
    if (PlayerExit_PointOn(self, other, res::object::oXMarket).Truth())
        gm::SetGlobal("genBlackMarket", 1);
    if (PlayerExit_PointOn(self, other, res::object::oXGold).Truth())
        gm::SetGlobal("cityOfGold", 1);
    const Value obj = PlayerExit_PointOn(self, other, res::object::oExit);
    gm::Set(self, "obj", obj);
    if (obj.Truth()) {
        const Value leadsTo = gm::GetOn(obj.Int(), "leadsTo");
        // Any other leadsTo value leaves nextCustomLevel as it was.
        if (IsBareLevelName(leadsTo)) gm::SetGlobal("nextCustomLevel", leadsTo);
    }

    TakeCarriedPlayer(self, other, carried);
    ReleaseMonkeys(self, other);
    return result;
}

}  // namespace

void Player_RegisterExitLevel(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerExitLevel", PlayerExitLevel);
}
