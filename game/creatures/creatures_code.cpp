// The creatures folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Passes one table to fifteen registration functions, each adding the events of its own creatures.
// They are declared here rather than in a header, so a signature must match its definition exactly
// or linking fails. Another creature file needs both a declaration and a call.
void Creatures_RegisterSnake(CGameCodeTable& table);
void Creatures_RegisterBat(CGameCodeTable& table);
void Creatures_RegisterGhost(CGameCodeTable& table);
void Creatures_RegisterSpider(CGameCodeTable& table);
void Creatures_RegisterGiantSpider(CGameCodeTable& table);
void Creatures_RegisterHangingSpiders(CGameCodeTable& table);
void Creatures_RegisterFrogs(CGameCodeTable& table);
void Creatures_RegisterSkeleton(CGameCodeTable& table);
void Creatures_RegisterZombie(CGameCodeTable& table);
void Creatures_RegisterScarab(CGameCodeTable& table);
void Creatures_RegisterVampire(CGameCodeTable& table);
void Creatures_RegisterMonkey(CGameCodeTable& table);
void Creatures_RegisterManTrap(CGameCodeTable& table);
void Creatures_RegisterPiranha(CGameCodeTable& table);
void Creatures_RegisterJaws(CGameCodeTable& table);

// A creature whose call is left out compiles without complaint but gets no events in the table
// from here. Bat adds two entries, Create and Step; Frogs adds four, a pair for each kind.
void Creatures_RegisterCode(CGameCodeTable& table) {
    Creatures_RegisterSnake(table);
    Creatures_RegisterBat(table);
    Creatures_RegisterGhost(table);
    Creatures_RegisterSpider(table);
    Creatures_RegisterGiantSpider(table);
    Creatures_RegisterHangingSpiders(table);
    Creatures_RegisterFrogs(table);
    Creatures_RegisterSkeleton(table);
    Creatures_RegisterZombie(table);
    Creatures_RegisterScarab(table);
    Creatures_RegisterVampire(table);
    Creatures_RegisterMonkey(table);
    Creatures_RegisterManTrap(table);
    Creatures_RegisterPiranha(table);
    Creatures_RegisterJaws(table);
}
