// The harness's stand-in for the netplay controller: at creation it sets the framework's
// defaults and runs the game's hooks in the framework's order; at each room start it sets the
// room speed; its other events do nothing (no lockstep, no freezing), so tests set the
// controller's inputs themselves; dp_quickplay marks a local game as running at once.
#include "tests/game/stand_in_dp.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace game_test {
namespace {

using gm::Value;

// Runs the script of that name when the game has it; false when it does not.
bool RunHookByName(CObjectInstance* self, CObjectInstance* other, const char* name) {
    const Value index = gm::Call(self, other, "asset_get_index", {name});
    if (index.Real() < 0 || !gm::Call(self, other, "script_exists", {index}).Truth()) return false;
    gm::Script(self, other, index.Int());
    return true;
}

void DpNothing(CObjectInstance*, CObjectInstance*) {}

void DpCreate(CObjectInstance* self, CObjectInstance* other) {
    // The framework's own defaults, before the game's hooks change them.
    for (const char* zero :
         {"online", "chatting", "mode", "ingame", "debug_expected", "button", "button_name",
          "button_async", "texty_menu_items", "buttons", "axis", "axes", "pos", "posc"})
        gm::Set(self, zero, 0);
    gm::Set(self, "players", 1);
    gm::Set(self, "maxlocal", 16);
    gm::Set(self, "schemes", 1);
    gm::Set(self, "ui_color", -1);
    gm::Set(self, "framerate", 30);
    gm::Set(self, "game_height", 240);
    gm::Set(self, "texty_mainmenu", -1);
    gm::Set(self, "texty_layout_circle_script", -1);
    gm::Set(self, "replay_save_default", "");
    gm::Set(self, "input_ini", "");  // the controls file is the netplay framework's to name
    gm::SetGlobal("dp_index", 0);
    gm::SetGlobal("dp_single", 1);

    if (!RunHookByName(self, other, "dp_setup")) {
        gm::Call(self, other, "show_error",
                 {"You are expected to define a `dp_setup` script with basic config.", true});
        return;
    }
    RunHookByName(self, other, "dp_defcon");
    RunHookByName(self, other, "dp_onsetup_controls");
    RunHookByName(self, other, "dp_override");
}

// The framework's own room runs at 60 steps a second, every other room at 150: the
// framework's lockstep paces the game's 30 steps itself.
void DpRoomStart(CObjectInstance* self, CObjectInstance*) {
    const bool framework = gm::GetReal(self, "room") == res::room::rm_dp;
    gm::Set(self, "room_speed", framework ? 60 : 150);
}

// dp_quickplay(scheme ...): one local player per argument, in the game at once.
VMValue* DpQuickplay(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue**) {
    const int players = argc < 1 ? 1 : argc;
    gm::Set(self, "players", players);
    for (int i = 0; i < players; ++i) {
        gm::Set(self, "p_active", 1, i);
        gm::Set(self, "p_local", 1, i);
    }
    gm::Set(self, "online", 0);
    gm::Set(self, "mode", 2);
    gm::Set(self, "ingame", 1);
    gm::Call(self, other, "room_goto_next");
    return result;
}

}  // namespace

TEventFunction StandInDp_Event(const char* name) {
    const std::string event = name;
    if (event == "qvs_Object_dp_Create_0") return DpCreate;
    if (event == "qvs_Object_dp_Other_4") return DpRoomStart;
    return DpNothing;
}

TScriptFunction StandInDp_Quickplay() {
    return DpQuickplay;
}

}  // namespace game_test
