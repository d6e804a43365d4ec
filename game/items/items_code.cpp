// The items folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Items_RegisterStubsCharstep(CGameCodeTable& table);
void Items_RegisterStubsPlayer(CGameCodeTable& table);
void Items_RegisterStubsLevelgen(CGameCodeTable& table);
void Items_RegisterHeldItems(CGameCodeTable& table);
void Items_RegisterItemHit(CGameCodeTable& table);

void Items_RegisterCode(CGameCodeTable& table) {
    Items_RegisterStubsCharstep(table);
    Items_RegisterStubsPlayer(table);
    Items_RegisterStubsLevelgen(table);
    Items_RegisterHeldItems(table);
    Items_RegisterItemHit(table);
}
