// Player scripts of the exits, doors and game-over package, standing in until it lands: no
// door or exit is taken, no restart is asked for, nothing is captured.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Player_RegisterStubsPexits(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerRestart", NoEffect);
    table.AddScript("qvs_Script_scrPlayerDoors", NoEffect);
    table.AddScript("qvs_Script_scrPlayerExitLevel", NoEffect);
    table.AddScript("qvs_Script_scrPlayerJack", NoEffect);
    table.AddScript("qvs_Script_scrPlayerDeathCam", NoEffect);
}
