// The chat log (ten lines, newest first, each with its colour and display time) and the
// routing of a finished chat text to the log or to the command parser.
#include <algorithm>

#include "game/chat/chat_context.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using chat::Value;

constexpr int kMaxLines = 10;
constexpr double kShowTime = 150;

VMValue* ChatInit(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    gm::SetGlobal("chatLines", 0);
    gm::SetGlobal("chatQcount", 0);
    gm::SetGlobal("chatDismiss", 0);
    return result;
}

// A colour not above 0 adds nothing: that is how replies stay off other machines.
VMValue* ChatAdd(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                 VMValue** args) {
    const Value colour = gm::Arg(argc, args, 1);
    if (!chat::Above(colour.Real(), 0)) return gm::Return(result, 0);
    const int lines = Real_ToInt32(std::min(gm::GlobalReal("chatLines") + 1, double(kMaxLines)));
    gm::SetGlobal("chatLines", lines);
    for (int i = lines - 1; i >= 1; --i)
        for (const char* name : {"chatText", "chatColor", "chatTime"})
            gm::SetGlobal(name, gm::Global(name, i - 1), i);
    // A stored "#" would start a new row when drawn.
    const Value text =
        gm::Call(self, other, "string_replace_all", {gm::Arg(argc, args, 0), "#", "\\#"});
    gm::SetGlobal("chatText", text, 0);
    gm::SetGlobal("chatColor", colour, 0);
    gm::SetGlobal("chatTime", kShowTime, 0);
    return gm::Return(result, 0);
}

VMValue* ChatSend(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                  VMValue** args) {
    const Value text = gm::Arg(argc, args, 0);
    const Value player = gm::Arg(argc, args, 1);
    if (gm::Call(self, other, "string_char_at", {text, 1}).Is("/")) {
        gm::Script(self, other, res::script::scrChatCmd,
                   {chat::Copy(text, 2, chat::Length(text) - 1), player});
    } else {
        chat::Add(self, other, text, gm::GlobalReal("dp_color", player.Int()));
    }
    return result;
}

// The hook for key handling while typing; it has nothing to do.
VMValue* ChatKeys(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

}  // namespace

void Chat_RegisterLog(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrChatInit", ChatInit);
    table.AddScript("qvs_Script_scrChatAdd", ChatAdd);
    table.AddScript("qvs_Script_scrChatSend", ChatSend);
    table.AddScript("qvs_Script_scrChatKeys", ChatKeys);
}
