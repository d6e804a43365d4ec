// The room template folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Registers the room-grid scripts and the seven area generators through one call, passing the same
// table to each function.
void Templates_RegisterRoomGrid(CGameCodeTable& table);
void Templates_RegisterCave(CGameCodeTable& table);
void Templates_RegisterJungle(CGameCodeTable& table);
void Templates_RegisterMarket(CGameCodeTable& table);
void Templates_RegisterIce(CGameCodeTable& table);
void Templates_RegisterYeti(CGameCodeTable& table);
void Templates_RegisterTemple(CGameCodeTable& table);
void Templates_RegisterBoss(CGameCodeTable& table);

// A new file of functions needs both a declaration above and a call here; with the declaration
// alone its scripts never reach the table through this function.
void Templates_RegisterCode(CGameCodeTable& table) {
    Templates_RegisterRoomGrid(table);
    Templates_RegisterCave(table);
    Templates_RegisterJungle(table);
    Templates_RegisterMarket(table);
    Templates_RegisterIce(table);
    Templates_RegisterYeti(table);
    Templates_RegisterTemple(table);
    Templates_RegisterBoss(table);
}
