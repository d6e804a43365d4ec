// Scripts the start-up calls whose packages have not landed: each hands back its result
// untouched until that package replaces it.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* ResultUntouched(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Startup_RegisterStubs(CGameCodeTable& table) {
    // The chat package.
    table.AddScript("qvs_Script_scrChatInit", ResultUntouched);
}
