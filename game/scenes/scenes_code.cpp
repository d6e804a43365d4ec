// The scenes folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Gathers the folder's registrations behind a single entry point, Scenes_RegisterCode, which
// passes one table to every function declared here. The functions are declared by hand instead of
// through headers, so a new file of scene code needs both a declaration here and a call below. A
// declaration without its call compiles quietly and leaves that file's events and scripts unbound,
// while a call whose function is defined nowhere fails at link time.
void Scenes_RegisterSoundHandles(CGameCodeTable& table);
void Scenes_RegisterSoundScripts(CGameCodeTable& table);
void Scenes_RegisterMusicScripts(CGameCodeTable& table);
void Scenes_RegisterHighscoreRecords(CGameCodeTable& table);
void Scenes_RegisterStatsReport(CGameCodeTable& table);
void Scenes_RegisterBitmapText(CGameCodeTable& table);
void Scenes_RegisterScreenRedraw(CGameCodeTable& table);
void Scenes_RegisterHudLocal(CGameCodeTable& table);
void Scenes_RegisterHudBlock(CGameCodeTable& table);
void Scenes_RegisterOverUI(CGameCodeTable& table);
void Scenes_RegisterIntro(CGameCodeTable& table);
void Scenes_RegisterIntroExplorer(CGameCodeTable& table);
void Scenes_RegisterTitle(CGameCodeTable& table);
void Scenes_RegisterTitleScenery(CGameCodeTable& table);
void Scenes_RegisterIntroScenery(CGameCodeTable& table);
void Scenes_RegisterCreditsRooms(CGameCodeTable& table);
void Scenes_RegisterCreditsScenery(CGameCodeTable& table);
void Scenes_RegisterCreditsPages(CGameCodeTable& table);
void Scenes_RegisterSplashPage(CGameCodeTable& table);
void Scenes_RegisterSplashToy(CGameCodeTable& table);
void Scenes_RegisterEndingRooms(CGameCodeTable& table);
void Scenes_RegisterEndingScore(CGameCodeTable& table);
void Scenes_RegisterEndingScenery(CGameCodeTable& table);
void Scenes_RegisterFiguresEnding(CGameCodeTable& table);
void Scenes_RegisterFiguresTitle(CGameCodeTable& table);
void Scenes_RegisterFiguresTransition(CGameCodeTable& table);

// The calls follow the order of the declarations, which makes a forgotten one easy to spot. The
// folder's Scenes_RegisterStubs functions are not among them: some of those bind names that are
// bound here too, such as qvs_Script_playMusic and qvs_Script_scrRedraw.
void Scenes_RegisterCode(CGameCodeTable& table) {
    Scenes_RegisterSoundHandles(table);
    Scenes_RegisterSoundScripts(table);
    Scenes_RegisterMusicScripts(table);
    Scenes_RegisterHighscoreRecords(table);
    Scenes_RegisterStatsReport(table);
    Scenes_RegisterBitmapText(table);
    Scenes_RegisterScreenRedraw(table);
    Scenes_RegisterHudLocal(table);
    Scenes_RegisterHudBlock(table);
    Scenes_RegisterOverUI(table);
    Scenes_RegisterIntro(table);
    Scenes_RegisterIntroExplorer(table);
    Scenes_RegisterTitle(table);
    Scenes_RegisterTitleScenery(table);
    Scenes_RegisterIntroScenery(table);
    Scenes_RegisterCreditsRooms(table);
    Scenes_RegisterCreditsScenery(table);
    Scenes_RegisterCreditsPages(table);
    Scenes_RegisterSplashPage(table);
    Scenes_RegisterSplashToy(table);
    Scenes_RegisterEndingRooms(table);
    Scenes_RegisterEndingScore(table);
    Scenes_RegisterEndingScenery(table);
    Scenes_RegisterFiguresEnding(table);
    Scenes_RegisterFiguresTitle(table);
    Scenes_RegisterFiguresTransition(table);
}
