// The room template folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Templates_RegisterStubsLevelgen(CGameCodeTable& table);

void Templates_RegisterCode(CGameCodeTable& table) {
    Templates_RegisterStubsLevelgen(table);
}
