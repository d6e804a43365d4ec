// The players as a group: how many still live, and closing the level once nobody is left
// playing in it while somebody lives.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Counts each oPlayer whose dead flag is false. Unlike StillPlaying it ignores active and depth,
// so a player who has already left through an exit still counts as alive here.
VMValue* PlayersAlive(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                      VMValue**) {
    int alive = 0;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        if (!gm::Get(p, "dead").Truth()) ++alive;
    });
    return gm::Return(result, alive);
}

// Still playing: in play, alive, and not gone through an exit (which leaves it at depth 999).
bool StillPlaying(CObjectInstance* p) {
    return Real_CompiledGe(gm::GetReal(p, "active"), 1) && !gm::Get(p, "dead").Truth() &&
           Real_CompiledNe(gm::GetReal(p, "depth"), 999);
}

// Picks the room from the level number PlayerExitCheck has already advanced, so it must run after
// currLevel is updated. A level under test goes back to the editor instead.
int NextRoom(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Global("testLevel").Str().empty()) {
        gm::Script(self, other, res::script::scrClearGlobals);
        return res::room::rLevelEditor;
    }
    const double level = gm::GlobalReal("currLevel");
    // These three levels win over levelType: with currLevel 5 and levelType 2 the result is
    // rTransition1x, not rTransition3. A levelType outside 1 to 4 falls through to rTransition1.
    if (Real_CompiledEq(level, 5)) return res::room::rTransition1x;
    if (Real_CompiledEq(level, 9)) return res::room::rTransition2x;
    if (Real_CompiledEq(level, 13)) return res::room::rTransition3x;
    const double type = gm::GlobalReal("levelType");
    if (Real_CompiledEq(type, 1)) return res::room::rTransition2;
    if (Real_CompiledEq(type, 2)) return res::room::rTransition3;
    if (Real_CompiledEq(type, 3) || Real_CompiledEq(type, 4)) return res::room::rTransition4;
    return res::room::rTransition1;
}

// Returns 0 and changes no level state while somebody is still playing or scrPlayerLife gives
// false. Otherwise it advances the level, settles each player's time and returns 1.
VMValue* PlayerExitCheck(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                         VMValue**) {
    int remaining = 0;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        if (StillPlaying(p)) ++remaining;
    });
    if (remaining != 0 || !gm::Script(self, other, res::script::scrPlayerLife, {-1}).Truth())
        return gm::Return(result, 0);

    gm::SetGlobal("gameStart", 0);
    if (Real_CompiledGt(gm::GlobalReal("thiefLevel"), 0)) gm::AddGlobal("thiefLevel", -1);
    // Chosen from the old level number, before the next line changes it. With currLevel 4 and a
    // levelSkip of 1, the level becomes 5 and NextRoom then sees 5.
    const char* skip =
        Real_CompiledEq(gm::GlobalReal("currLevel"), 1) ? "firstLevelSkip" : "levelSkip";
    gm::SetGlobal("currLevel", gm::Plus(gm::Global("currLevel"), gm::Get(self, skip)));
    gm::Script(self, other, res::script::stopAllMusic);
    if (Real_CompiledEq(gm::GlobalReal("currLevel"), 16)) gm::SetGlobal("cityOfGold", 0);
    const int room = NextRoom(self, other);

    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        // dp_index is the player's slot in the indexed globals ztime and pickupItem.
        const int o = gm::Get(p, "dp_index").Int();
        const Value exitTime = gm::Get(p, "exitTime");
        // A player with no exit time of their own takes the global one.
        const Value levelTime = exitTime.Truth() ? exitTime : gm::Global("exitTime");
        gm::SetGlobal("ztime", gm::Plus(gm::Global("ztime", o), levelTime), o);
        if (gm::Get(p, "dead").Truth()) {
            gm::SetGlobal("pickupItem", "", o);
            // The dead pay jackTime on top: ztime 1000, exit time 300 and jackTime 50 give 1350,
            // against 1300 for a living player.
            gm::SetGlobal("ztime", gm::Plus(gm::Global("ztime", o), gm::Global("jackTime")), o);
        }
    });
    gm::Call(self, other, "room_goto", {room});
    return gm::Return(result, 1);
}

}  // namespace

void Player_RegisterSurvivors(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayersAlive", PlayersAlive);
    table.AddScript("qvs_Script_scrPlayerExitCheck", PlayerExitCheck);
}
