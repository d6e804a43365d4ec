// trace, until the shared scripts package builds it: writes nothing yet.
#include "game/shared/game_code.h"

namespace {

VMValue* ResultUntouched(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Shared_RegisterStubsStartup(CGameCodeTable& table) {
    table.AddScript("qvs_Script_trace", ResultUntouched);
}
