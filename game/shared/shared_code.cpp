// The shared folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Declares the registration functions that other files of the folder define, then calls them one
// after another on a single table, which is how their scripts become known by name. The
// declarations stand here instead of in a header, so a changed signature in a defining file shows
// up at link time, not when this file compiles. A new file of scripts needs two edits: a
// declaration here and a call in Shared_RegisterCode.
void Shared_RegisterTextScripts(CGameCodeTable& table);
void Shared_RegisterGeneralScripts(CGameCodeTable& table);
void Shared_RegisterPixelDrawing(CGameCodeTable& table);
void Shared_RegisterNineSlice(CGameCodeTable& table);
void Shared_RegisterOverlayDrawing(CGameCodeTable& table);
void Shared_RegisterColourScripts(CGameCodeTable& table);
void Shared_RegisterSelectTrace(CGameCodeTable& table);
void Shared_RegisterFileNameScripts(CGameCodeTable& table);
void Shared_RegisterRoomQueries(CGameCodeTable& table);
void Shared_RegisterScreenShake(CGameCodeTable& table);
void Shared_RegisterInstanceScripts(CGameCodeTable& table);
void Shared_RegisterObjectClasses(CGameCodeTable& table);
void Shared_RegisterInstanceMorph(CGameCodeTable& table);
void Shared_RegisterShopMessages(CGameCodeTable& table);
void Shared_RegisterTrapScripts(CGameCodeTable& table);
void Shared_RegisterContainerScripts(CGameCodeTable& table);
void Shared_RegisterDebrisEffects(CGameCodeTable& table);
void Shared_RegisterObjectLookup(CGameCodeTable& table);
void Shared_RegisterAltarFavour(CGameCodeTable& table);
void Shared_RegisterInstanceSeen(CGameCodeTable& table);

// The table is passed on by reference, so the entries collect in the caller's object. A
// declaration without a call below still builds, but leaves that file's scripts out of this
// registration.
void Shared_RegisterCode(CGameCodeTable& table) {
    Shared_RegisterTextScripts(table);
    Shared_RegisterGeneralScripts(table);
    Shared_RegisterPixelDrawing(table);
    Shared_RegisterNineSlice(table);
    Shared_RegisterOverlayDrawing(table);
    Shared_RegisterColourScripts(table);
    // Adds qvs_Script_trace, a name the two stub registrations also use; those are not called from
    // here.
    Shared_RegisterSelectTrace(table);
    Shared_RegisterFileNameScripts(table);
    Shared_RegisterRoomQueries(table);
    Shared_RegisterScreenShake(table);
    Shared_RegisterInstanceScripts(table);
    Shared_RegisterObjectClasses(table);
    Shared_RegisterInstanceMorph(table);
    Shared_RegisterShopMessages(table);
    Shared_RegisterTrapScripts(table);
    Shared_RegisterContainerScripts(table);
    Shared_RegisterDebrisEffects(table);
    Shared_RegisterObjectLookup(table);
    Shared_RegisterAltarFavour(table);
    Shared_RegisterInstanceSeen(table);
}
