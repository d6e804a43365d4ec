// The sound script the player's damage calls, standing until the sound-scripts package
// replaces it: nothing plays.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoSound(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

}  // namespace

void Scenes_RegisterStubsPlayer(CGameCodeTable& table) {
    table.AddScript("qvs_Script_playSoundLife", NoSound);
}
