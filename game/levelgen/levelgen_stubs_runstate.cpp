// Level generator scripts the run state calls, standing in until the level generator package
// replaces them: no level is generated and the walls keep their look.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Levelgen_RegisterStubsRunstate(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrInitLevel", NoEffect);
    table.AddScript("qvs_Script_scrSetupWalls", NoEffect);
}
