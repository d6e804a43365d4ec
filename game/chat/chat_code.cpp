// The chat folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Chat_RegisterStubsRunstate(CGameCodeTable& table);
void Chat_RegisterStubsOverlay(CGameCodeTable& table);

void Chat_RegisterCode(CGameCodeTable& table) {
    Chat_RegisterStubsRunstate(table);
    Chat_RegisterStubsOverlay(table);
}
