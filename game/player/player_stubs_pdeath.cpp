// Player scripts of the player's Step package, standing in until it lands: no combat,
// containers or lights.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Player_RegisterStubsPdeath(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerCombat", NoEffect);
    table.AddScript("qvs_Script_scrPlayerContainers", NoEffect);
    table.AddScript("qvs_Script_scrPlayerLights", NoEffect);
}
