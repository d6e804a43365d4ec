// scrPlayerDoors: a player enters a special door (the title, score, tutorial, shortcut,
// challenge, ending and change doors), which records its door code in pExit for the
// Animation End to act on.
#include "game/player/player_exit_rules.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// The doors tested for their code, in this order; the first found wins, none is xSTART.
constexpr struct {
    int object;
    const char* code;
} kDoorCodes[] = {
    {res::object::oXScores, "xSCORES"},
    {res::object::oXTutorial, "xTUTORIAL"},
    {res::object::oXTitle, "xTITLE"},
    {res::object::oXEnd, "xEND"},
    {res::object::oXShortcut5, "xSHORTCUT5"},
    {res::object::oXShortcut9, "xSHORTCUT9"},
    {res::object::oXShortcut13, "xSHORTCUT13"},
    {res::object::oXSun, "xSUN"},
    {res::object::oXMoon, "xMOON"},
    {res::object::oXStars, "xSTARS"},
    {res::object::oXChange, "xCHANGE"},
    {res::object::oXChange2, "xCHANGE2"},
};

bool EntryRefused(CObjectInstance* self, CObjectInstance* other) {
    if (PlayerExit_Busy(self)) return true;
    if (!PlayerExit_PointOn(self, other, res::object::oXStart).Truth()) return true;
    return !PlayerExit_Steps(self, other);
}

// Only the ending door of the boss level carries items on; elsewhere they are let go.
void SettleHeldItem(CObjectInstance* self, CObjectInstance* other) {
    const Value item = gm::Get(self, "holdItem");
    if (gm::Script(self, other, res::script::isRoom, {"rRorir"}).Truth()) {
        if (item.Int() > 0)
            PlayerExit_PutAwayItem(self, other, item.Int());
        else
            gm::SetGlobal("pickupItem", "", gm::Get(self, "dp_index").Int());
    } else if (item.Truth()) {
        gm::SetOn(item.Int(), "held", 0);
    }
    gm::Set(self, "holdItem", 0);
    gm::Set(self, "pickupItemType", "");
}

VMValue* PlayerDoors(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                     VMValue**) {
    if (EntryRefused(self, other)) return result;
    SettleHeldItem(self, other);

    const Value door = gm::Call(self, other, "instance_place",
                                {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oXStart});
    gm::Set(self, "door", door);
    if (door.Truth()) gm::Set(self, "x", gm::Plus(gm::GetOn(door.Int(), "x"), 8.0));

    gm::Set(self, "sprite_index", gm::Get(self, "sprExit"));
    gm::Set(self, "image_speed", 0.5);
    gm::Set(self, "active", 0);
    gm::Set(self, "depth", 999);
    gm::Set(self, "invincible", 999);

    gm::Set(self, "pExit", gm::Get(self, "xSTART"));
    for (const auto& [object, code] : kDoorCodes)
        if (PlayerExit_PointOn(self, other, object).Truth()) {
            gm::Set(self, "pExit", gm::Get(self, code));
            break;
        }
    // The moon challenge has only the way back to the scores.
    if (Real_CompiledEq(gm::GetReal(self, "room"), res::room::rMoon))
        gm::Set(self, "pExit", gm::Get(self, "xSCORES"));
    if (Real_CompiledNe(gm::GetReal(self, "pExit"), gm::GetReal(self, "xCHANGE2")))
        gm::Script(self, other, res::script::stopAllMusic);
    gm::Script(self, other, res::script::playSound, {gm::Global("sndSteps")});
    return result;
}

}  // namespace

void Player_RegisterDoors(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerDoors", PlayerDoors);
}
