// The player folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Player_RegisterStubsShared(CGameCodeTable& table);
void Player_RegisterStubsCharstep(CGameCodeTable& table);

void Player_RegisterCode(CGameCodeTable& table) {
    Player_RegisterStubsShared(table);
    Player_RegisterStubsCharstep(table);
}
