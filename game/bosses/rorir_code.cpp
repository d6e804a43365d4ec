// Registration of the Rorir and its temple folk: cavemen, hawkmen, sight probes, the boss.
#include "game/shared/game_code.h"

void Bosses_RegisterRorirCode(CGameCodeTable& table) {
    (void)table;
}
