// The high-score update the player calls, standing until the records are built: nothing is
// recorded.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* NoRecord(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0);
}

}  // namespace

void Scenes_RegisterStubsPlayer(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrUpdateHighscores", NoRecord);
}
