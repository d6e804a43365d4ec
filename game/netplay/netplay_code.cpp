// The netplay folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Netplay_RegisterThinDp(CGameCodeTable& table);
void Netplay_RegisterBuffers(CGameCodeTable& table);
void Netplay_RegisterFileBin(CGameCodeTable& table);
void Netplay_RegisterStubsPlayer(CGameCodeTable& table);

void Netplay_RegisterCode(CGameCodeTable& table) {
    Netplay_RegisterThinDp(table);
    Netplay_RegisterBuffers(table);
    Netplay_RegisterFileBin(table);
    Netplay_RegisterStubsPlayer(table);
}
