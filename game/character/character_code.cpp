// The character folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Gathers the registration of the character scripts in one call that hands the same table to seven
// functions in turn. They are declared here by hand, so a changed parameter list must be matched
// here or the program fails to link.
void Character_RegisterEdges(CGameCodeTable& table);
void Character_RegisterQueries(CGameCodeTable& table);
void Character_RegisterWorldStep(CGameCodeTable& table);
void Character_RegisterCreate(CGameCodeTable& table);
void Character_RegisterMover(CGameCodeTable& table);
void Character_RegisterStep(CGameCodeTable& table);
void Character_RegisterLooks(CGameCodeTable& table);

void Character_RegisterCode(CGameCodeTable& table) {
    Character_RegisterEdges(table);
    Character_RegisterQueries(table);
    Character_RegisterWorldStep(table);
    Character_RegisterCreate(table);
    Character_RegisterMover(table);
    Character_RegisterStep(table);
    Character_RegisterLooks(table);
}
