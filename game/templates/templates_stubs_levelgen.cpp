// The seven area generators the level generator calls, standing in until the room template
// package replaces them: a cell's room stays empty.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Templates_RegisterStubsLevelgen(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrRoomGen", NoEffect);
    table.AddScript("qvs_Script_scrRoomGen2", NoEffect);
    table.AddScript("qvs_Script_scrRoomGenMarket", NoEffect);
    table.AddScript("qvs_Script_scrRoomGen3", NoEffect);
    table.AddScript("qvs_Script_scrRoomGenYeti", NoEffect);
    table.AddScript("qvs_Script_scrRoomGen4", NoEffect);
    table.AddScript("qvs_Script_scrRoomGen5", NoEffect);
}
