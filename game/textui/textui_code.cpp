// The text interface folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Textui_RegisterStubsNetplay(CGameCodeTable& table);

void Textui_RegisterCode(CGameCodeTable& table) {
    Textui_RegisterStubsNetplay(table);
}
