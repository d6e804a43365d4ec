// The shared folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Shared_RegisterTextScripts(CGameCodeTable& table);
void Shared_RegisterGeneralScripts(CGameCodeTable& table);
void Shared_RegisterStubsStartup(CGameCodeTable& table);

void Shared_RegisterCode(CGameCodeTable& table) {
    Shared_RegisterTextScripts(table);
    Shared_RegisterGeneralScripts(table);
    Shared_RegisterStubsStartup(table);
}
