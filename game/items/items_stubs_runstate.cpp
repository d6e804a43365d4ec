// Item scripts the run state calls, standing in until the items package replaces them: no
// item is put into a player's hands.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Items_RegisterStubsRunstate(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrHoldItem", NoEffect);
}
