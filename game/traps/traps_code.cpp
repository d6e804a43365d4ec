// The traps folder's registration: the effects and shots, and the traps proper.
#include "game/shared/game_code.h"

void Traps_RegisterEffects(CGameCodeTable& table);
void Traps_RegisterTraps(CGameCodeTable& table);
void Traps_RegisterYellowBall(CGameCodeTable& table);

void Traps_RegisterCode(CGameCodeTable& table) {
    Traps_RegisterEffects(table);
    Traps_RegisterTraps(table);
    Traps_RegisterYellowBall(table);
}
