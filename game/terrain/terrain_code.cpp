// The terrain folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// The enemy, item and treasure bases.
void Terrain_RegisterEnemyBase(CGameCodeTable& table);
void Terrain_RegisterEnemyBaseStep(CGameCodeTable& table);
void Terrain_RegisterEnemyBaseContact(CGameCodeTable& table);
void Terrain_RegisterItemBase(CGameCodeTable& table);
void Terrain_RegisterItemBaseStep(CGameCodeTable& table);
void Terrain_RegisterTreasureBase(CGameCodeTable& table);

void Terrain_RegisterCode(CGameCodeTable& table) {
    Terrain_RegisterEnemyBase(table);
    Terrain_RegisterEnemyBaseStep(table);
    Terrain_RegisterEnemyBaseContact(table);
    Terrain_RegisterItemBase(table);
    Terrain_RegisterItemBaseStep(table);
    Terrain_RegisterTreasureBase(table);
}
