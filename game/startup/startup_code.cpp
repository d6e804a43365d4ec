// The start-up folder's code: the script README (it does nothing) and the folder's registration.
#include "game/shared/game_code.h"

namespace {

VMValue* Readme(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Startup_RegisterStubs(CGameCodeTable& table);
void Startup_RegisterStubsCharacter(CGameCodeTable& table);

void Startup_RegisterCode(CGameCodeTable& table) {
    table.AddScript("qvs_Script_README", Readme);
    Startup_RegisterStubs(table);
    Startup_RegisterStubsCharacter(table);
}
