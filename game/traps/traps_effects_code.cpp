// Registration of the explosion, debris, short effects, shots and webs: one call per file.
#include "game/shared/game_code.h"

// Passes one code table through ten registration functions, in the order listed. They are declared
// here by hand, so a parameter list changed only at the definition fails when linking, not when
// compiling.
void Traps_RegisterDebris(CGameCodeTable& table);
void Traps_RegisterSprites(CGameCodeTable& table);
void Traps_RegisterRubble(CGameCodeTable& table);
void Traps_RegisterFlareSpark(CGameCodeTable& table);
void Traps_RegisterExplosion(CGameCodeTable& table);
void Traps_RegisterBullets(CGameCodeTable& table);
void Traps_RegisterLaser(CGameCodeTable& table);
void Traps_RegisterPsychic(CGameCodeTable& table);
void Traps_RegisterWebBall(CGameCodeTable& table);
void Traps_RegisterWeb(CGameCodeTable& table);

// A further effect file needs both a declaration above and a call here; a declaration alone
// registers nothing.
void Traps_RegisterEffects(CGameCodeTable& table) {
    Traps_RegisterDebris(table);
    Traps_RegisterSprites(table);
    Traps_RegisterRubble(table);
    Traps_RegisterFlareSpark(table);
    Traps_RegisterExplosion(table);
    Traps_RegisterBullets(table);
    Traps_RegisterLaser(table);
    Traps_RegisterPsychic(table);
    Traps_RegisterWebBall(table);
    Traps_RegisterWeb(table);
}
