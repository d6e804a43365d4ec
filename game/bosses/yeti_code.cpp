// Registration of the yeti family: the yeti and the yeti king.
#include "game/shared/game_code.h"

void Bosses_RegisterYetiCode(CGameCodeTable& table) {
    (void)table;
}
