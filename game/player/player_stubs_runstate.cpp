// Player scripts the run state calls, standing in until the player's Step package replaces
// them: every player counts as alive, and a restart request never comes.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

// No player has died while nothing can hurt them yet.
VMValue* PlayersAlive(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                      VMValue**) {
    return gm::Return(result, gm::Call(self, other, "instance_number", {res::object::oPlayer}));
}

}  // namespace

void Player_RegisterStubsRunstate(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayersAlive", PlayersAlive);
    table.AddScript("qvs_Script_scrPlayerRestart", NoEffect);
}
