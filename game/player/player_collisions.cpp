// oPlayer1's collisions with blood, thrown items and whips (to be written).
#include "game/shared/game_code.h"

namespace {

void Nothing(CObjectInstance*, CObjectInstance*) {}

}  // namespace

void Player_RegisterCollisions(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPlayer1_Collision_199", Nothing);  // oBlood
    table.AddEvent("qvs_Object_oPlayer1_Collision_17", Nothing);   // oItem
    table.AddEvent("qvs_Object_oPlayer1_Collision_62", Nothing);   // oWhip
}
