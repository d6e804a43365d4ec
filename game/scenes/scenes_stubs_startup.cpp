// Scenes scripts the start-up calls, until they are built: the bitmap-font text system's
// set-up and the statistics read do nothing yet.
#include "game/shared/game_code.h"

namespace {

VMValue* ResultUntouched(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Scenes_RegisterStubsStartup(CGameCodeTable& table) {
    table.AddScript("qvs_Script_ftx_init", ResultUntouched);
    table.AddScript("qvs_Script_scrReadStats", ResultUntouched);
}
