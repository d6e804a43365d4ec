// Pages and device pictures of the text interface that later packages build: until they land
// the replay pages draw nothing, and each picture answers its set-up pass
// with 1 and a name query (group -1) with its device's name and 0.
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

VMValue* DrawsNothing(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

VMValue* Picture(CObjectInstance* self, VMValue* result, int argc, VMValue** args,
                 const char* device) {
    if (np::F(self, "texty_layout_init")) return gm::Return(result, 1);
    if (!Real_CompiledEq(gm::ArgReal(argc, args, 2), -1)) return gm::Return(result, 1);
    gm::Set(self, "texty_layout_name", device);
    return gm::Return(result, 0);
}

VMValue* Keyboard(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    return Picture(self, result, argc, args, "Keyboard");
}
VMValue* Gamepad(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                 VMValue** args) {
    return Picture(self, result, argc, args, "Gamepad");
}
VMValue* Mouse(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    return Picture(self, result, argc, args, "Mouse");
}

}  // namespace

void Textui_RegisterStubs(CGameCodeTable& table) {
    for (const char* page : {"qvs_Script_dp_texty_replay", "qvs_Script_dp_texty_replay_overlay"})
        table.AddScript(page, DrawsNothing);
    table.AddScript("qvs_Script_dp_texty_layout_keyboard", Keyboard);
    table.AddScript("qvs_Script_dp_texty_layout_gamepad", Gamepad);
    table.AddScript("qvs_Script_dp_texty_layout_mouse", Mouse);
}
