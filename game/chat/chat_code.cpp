// The chat folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Passes one script table to the registration function of each chat group, which adds that group's
// scripts to it. The functions are declared here rather than in a header, so a change to a group's
// parameter list must be repeated here, or the build fails only at linking.
void Chat_RegisterLog(CGameCodeTable& table);
void Chat_RegisterParser(CGameCodeTable& table);
void Chat_RegisterDraw(CGameCodeTable& table);
void Chat_RegisterSettingsCommands(CGameCodeTable& table);
void Chat_RegisterCaptureGoto(CGameCodeTable& table);
void Chat_RegisterSharedCommands(CGameCodeTable& table);
void Chat_RegisterObjects(CGameCodeTable& table);
void Chat_RegisterSpawn(CGameCodeTable& table);
void Chat_RegisterSpawnAlias(CGameCodeTable& table);
void Chat_RegisterDestroy(CGameCodeTable& table);
void Chat_RegisterSnap(CGameCodeTable& table);
void Chat_RegisterQueues(CGameCodeTable& table);
void Chat_RegisterQueueCommands(CGameCodeTable& table);

void Chat_RegisterCode(CGameCodeTable& table) {
    // A new group needs both a declaration above and a call here; with the declaration alone the
    // code still builds, but this function does not register the group.
    Chat_RegisterLog(table);
    Chat_RegisterParser(table);
    Chat_RegisterDraw(table);
    Chat_RegisterSettingsCommands(table);
    Chat_RegisterCaptureGoto(table);
    Chat_RegisterSharedCommands(table);
    Chat_RegisterObjects(table);
    Chat_RegisterSpawn(table);
    Chat_RegisterSpawnAlias(table);
    Chat_RegisterDestroy(table);
    Chat_RegisterSnap(table);
    Chat_RegisterQueues(table);
    Chat_RegisterQueueCommands(table);
}
