// The start-up folder's code: the script README (it does nothing) and the folder's registration.
#include "game/shared/game_code.h"

namespace {

// Gathers the registration of the whole folder behind one call, which fills the table it is given.
// Startup_RegisterCode adds the README script itself and passes the same table to one function per
// part of the folder. The README entry ignores its arguments and returns the result slot
// unchanged.
VMValue* Readme(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

// These are declared here rather than in a header, so a changed name or parameter in a definition
// shows up only at link time.
void Startup_RegisterVersionScripts(CGameCodeTable& table);
void Startup_RegisterDefaultControls(CGameCodeTable& table);
void Startup_RegisterMainMenu(CGameCodeTable& table);
void Startup_RegisterInitScript(CGameCodeTable& table);
void Startup_RegisterMusicObject(CGameCodeTable& table);
void Startup_RegisterScreenObject(CGameCodeTable& table);
void Startup_RegisterGlobalsObject(CGameCodeTable& table);
void Startup_RegisterGameStart(CGameCodeTable& table);
void Startup_RegisterRunReset(CGameCodeTable& table);
void Startup_RegisterGameObject(CGameCodeTable& table);
void Startup_RegisterGameOverDraw(CGameCodeTable& table);
void Startup_RegisterLevelObject(CGameCodeTable& table);
void Startup_RegisterScreenPause(CGameCodeTable& table);
void Startup_RegisterTransitionObject(CGameCodeTable& table);
void Startup_RegisterTransitionDraw(CGameCodeTable& table);
void Startup_RegisterPlacementMarkers(CGameCodeTable& table);
void Startup_RegisterSoundTestRoom(CGameCodeTable& table);
void Startup_RegisterRoomCode(CGameCodeTable& table);

// A new part needs both a declaration above and a call here; without the call its scripts and
// events never reach the table through this function.
void Startup_RegisterCode(CGameCodeTable& table) {
    table.AddScript("qvs_Script_README", Readme);
    Startup_RegisterVersionScripts(table);
    Startup_RegisterDefaultControls(table);
    Startup_RegisterMainMenu(table);
    Startup_RegisterInitScript(table);
    Startup_RegisterMusicObject(table);
    // oScreen's events come from two calls, this one and Startup_RegisterScreenPause.
    Startup_RegisterScreenObject(table);
    Startup_RegisterGlobalsObject(table);
    Startup_RegisterGameStart(table);
    Startup_RegisterRunReset(table);
    Startup_RegisterGameObject(table);
    Startup_RegisterGameOverDraw(table);
    Startup_RegisterLevelObject(table);
    Startup_RegisterScreenPause(table);
    Startup_RegisterTransitionObject(table);
    Startup_RegisterTransitionDraw(table);
    Startup_RegisterPlacementMarkers(table);
    Startup_RegisterSoundTestRoom(table);
    Startup_RegisterRoomCode(table);
}
