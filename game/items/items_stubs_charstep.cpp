// Item scripts the character step calls, standing in until the items package lands: dropping
// the carried item does nothing.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* KeepItem(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Items_RegisterStubsCharstep(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrDropItem", KeepItem);
}
