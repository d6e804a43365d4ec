// The level features' registration: signs, lights, liquids, bones, altars, trees, graves, ice.
#include "game/shared/game_code.h"

// Gathers the level features behind one call: eight registration functions are declared here by
// hand rather than through headers, and Terrain_RegisterFeatures passes the same table to each in
// turn. A new group needs both a declaration and a call.
void Terrain_RegisterSigns(CGameCodeTable& table);
void Terrain_RegisterLights(CGameCodeTable& table);
void Terrain_RegisterLiquids(CGameCodeTable& table);
void Terrain_RegisterBones(CGameCodeTable& table);
void Terrain_RegisterAltars(CGameCodeTable& table);
void Terrain_RegisterTrees(CGameCodeTable& table);
void Terrain_RegisterGraves(CGameCodeTable& table);
void Terrain_RegisterIce(CGameCodeTable& table);

void Terrain_RegisterFeatures(CGameCodeTable& table) {
    Terrain_RegisterSigns(table);
    Terrain_RegisterLights(table);
    Terrain_RegisterLiquids(table);
    Terrain_RegisterBones(table);
    Terrain_RegisterAltars(table);
    Terrain_RegisterTrees(table);
    Terrain_RegisterGraves(table);
    Terrain_RegisterIce(table);
}
