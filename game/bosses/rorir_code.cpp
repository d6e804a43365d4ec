// Registration of the Rorir and its temple folk: cavemen, hawkmen, sight probes, the boss.
#include "game/shared/game_code.h"

void Bosses_RegisterCaveman(CGameCodeTable& table);
void Bosses_RegisterHawkman(CGameCodeTable& table);
void Bosses_RegisterSightProbes(CGameCodeTable& table);
void Bosses_RegisterRorir(CGameCodeTable& table);
void Bosses_RegisterRorirFolk(CGameCodeTable& table);

void Bosses_RegisterRorirCode(CGameCodeTable& table) {
    Bosses_RegisterCaveman(table);
    Bosses_RegisterHawkman(table);
    Bosses_RegisterSightProbes(table);
    Bosses_RegisterRorir(table);
    Bosses_RegisterRorirFolk(table);
}
