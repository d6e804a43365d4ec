// oPlayer1's End Step (to be written).
#include "game/shared/game_code.h"

namespace {

void PlayerEndStep(CObjectInstance*, CObjectInstance*) {}

}  // namespace

void Player_RegisterEndStep(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPlayer1_Step_2", PlayerEndStep);
}
