// The creatures folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Creatures_RegisterCode(CGameCodeTable& table) {
    (void)table;
}
