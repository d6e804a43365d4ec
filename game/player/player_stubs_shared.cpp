// Player scripts the shared scripts call, standing in until the player package replaces them:
// no player is found, counts read 0, healing and the ghost do nothing.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoPlayer(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Player_RegisterStubsShared(CGameCodeTable& table) {
    table.AddScript("qvs_Script_findPlayer", NoPlayer);
    table.AddScript("qvs_Script_scrPlayerBombs", NoPlayer);
    table.AddScript("qvs_Script_scrPlayerLife", NoPlayer);
    table.AddScript("qvs_Script_scrPlayerHeal", NoEffect);
    table.AddScript("qvs_Script_scrSpawnGhost", NoEffect);
}
