// The held item's drawing the ending figures call, standing in until the items are built:
// nothing is drawn.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Scenes_RegisterStubsItems(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrDrawItem", NoEffect);
}
