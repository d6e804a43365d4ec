// The replay scripts the controller calls, standing in until the replay package replaces
// them: nothing is recorded or played back.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* ReplayDefaults(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    gm::Set(self, "replay_in", 0);
    gm::Set(self, "replay_out", 0);
    gm::Set(self, "replay_save_default", "");
    return result;
}

VMValue* Nothing(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Netplay_RegisterStubsNetplay(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_replay_oncreate", ReplayDefaults);
    table.AddScript("qvs_Script_dp_replay_onsetup", Nothing);
    table.AddScript("qvs_Script_dp_replay_onstart", Nothing);
    table.AddScript("qvs_Script_dp_replay_onframe", Nothing);
    table.AddScript("qvs_Script_dp_replay_save", Nothing);
}
