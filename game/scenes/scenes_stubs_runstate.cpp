// Sound, music and HUD scripts the run state calls, standing in until the scenes package
// replaces them: nothing plays or draws, and the stream queries answer as for a numeric handle.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

VMValue* NoSound(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

// Every handle this game holds is numeric, for which the stream library reports nothing.
VMValue* NotAStream(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, -1);
}

}  // namespace

void Scenes_RegisterStubsRunstate(CGameCodeTable& table) {
    table.AddScript("qvs_Script_playSound", NoSound);
    table.AddScript("qvs_Script_playMusic", NoEffect);
    table.AddScript("qvs_Script_stopAllMusic", NoEffect);
    table.AddScript("qvs_Script_startMusic", NoEffect);
    table.AddScript("qvs_Script_scrMusicFade", NoEffect);
    table.AddScript("qvs_Script_scrRedraw", NoEffect);
    table.AddScript("qvs_Script_scrWriteStats", NoEffect);
    table.AddScript("qvs_Script_SS_LoopSound", NoEffect);
    table.AddScript("qvs_Script_SS_GetSoundBytesPerSecond", NotAStream);
    table.AddScript("qvs_Script_SS_GetSoundPosition", NotAStream);
    table.AddScript("qvs_Script_SS_GetSoundLength", NotAStream);
}
