// The screen overlay the run state calls, standing in until it is built: nothing is drawn.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Scenes_RegisterStubsRunstate(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrRedraw", NoEffect);
}
