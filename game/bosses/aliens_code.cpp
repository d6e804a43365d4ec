// Registration of the aliens: the UFO and its wreck, the ejected and the walking alien,
// the alien boss and its barriers.
#include "game/shared/game_code.h"

void Bosses_RegisterUfo(CGameCodeTable& table);
void Bosses_RegisterUfoCrash(CGameCodeTable& table);
void Bosses_RegisterAlienEject(CGameCodeTable& table);
void Bosses_RegisterAlien(CGameCodeTable& table);
void Bosses_RegisterAlienBoss(CGameCodeTable& table);
void Bosses_RegisterBarrierEmitter(CGameCodeTable& table);
void Bosses_RegisterBarrier(CGameCodeTable& table);

void Bosses_RegisterAlienCode(CGameCodeTable& table) {
    Bosses_RegisterUfo(table);
    Bosses_RegisterUfoCrash(table);
    Bosses_RegisterAlienEject(table);
    Bosses_RegisterAlien(table);
    Bosses_RegisterAlienBoss(table);
    Bosses_RegisterBarrierEmitter(table);
    Bosses_RegisterBarrier(table);
}
