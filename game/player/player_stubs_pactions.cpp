// The shop-buying script of the player's actions package, standing in until it lands:
// nothing is bought.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Player_RegisterStubsPactions(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerBuy", NoEffect);
}
