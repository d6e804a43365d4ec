// Start-up scripts not built yet: each hands back its result untouched, which is also what
// the built ones do, so callers see no difference until their package replaces them.
#include "game/shared/game_code.h"

namespace {

VMValue* ResultUntouched(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Startup_RegisterStubs(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrSetVersion", ResultUntouched);
    table.AddScript("qvs_Script_dp_setup", ResultUntouched);
    table.AddScript("qvs_Script_dp_defcon", ResultUntouched);
    table.AddScript("qvs_Script_dp_start", ResultUntouched);
    table.AddScript("qvs_Script_dp_override", ResultUntouched);
    table.AddScript("qvs_Script_dp_main_menu", ResultUntouched);
    table.AddScript("qvs_Script_dp_texty_layout_circle_hook", ResultUntouched);
}
