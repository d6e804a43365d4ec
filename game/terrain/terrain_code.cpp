// The terrain folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Gathers the terrain folder's event handlers into one code table. The registration functions are
// declared here by hand, at global scope, and defined in the folder's other files, so a changed
// name or parameter must be changed in both places or the link fails. The single entry point then
// passes the same table by reference to each of them in turn.
void Terrain_RegisterBaseObjects(CGameCodeTable& table);
void Terrain_RegisterParticleBases(CGameCodeTable& table);
void Terrain_RegisterSolidDestroy(CGameCodeTable& table);
void Terrain_RegisterBlocksCreate(CGameCodeTable& table);
void Terrain_RegisterBlocksDestroy(CGameCodeTable& table);
void Terrain_RegisterDarkFall(CGameCodeTable& table);
void Terrain_RegisterDoors(CGameCodeTable& table);
void Terrain_RegisterPushBlock(CGameCodeTable& table);
void Terrain_RegisterGoldLumps(CGameCodeTable& table);
// The level features (signs, lamps, liquids, bones, altars, trees, graves, ice).
void Terrain_RegisterFeatures(CGameCodeTable& table);
// The enemy, item and treasure bases.
void Terrain_RegisterEnemyBase(CGameCodeTable& table);
void Terrain_RegisterEnemyBaseStep(CGameCodeTable& table);
void Terrain_RegisterEnemyBaseContact(CGameCodeTable& table);
void Terrain_RegisterItemBase(CGameCodeTable& table);
void Terrain_RegisterItemBaseStep(CGameCodeTable& table);
void Terrain_RegisterTreasureBase(CGameCodeTable& table);

// A new registration function needs a call here as well as its declaration above: with the
// declaration alone the program still builds, but that function's events never reach the table.
void Terrain_RegisterCode(CGameCodeTable& table) {
    Terrain_RegisterBaseObjects(table);
    Terrain_RegisterParticleBases(table);
    Terrain_RegisterSolidDestroy(table);
    Terrain_RegisterBlocksCreate(table);
    Terrain_RegisterBlocksDestroy(table);
    Terrain_RegisterDarkFall(table);
    Terrain_RegisterDoors(table);
    Terrain_RegisterPushBlock(table);
    Terrain_RegisterGoldLumps(table);
    Terrain_RegisterFeatures(table);
    Terrain_RegisterEnemyBase(table);
    Terrain_RegisterEnemyBaseStep(table);
    Terrain_RegisterEnemyBaseContact(table);
    Terrain_RegisterItemBase(table);
    Terrain_RegisterItemBaseStep(table);
    Terrain_RegisterTreasureBase(table);
}
