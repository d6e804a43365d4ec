// The text interface entries the netplay controller calls, standing in until the text
// interface package replaces them: the interface pass draws nothing (its first pass gives the
// client's address and port and the interface's own settings their defaults), and the forced
// page is only recorded.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* Texty(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (Value_TruthCompiled(gm::GetReal(self, "ui_loaded"))) return result;
    gm::Set(self, "c_mip", "127.0.0.1");
    gm::Set(self, "c_mport", gm::Get(self, "defport"));
    gm::Set(self, "texty_mainmenu", -1);
    gm::Set(self, "texty_menu_items", 0);
    gm::Set(self, "texty_layout_circle_script", -1);
    gm::Set(self, "texty_override", -1);
    return result;
}

VMValue* TextyOverride(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                       VMValue** args) {
    const gm::Value page = gm::Arg(argc, args, 0);
    gm::Set(self, "texty_override", page);
    if (Value_TruthCompiled(gm::GetReal(self, "ingame")))
        gm::Set(self, "ui_active", Real_CompiledEq(page.Real(), -1) ? 0 : 1);
    return result;
}

}  // namespace

void Textui_RegisterStubsNetplay(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty", Texty);
    table.AddScript("qvs_Script_dp_texty_override", TextyOverride);
}
