// The bitmap-font text system's set-up the start-up calls, until it is built: nothing yet.
#include "game/shared/game_code.h"

namespace {

VMValue* ResultUntouched(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Scenes_RegisterStubsStartup(CGameCodeTable& table) {
    table.AddScript("qvs_Script_ftx_init", ResultUntouched);
}
