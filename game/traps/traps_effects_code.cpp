// Registration of the explosion, debris, short effects, shots and webs: one call per file.
#include "game/shared/game_code.h"

void Traps_RegisterEffects(CGameCodeTable& table) {
    (void)table;
}
