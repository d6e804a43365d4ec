// The netplay folder's registration: one call per file of the folder's functions.
#include "game/netplay/replay/replay.h"
#include "game/shared/game_code.h"

// Netplay_RegisterCode passes one script table through the registrar of each netplay and replay
// source file, and each registrar adds its own script names and functions.
void Netplay_RegisterController(CGameCodeTable& table);
void Netplay_RegisterBuffers(CGameCodeTable& table);
void Netplay_RegisterFileBin(CGameCodeTable& table);
void Netplay_RegisterSlots(CGameCodeTable& table);
void Netplay_RegisterSessions(CGameCodeTable& table);
void Netplay_RegisterLobby(CGameCodeTable& table);
void Netplay_RegisterNetwork(CGameCodeTable& table);
void Netplay_RegisterServer(CGameCodeTable& table);
void Netplay_RegisterLockstep(CGameCodeTable& table);
void Netplay_RegisterChat(CGameCodeTable& table);

// The registrars declared above are defined in other source files, so a name or signature that
// differs there shows up at link time, not when this file is compiled.
void Netplay_RegisterCode(CGameCodeTable& table) {
    Netplay_RegisterController(table);
    Netplay_RegisterBuffers(table);
    Netplay_RegisterFileBin(table);
    Netplay_RegisterSlots(table);
    Netplay_RegisterSessions(table);
    Netplay_RegisterLobby(table);
    Netplay_RegisterNetwork(table);
    Netplay_RegisterServer(table);
    Netplay_RegisterLockstep(table);
    Netplay_RegisterChat(table);
    replay::RegisterFormat(table);
    replay::RegisterRecording(table);
    replay::RegisterSetup(table);
    replay::RegisterPlayback(table);
}
