// Pages and a device picture of the text interface that later packages build: until they land
// the replay pages draw nothing, and the gamepad picture answers its set-up pass with 1, its
// name query (group -1) with "Gamepad" and 0, and draws nothing.
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

VMValue* DrawsNothing(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

VMValue* Gamepad(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                 VMValue** args) {
    if (np::F(self, "texty_layout_init")) return gm::Return(result, 1);
    if (!Real_CompiledEq(gm::ArgReal(argc, args, 2), -1)) return gm::Return(result, 1);
    gm::Set(self, "texty_layout_name", "Gamepad");
    return gm::Return(result, 0);
}

}  // namespace

void Textui_RegisterStubs(CGameCodeTable& table) {
    for (const char* page : {"qvs_Script_dp_texty_replay", "qvs_Script_dp_texty_replay_overlay"})
        table.AddScript(page, DrawsNothing);
    table.AddScript("qvs_Script_dp_texty_layout_gamepad", Gamepad);
}
