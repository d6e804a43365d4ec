// The bosses folder's registration: the yeti family, the Rorir's temple folk, the aliens and
// the magma folk each register from their own file; the tomb lord stands alone.
#include "game/shared/game_code.h"

void Bosses_RegisterYetiCode(CGameCodeTable& table);
void Bosses_RegisterRorirCode(CGameCodeTable& table);
void Bosses_RegisterAlienCode(CGameCodeTable& table);
void Bosses_RegisterMagmaCode(CGameCodeTable& table);
void Bosses_RegisterTombLord(CGameCodeTable& table);

void Bosses_RegisterCode(CGameCodeTable& table) {
    Bosses_RegisterYetiCode(table);
    Bosses_RegisterRorirCode(table);
    Bosses_RegisterAlienCode(table);
    Bosses_RegisterMagmaCode(table);
    Bosses_RegisterTombLord(table);
}
