// The characters folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Hands one code table to the registration function of each part of the folder, so that a single
// call enters them all. The functions are declared here and not through a header, so a signature
// that differs from its definition shows up only when linking.
void Characters_RegisterHighscoreRoom(CGameCodeTable& table);
void Characters_RegisterHighscoreButton(CGameCodeTable& table);
void Characters_RegisterSunRoom(CGameCodeTable& table);
void Characters_RegisterMoonRoom(CGameCodeTable& table);
void Characters_RegisterStarsRoom(CGameCodeTable& table);
void Characters_RegisterMoonTargets(CGameCodeTable& table);
void Characters_RegisterDamsel(CGameCodeTable& table);
void Characters_RegisterDamselStep(CGameCodeTable& table);
void Characters_RegisterShopkeeper(CGameCodeTable& table);
void Characters_RegisterShopkeeperDraw(CGameCodeTable& table);
void Characters_RegisterShopkeeperContact(CGameCodeTable& table);
void Characters_RegisterTunnelMan(CGameCodeTable& table);
void Characters_RegisterYellHelp(CGameCodeTable& table);
void Characters_RegisterDamselKiss(CGameCodeTable& table);

// A new part needs both a declaration above and a call here. A declaration without its call still
// builds, but this function then leaves that part's events and scripts out of the table.
void Characters_RegisterCode(CGameCodeTable& table) {
    Characters_RegisterHighscoreRoom(table);
    Characters_RegisterHighscoreButton(table);
    Characters_RegisterSunRoom(table);
    Characters_RegisterMoonRoom(table);
    Characters_RegisterStarsRoom(table);
    Characters_RegisterMoonTargets(table);
    Characters_RegisterDamsel(table);
    Characters_RegisterDamselStep(table);
    Characters_RegisterShopkeeper(table);
    Characters_RegisterShopkeeperDraw(table);
    Characters_RegisterShopkeeperContact(table);
    Characters_RegisterTunnelMan(table);
    Characters_RegisterYellHelp(table);
    Characters_RegisterDamselKiss(table);
}
