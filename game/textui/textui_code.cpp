// The text interface folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Fills the game's code table with the text interface's entries by passing one table, by
// reference, through eighteen registration functions in turn. They are declared here by hand, so a
// parameter list that differs from the definition shows up only when linking. Each function needs
// both a declaration and a call below; one that is declared but not called compiles quietly and
// leaves its scripts out of the table.
void Textui_RegisterDriver(CGameCodeTable& table);
void Textui_RegisterInit(CGameCodeTable& table);
void Textui_RegisterWidgets(CGameCodeTable& table);
void Textui_RegisterMenu(CGameCodeTable& table);
void Textui_RegisterChat(CGameCodeTable& table);
void Textui_RegisterMainmenu(CGameCodeTable& table);
void Textui_RegisterTabs(CGameCodeTable& table);
void Textui_RegisterLobby(CGameCodeTable& table);
void Textui_RegisterLobbyChat(CGameCodeTable& table);
void Textui_RegisterControls(CGameCodeTable& table);
void Textui_RegisterLayoutAxis(CGameCodeTable& table);
void Textui_RegisterLayoutButton(CGameCodeTable& table);
void Textui_RegisterLayoutHead(CGameCodeTable& table);
void Textui_RegisterLayoutKeyboard(CGameCodeTable& table);
void Textui_RegisterLayoutMouse(CGameCodeTable& table);
void Textui_RegisterLayoutGamepad(CGameCodeTable& table);
void Textui_RegisterReplay(CGameCodeTable& table);
void Textui_RegisterReplayOverlay(CGameCodeTable& table);

void Textui_RegisterCode(CGameCodeTable& table) {
    Textui_RegisterDriver(table);
    Textui_RegisterInit(table);
    Textui_RegisterWidgets(table);
    Textui_RegisterMenu(table);
    // This call, for example, binds both the overlay's pass and dp_texty_chat_add, which that pass
    // runs by script index for each text it takes in.
    Textui_RegisterChat(table);
    Textui_RegisterMainmenu(table);
    Textui_RegisterTabs(table);
    Textui_RegisterLobby(table);
    Textui_RegisterLobbyChat(table);
    Textui_RegisterControls(table);
    Textui_RegisterLayoutAxis(table);
    Textui_RegisterLayoutButton(table);
    Textui_RegisterLayoutHead(table);
    Textui_RegisterLayoutKeyboard(table);
    Textui_RegisterLayoutMouse(table);
    Textui_RegisterLayoutGamepad(table);
    Textui_RegisterReplay(table);
    Textui_RegisterReplayOverlay(table);
}
