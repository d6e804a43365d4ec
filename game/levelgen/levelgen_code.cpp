// The level generator folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Levelgen_RegisterStubsRunstate(CGameCodeTable& table);
void Levelgen_RegisterStubsWorld(CGameCodeTable& table);

void Levelgen_RegisterCode(CGameCodeTable& table) {
    Levelgen_RegisterStubsRunstate(table);
    Levelgen_RegisterStubsWorld(table);
}
