// The terrain folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Terrain_RegisterBaseObjects(CGameCodeTable& table);
void Terrain_RegisterParticleBases(CGameCodeTable& table);
void Terrain_RegisterSolidDestroy(CGameCodeTable& table);
void Terrain_RegisterBlocksCreate(CGameCodeTable& table);
void Terrain_RegisterBlocksDestroy(CGameCodeTable& table);

void Terrain_RegisterCode(CGameCodeTable& table) {
    Terrain_RegisterBaseObjects(table);
    Terrain_RegisterParticleBases(table);
    Terrain_RegisterSolidDestroy(table);
    Terrain_RegisterBlocksCreate(table);
    Terrain_RegisterBlocksDestroy(table);
}
