// Music scripts the option sliders call, standing until the sound-scripts package replaces
// them: no music starts or stops.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoMusic(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

}  // namespace

void Scenes_RegisterStubsBindings2(CGameCodeTable& table) {
    table.AddScript("qvs_Script_playMusic", NoMusic);
    table.AddScript("qvs_Script_stopAllMusic", NoMusic);
}
