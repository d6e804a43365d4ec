// Registration of the traps proper (blocks, arrow and spear traps, smashers, pads, spikes): one
// call per file.
#include "game/shared/game_code.h"

void Traps_RegisterTraps(CGameCodeTable& table) {
    (void)table;
}
