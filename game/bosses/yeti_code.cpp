// Registration of the yeti family: the yeti and the yeti king.
#include "game/shared/game_code.h"

void Bosses_RegisterYeti(CGameCodeTable& table);
void Bosses_RegisterYetiKing(CGameCodeTable& table);

void Bosses_RegisterYetiCode(CGameCodeTable& table) {
    Bosses_RegisterYeti(table);
    Bosses_RegisterYetiKing(table);
}
