// Level generator scripts the terrain and the room templates call, standing in until the level
// generator package replaces them: no item is generated and no shop is stocked.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Levelgen_RegisterStubsWorld(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrGenerateItem", NoEffect);
    table.AddScript("qvs_Script_scrShopItemsGen", NoEffect);
}
