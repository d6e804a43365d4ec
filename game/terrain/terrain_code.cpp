// The terrain folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// The level features (signs, lamps, liquids, bones, altars, trees, graves, ice).
void Terrain_RegisterFeatures(CGameCodeTable& table);

void Terrain_RegisterCode(CGameCodeTable& table) {
    Terrain_RegisterFeatures(table);
}
