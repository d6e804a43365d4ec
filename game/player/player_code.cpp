// The player folder's registration: one call per file of the folder's functions.
#include "game/shared/game_code.h"

void Player_RegisterLookups(CGameCodeTable& table);
void Player_RegisterCounters(CGameCodeTable& table);
void Player_RegisterStyles(CGameCodeTable& table);
void Player_RegisterObject(CGameCodeTable& table);
void Player_RegisterSpawning(CGameCodeTable& table);
void Player_RegisterDamage(CGameCodeTable& table);
void Player_RegisterAlarms(CGameCodeTable& table);
void Player_RegisterStep(CGameCodeTable& table);
void Player_RegisterEndStep(CGameCodeTable& table);
void Player_RegisterCollisions(CGameCodeTable& table);
void Player_RegisterAnimationEnd(CGameCodeTable& table);
void Player_RegisterRoomEndAndDraw(CGameCodeTable& table);
void Player_RegisterStubsPdeath(CGameCodeTable& table);
void Player_RegisterStubsPexits(CGameCodeTable& table);
void Player_RegisterBuy(CGameCodeTable& table);
void Player_RegisterStubsCharstep(CGameCodeTable& table);

void Player_RegisterCode(CGameCodeTable& table) {
    Player_RegisterLookups(table);
    Player_RegisterCounters(table);
    Player_RegisterStyles(table);
    Player_RegisterObject(table);
    Player_RegisterSpawning(table);
    Player_RegisterDamage(table);
    Player_RegisterAlarms(table);
    Player_RegisterStep(table);
    Player_RegisterEndStep(table);
    Player_RegisterCollisions(table);
    Player_RegisterAnimationEnd(table);
    Player_RegisterRoomEndAndDraw(table);
    Player_RegisterStubsPdeath(table);
    Player_RegisterStubsPexits(table);
    Player_RegisterBuy(table);
    Player_RegisterStubsCharstep(table);
}
