// Sound scripts the character and world step call, standing until the sound-scripts package
// replaces them: nothing plays, and no sound counts as playing.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoSound(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

}  // namespace

void Scenes_RegisterStubsCharacter(CGameCodeTable& table) {
    table.AddScript("qvs_Script_playSoundAt", NoSound);
    table.AddScript("qvs_Script_SS_IsSoundPlaying", NoSound);
}
