// Player scripts the run state calls, standing in until the player package replaces them:
// every player counts as alive, a restart request never comes, ropes read 0, no key is named.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

VMValue* Zero(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

// No player has died while nothing can hurt them yet.
VMValue* PlayersAlive(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                      VMValue**) {
    return gm::Return(result, gm::Call(self, other, "instance_number", {res::object::oPlayer}));
}

VMValue* UnknownKey(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, "?");
}

}  // namespace

void Player_RegisterStubsRunstate(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayersAlive", PlayersAlive);
    table.AddScript("qvs_Script_scrPlayerRestart", NoEffect);
    table.AddScript("qvs_Script_scrPlayerRopes", Zero);
    table.AddScript("qvs_Script_scrPlayerChains", NoEffect);
    table.AddScript("qvs_Script_scrLoadStyle", NoEffect);
    table.AddScript("qvs_Script_findKey", UnknownKey);
}
