// The bindings folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Threads one CGameCodeTable by reference through the folder's registration functions, so that a
// caller needs to know only Bindings_RegisterCode. Each callee puts its own entries into that
// shared table; Bindings_RegisterControlsFile, for one, pairs two script names with their native
// functions. The declarations are written out here, so their signatures must match the definitions
// exactly, or the program fails to link.
void Bindings_RegisterQueries(CGameCodeTable& table);
void Bindings_RegisterActionChecks(CGameCodeTable& table);
void Bindings_RegisterLanguage(CGameCodeTable& table);
void Bindings_RegisterTerms(CGameCodeTable& table);
void Bindings_RegisterSetup(CGameCodeTable& table);
void Bindings_RegisterControlsFile(CGameCodeTable& table);
void Bindings_RegisterSchemes(CGameCodeTable& table);
void Bindings_RegisterSampling(CGameCodeTable& table);
void Bindings_RegisterNetworkRecords(CGameCodeTable& table);
void Bindings_RegisterReplayRecords(CGameCodeTable& table);
void Bindings_RegisterTrace(CGameCodeTable& table);
void Bindings_RegisterLegacyKeyNames(CGameCodeTable& table);
void Bindings_RegisterKeyConfigScreen(CGameCodeTable& table);
void Bindings_RegisterJoyConfigScreen(CGameCodeTable& table);
void Bindings_RegisterGamepadPoller(CGameCodeTable& table);
void Bindings_RegisterOptionBoxes(CGameCodeTable& table);
void Bindings_RegisterOptionSliders(CGameCodeTable& table);
void Bindings_RegisterOptionButtons(CGameCodeTable& table);

// Declaring a function above has no effect by itself: without its call here the program still
// builds, but this path leaves its entries out of the table. Nothing is returned or checked
// between the calls.
void Bindings_RegisterCode(CGameCodeTable& table) {
    Bindings_RegisterQueries(table);
    Bindings_RegisterActionChecks(table);
    Bindings_RegisterLanguage(table);
    Bindings_RegisterTerms(table);
    Bindings_RegisterSetup(table);
    Bindings_RegisterControlsFile(table);
    Bindings_RegisterSchemes(table);
    Bindings_RegisterSampling(table);
    Bindings_RegisterNetworkRecords(table);
    Bindings_RegisterReplayRecords(table);
    Bindings_RegisterTrace(table);
    Bindings_RegisterLegacyKeyNames(table);
    Bindings_RegisterKeyConfigScreen(table);
    Bindings_RegisterJoyConfigScreen(table);
    Bindings_RegisterGamepadPoller(table);
    Bindings_RegisterOptionBoxes(table);
    Bindings_RegisterOptionSliders(table);
    Bindings_RegisterOptionButtons(table);
}
