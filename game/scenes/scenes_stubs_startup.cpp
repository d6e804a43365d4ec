// Scenes scripts the start-up calls, until the scenes package builds them: the bitmap-font
// text system's set-up, the statistics read and the high-score reset do nothing yet.
#include "game/shared/game_code.h"

namespace {

VMValue* ResultUntouched(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Scenes_RegisterStubsStartup(CGameCodeTable& table) {
    table.AddScript("qvs_Script_ftx_init", ResultUntouched);
    table.AddScript("qvs_Script_scrReadStats", ResultUntouched);
    table.AddScript("qvs_Script_scrResetHighscores", ResultUntouched);
}
