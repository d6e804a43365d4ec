// The terrain folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Terrain_RegisterCode(CGameCodeTable&) {}
