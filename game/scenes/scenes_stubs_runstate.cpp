// The screen overlay and the statistics write the run state calls, standing in until they are
// built: nothing is drawn or written.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Scenes_RegisterStubsRunstate(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrRedraw", NoEffect);
    table.AddScript("qvs_Script_scrWriteStats", NoEffect);
}
