// The positioned sound script, standing in until the sound scripts package replaces it:
// nothing plays and no sound instance is answered (0).
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* PlaySoundAt(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

}  // namespace

void Scenes_RegisterStubsShared(CGameCodeTable& table) {
    table.AddScript("qvs_Script_playSoundAt", PlaySoundAt);
}
