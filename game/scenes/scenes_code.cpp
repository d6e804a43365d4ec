// The scenes folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Scenes_RegisterSoundHandles(CGameCodeTable& table);
void Scenes_RegisterStubsStartup(CGameCodeTable& table);
void Scenes_RegisterStubsCharacter(CGameCodeTable& table);
void Scenes_RegisterStubsRunstate(CGameCodeTable& table);
void Scenes_RegisterStubsPlayer(CGameCodeTable& table);
void Scenes_RegisterIntro(CGameCodeTable& table);
void Scenes_RegisterIntroExplorer(CGameCodeTable& table);
void Scenes_RegisterTitle(CGameCodeTable& table);

void Scenes_RegisterCode(CGameCodeTable& table) {
    Scenes_RegisterSoundHandles(table);
    Scenes_RegisterStubsStartup(table);
    Scenes_RegisterStubsCharacter(table);
    Scenes_RegisterStubsRunstate(table);
    Scenes_RegisterStubsPlayer(table);
    Scenes_RegisterIntro(table);
    Scenes_RegisterIntroExplorer(table);
    Scenes_RegisterTitle(table);
}
