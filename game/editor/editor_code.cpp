// The editor folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Passes one function table through the registration function of each part of the editor, so that
// a single call adds them all.
void Editor_RegisterTileScripts(CGameCodeTable& table);
void Editor_RegisterPlaceholders(CGameCodeTable& table);
void Editor_RegisterEditorObject(CGameCodeTable& table);
void Editor_RegisterPalette(CGameCodeTable& table);
void Editor_RegisterEditorKeys(CGameCodeTable& table);
void Editor_RegisterEditorTyping(CGameCodeTable& table);
void Editor_RegisterCustomPlay(CGameCodeTable& table);
void Editor_RegisterLevelBrowser(CGameCodeTable& table);
void Editor_RegisterButtons(CGameCodeTable& table);

// A new part needs both a declaration above and a call here; without the call its events and
// scripts never get into the table.
void Editor_RegisterCode(CGameCodeTable& table) {
    Editor_RegisterTileScripts(table);
    Editor_RegisterPlaceholders(table);
    Editor_RegisterEditorObject(table);
    Editor_RegisterPalette(table);
    Editor_RegisterEditorKeys(table);
    Editor_RegisterEditorTyping(table);
    Editor_RegisterCustomPlay(table);
    Editor_RegisterLevelBrowser(table);
    Editor_RegisterButtons(table);
}
