// oPlayer1's Animation End (to be written).
#include "game/shared/game_code.h"

namespace {

void PlayerAnimationEnd(CObjectInstance*, CObjectInstance*) {}

}  // namespace

void Player_RegisterAnimationEnd(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPlayer1_Other_7", PlayerAnimationEnd);
}
