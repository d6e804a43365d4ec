// Scripts the start-up calls whose packages have not landed: each hands back its result
// untouched, or answers as nothing happened, until that package replaces it.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* ResultUntouched(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}
// A text-interface button that was not clicked, a menu that ran no entry.
VMValue* Nothing(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, gm::Value(0));
}

}  // namespace

void Startup_RegisterStubs(CGameCodeTable& table) {
    // The chat package.
    table.AddScript("qvs_Script_scrChatInit", ResultUntouched);
    // The text interface package: these draw nothing.
    table.AddScript("qvs_Script_dp_texty_label", ResultUntouched);
    table.AddScript("qvs_Script_dp_texty_button", Nothing);
    table.AddScript("qvs_Script_dp_texty_defmenu", Nothing);
}
