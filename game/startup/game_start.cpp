// The start of a netplay game: dp_start resets the globals one game owns (the chat commands may
// have changed them), and scrSetupViews shows this machine's player in the room's two views.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

double DpPlayers() {
    return gm::GetOn(res::object::dp, "players").Real();
}

VMValue* DpStart(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    const double players = DpPlayers();
    const bool single = Real_CompiledEq(players, 1);
    gm::SetGlobal("dp_single", single);
    gm::SetGlobal("dp_index", gm::Script(self, other, res::script::dp_follow_next));
    for (const char* zero : {"dp_desync", "dp_chatqlen", "empathy"})
        gm::SetGlobal(zero, 0);
    gm::SetGlobal("dp_style", "default", 0);
    gm::SetGlobal("dp_style", "default", 1);
    gm::SetGlobal("damselStyle", "damsel");
    gm::SetGlobal("damselColor", -1);
    gm::SetGlobal("reviveLives", 1);
    gm::SetGlobal("jackLives", 0);
    gm::SetGlobal("jackBombs", 3);
    gm::SetGlobal("jackRopes", 3);
    gm::SetGlobal("jackMoney", 0.7);
    gm::SetGlobal("jackTime", 30);
    for (int i = 0; i < 3; ++i)
        gm::SetGlobal("lifeLost", 0, i);
    gm::SetGlobal("thinContainers", 1);
    gm::SetGlobal("dp_cheats", single);
    gm::SetGlobal("dp_cheatm", single);
    for (const char* zero : {"freezeRegion", "freezeRegionFix", "pvp", "pvpf"})
        gm::SetGlobal(zero, 0);
    gm::SetGlobal("hex", "0123456789abcdef");
    for (const char* zero : {"deathFrames", "deathShift", "deathCaps", "cleanSolids"})
        gm::SetGlobal(zero, 0);

    if (single) {
        gm::SetGlobal("dp_color", gm::Script(self, other, res::script::color_find, {"orange"}), 0);
        gm::SetGlobal("useColor", 0, 0);
    } else {
        for (int i = 0; Real_CompiledLt(i, DpPlayers()); ++i)
            gm::SetGlobal("useColor", 1, i);
    }
    return result;
}

// The local player's view draws to the screen, the other player's into oScreen's dismiss
// surface, which is never shown; once view 1 is on the room is set up.
VMValue* ScrSetupViews(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (gm::Get(self, "view_visible", 1).Truth()) return result;
    gm::Set(self, "view_visible", 1, 0);
    const int32_t local = gm::Global("dp_index").Int();
    gm::Set(self, "view_surface_id", -1, local);
    gm::Set(self, "view_surface_id", gm::GetOn(res::object::oScreen, "dismiss"), 1 - local);
    gm::Set(self, "view_visible", 1, 1);
    return result;
}

}  // namespace

void Startup_RegisterGameStart(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_start", DpStart);
    table.AddScript("qvs_Script_scrSetupViews", ScrSetupViews);
}
