// The items folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

// Gathers the folder's registrations behind Items_RegisterCode, which passes one table to each
// function declared here, in the order of the declarations. Because the declarations stand here
// and not in a shared header, a parameter list changed only in the defining file shows up as a
// link error.
void Items_RegisterShopWeapons(CGameCodeTable& table);
void Items_RegisterArrow(CGameCodeTable& table);
void Items_RegisterFlare(CGameCodeTable& table);
void Items_RegisterGoldIdol(CGameCodeTable& table);
void Items_RegisterHeldItems(CGameCodeTable& table);
void Items_RegisterItemHit(CGameCodeTable& table);
void Items_RegisterItemUse(CGameCodeTable& table);
void Items_RegisterItemDrop(CGameCodeTable& table);
void Items_RegisterItemSteal(CGameCodeTable& table);
void Items_RegisterMeleeSwing(CGameCodeTable& table);
void Items_RegisterBowRelease(CGameCodeTable& table);
void Items_RegisterItemSwitch(CGameCodeTable& table);
void Items_RegisterItemDraw(CGameCodeTable& table);
void Items_RegisterTreasure(CGameCodeTable& table);
void Items_RegisterCollectEffects(CGameCodeTable& table);
void Items_RegisterPickups(CGameCodeTable& table);
void Items_RegisterContainers(CGameCodeTable& table);
void Items_RegisterJar(CGameCodeTable& table);
void Items_RegisterParachute(CGameCodeTable& table);
void Items_RegisterCape(CGameCodeTable& table);
void Items_RegisterBomb(CGameCodeTable& table);
void Items_RegisterRopeThrow(CGameCodeTable& table);
void Items_RegisterFireFrogBomb(CGameCodeTable& table);
void Items_RegisterFirearms(CGameCodeTable& table);
void Items_RegisterMeleeSwingObjects(CGameCodeTable& table);
void Items_RegisterMattockStrike(CGameCodeTable& table);
void Items_RegisterBallAndChain(CGameCodeTable& table);
void Items_RegisterDice(CGameCodeTable& table);
void Items_RegisterBasketball(CGameCodeTable& table);

// A new file of item code needs a declaration above and a call here. A registration that is
// defined but not called still compiles and links, and its names do not reach the table by this
// route. The folder's Items_RegisterStubs functions are not called here.
void Items_RegisterCode(CGameCodeTable& table) {
    Items_RegisterShopWeapons(table);
    Items_RegisterArrow(table);
    Items_RegisterFlare(table);
    Items_RegisterGoldIdol(table);
    Items_RegisterHeldItems(table);
    Items_RegisterItemHit(table);
    Items_RegisterItemUse(table);
    Items_RegisterItemDrop(table);
    Items_RegisterItemSteal(table);
    // Adds qvs_Script_scrUseWhip, a name Items_RegisterStubsPlayer binds to a function without
    // effect, so the two compete if one table is given to both.
    Items_RegisterMeleeSwing(table);
    Items_RegisterBowRelease(table);
    Items_RegisterItemSwitch(table);
    Items_RegisterItemDraw(table);
    Items_RegisterTreasure(table);
    Items_RegisterCollectEffects(table);
    Items_RegisterPickups(table);
    Items_RegisterContainers(table);
    Items_RegisterJar(table);
    Items_RegisterParachute(table);
    Items_RegisterCape(table);
    Items_RegisterBomb(table);
    Items_RegisterRopeThrow(table);
    Items_RegisterFireFrogBomb(table);
    Items_RegisterFirearms(table);
    // These are the Step events that scrUseWhip performs on a swing straight after creating it, so
    // both registrations must be done before the first swing.
    Items_RegisterMeleeSwingObjects(table);
    Items_RegisterMattockStrike(table);
    Items_RegisterBallAndChain(table);
    Items_RegisterDice(table);
    Items_RegisterBasketball(table);
}
