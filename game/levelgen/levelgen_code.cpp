// The level generator folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Passes one shared table to the eight per-file registration functions, so that each can add its
// own script names to it. A further source file in the folder needs both a declaration here and a
// call in Levelgen_RegisterCode, or its scripts stay out of the table.
void Levelgen_RegisterLevelInit(CGameCodeTable& table);
void Levelgen_RegisterRoomPath(CGameCodeTable& table);
void Levelgen_RegisterWallSetup(CGameCodeTable& table);
void Levelgen_RegisterLiquidSurface(CGameCodeTable& table);
void Levelgen_RegisterEntityGen(CGameCodeTable& table);
void Levelgen_RegisterTreasureGen(CGameCodeTable& table);
void Levelgen_RegisterShopItems(CGameCodeTable& table);
void Levelgen_RegisterRandomItem(CGameCodeTable& table);

void Levelgen_RegisterCode(CGameCodeTable& table) {
    Levelgen_RegisterLevelInit(table);
    Levelgen_RegisterRoomPath(table);
    Levelgen_RegisterWallSetup(table);
    Levelgen_RegisterLiquidSurface(table);
    Levelgen_RegisterEntityGen(table);
    Levelgen_RegisterTreasureGen(table);
    Levelgen_RegisterShopItems(table);
    Levelgen_RegisterRandomItem(table);
}
