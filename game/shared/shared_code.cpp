// The shared folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Shared_RegisterInstanceSeen(CGameCodeTable& table);
void Shared_RegisterStubsBindings(CGameCodeTable& table);

void Shared_RegisterCode(CGameCodeTable& table) {
    Shared_RegisterInstanceSeen(table);
    Shared_RegisterStubsBindings(table);
}
