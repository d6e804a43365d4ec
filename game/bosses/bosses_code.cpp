// The bosses folder's registration: the yeti family and the Rorir's temple folk each register
// from their own file.
#include "game/shared/game_code.h"

void Bosses_RegisterYetiCode(CGameCodeTable& table);
void Bosses_RegisterRorirCode(CGameCodeTable& table);

void Bosses_RegisterCode(CGameCodeTable& table) {
    Bosses_RegisterYetiCode(table);
    Bosses_RegisterRorirCode(table);
}
