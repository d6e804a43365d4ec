// Item scripts the player's Step and actions call, standing in until the items package lands:
// nothing is fired, switched, stolen or used.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Items_RegisterStubsPlayer(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrFireBow", NoEffect);
    table.AddScript("qvs_Script_scrPlayerSwitchItem", NoEffect);
    table.AddScript("qvs_Script_scrStealItem", NoEffect);
    table.AddScript("qvs_Script_scrUseItem", NoEffect);
    table.AddScript("qvs_Script_scrUseWhip", NoEffect);
}
