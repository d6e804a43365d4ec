// The sound and high-score scripts the player calls, standing until the scenes package
// replaces them: nothing plays, stops or is recorded.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoSound(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

}  // namespace

void Scenes_RegisterStubsPlayer(CGameCodeTable& table) {
    table.AddScript("qvs_Script_playSoundLife", NoSound);
    table.AddScript("qvs_Script_SS_StopSound", NoSound);
    table.AddScript("qvs_Script_scrUpdateHighscores", NoSound);
}
