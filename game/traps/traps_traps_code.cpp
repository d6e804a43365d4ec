// Registration of the traps proper (blocks, arrow and spear traps, smashers, pads, spikes): one
// call per file.
#include "game/shared/game_code.h"

// Passes the same table to nine registration functions, one for each group of traps. The smash,
// spear and spring ones add their handlers under full event names, the lit smash trap included.
void Traps_RegisterTrapBlock(CGameCodeTable& table);
void Traps_RegisterArrowTraps(CGameCodeTable& table);
void Traps_RegisterArrowProbe(CGameCodeTable& table);
void Traps_RegisterArrowRepeaters(CGameCodeTable& table);
void Traps_RegisterSpearTraps(CGameCodeTable& table);
void Traps_RegisterSmashTraps(CGameCodeTable& table);
void Traps_RegisterDroppers(CGameCodeTable& table);
void Traps_RegisterBoulder(CGameCodeTable& table);
void Traps_RegisterSpring(CGameCodeTable& table);

// Dropping a call still compiles, but leaves that group's events out of the table.
void Traps_RegisterTraps(CGameCodeTable& table) {
    Traps_RegisterTrapBlock(table);
    Traps_RegisterArrowTraps(table);
    Traps_RegisterArrowProbe(table);
    Traps_RegisterArrowRepeaters(table);
    Traps_RegisterSpearTraps(table);
    Traps_RegisterSmashTraps(table);
    Traps_RegisterDroppers(table);
    Traps_RegisterBoulder(table);
    Traps_RegisterSpring(table);
}
