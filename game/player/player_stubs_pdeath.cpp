// Player scripts of the player's Step package, standing in until it lands: no combat,
// containers or lights, every player counts as alive and the level never ends by itself.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

VMValue* PlayersAlive(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                      VMValue**) {
    return gm::Return(result, gm::Call(self, other, "instance_number", {res::object::oPlayer}));
}

}  // namespace

void Player_RegisterStubsPdeath(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayersAlive", PlayersAlive);
    table.AddScript("qvs_Script_scrPlayerCombat", NoEffect);
    table.AddScript("qvs_Script_scrPlayerContainers", NoEffect);
    table.AddScript("qvs_Script_scrPlayerLights", NoEffect);
    table.AddScript("qvs_Script_scrPlayerExitCheck", NoEffect);
}
