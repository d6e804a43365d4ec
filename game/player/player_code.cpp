// The player folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// These declarations stand in for a header, so each must match its definition's name and parameter
// type exactly; a mismatch shows up only when linking. The definitions must also stay outside the
// unnamed namespaces of their files, or they could not be reached from here.
void Player_RegisterLookups(CGameCodeTable& table);
void Player_RegisterCounters(CGameCodeTable& table);
void Player_RegisterStyles(CGameCodeTable& table);
void Player_RegisterObject(CGameCodeTable& table);
void Player_RegisterSpawning(CGameCodeTable& table);
void Player_RegisterDamage(CGameCodeTable& table);
void Player_RegisterAlarms(CGameCodeTable& table);
void Player_RegisterStep(CGameCodeTable& table);
void Player_RegisterEndStep(CGameCodeTable& table);
void Player_RegisterCollisions(CGameCodeTable& table);
void Player_RegisterAnimationEnd(CGameCodeTable& table);
void Player_RegisterRoomEndAndDraw(CGameCodeTable& table);
void Player_RegisterSurvivors(CGameCodeTable& table);
void Player_RegisterExitLevel(CGameCodeTable& table);
void Player_RegisterDoors(CGameCodeTable& table);
void Player_RegisterRestart(CGameCodeTable& table);
void Player_RegisterDeathCam(CGameCodeTable& table);
void Player_RegisterCombat(CGameCodeTable& table);
void Player_RegisterContainers(CGameCodeTable& table);
void Player_RegisterLights(CGameCodeTable& table);
void Player_RegisterMoveTo(CGameCodeTable& table);
void Player_RegisterBuy(CGameCodeTable& table);

// All the calls fill the same table, which the caller owns, with event and script names paired
// with their functions. Adding a file to the folder takes two edits here, a declaration above and
// a call below. With the call left out, the program still builds, but that file's functions are
// not entered in the table by this routine.
void Player_RegisterCode(CGameCodeTable& table) {
    Player_RegisterLookups(table);
    Player_RegisterCounters(table);
    Player_RegisterStyles(table);
    Player_RegisterObject(table);
    Player_RegisterSpawning(table);
    Player_RegisterDamage(table);
    Player_RegisterAlarms(table);
    Player_RegisterStep(table);
    Player_RegisterEndStep(table);
    Player_RegisterCollisions(table);
    Player_RegisterAnimationEnd(table);
    Player_RegisterRoomEndAndDraw(table);
    Player_RegisterSurvivors(table);
    Player_RegisterExitLevel(table);
    Player_RegisterDoors(table);
    Player_RegisterRestart(table);
    Player_RegisterDeathCam(table);
    Player_RegisterCombat(table);
    Player_RegisterContainers(table);
    Player_RegisterLights(table);
    Player_RegisterMoveTo(table);
    Player_RegisterBuy(table);
}
