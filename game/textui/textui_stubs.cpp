// Pages of the text interface that later packages build: until they land the replay pages draw
// nothing.
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

VMValue* DrawsNothing(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Textui_RegisterStubs(CGameCodeTable& table) {
    for (const char* page : {"qvs_Script_dp_texty_replay", "qvs_Script_dp_texty_replay_overlay"})
        table.AddScript(page, DrawsNothing);
}
