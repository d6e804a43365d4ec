// The character folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Character_RegisterStubs(CGameCodeTable& table);

void Character_RegisterCode(CGameCodeTable& table) {
    Character_RegisterStubs(table);
}
