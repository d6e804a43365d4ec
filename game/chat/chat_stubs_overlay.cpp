// The chat's drawing, which the over-UI layer calls each frame, standing in until the chat
// package replaces it: no chat line and no player list is drawn.
#include "game/shared/game_code.h"

namespace {

VMValue* DrawsNothing(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Chat_RegisterStubsOverlay(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrChatDraw", DrawsNothing);
}
