// Chat scripts the run state and the screen controller call, standing in until the chat
// package replaces them: the log stays empty, no command runs and nothing is queued.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Chat_RegisterStubsRunstate(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrChatInit", NoEffect);
    table.AddScript("qvs_Script_scrChatCmd", NoEffect);
    table.AddScript("qvs_Script_scrChatQauto", NoEffect);
}
