// The lobby chat (dp_texty_lobby_chat): the input line at the bottom of the game area and the
// newest lobby log lines above it, as far up as the page leaves room.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::R;

constexpr int kChatField = 1;

VMValue* TextyLobbyChat(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        VMValue** args) {
    const double top = gm::ArgReal(argc, args, 0), line = gm::ArgReal(argc, args, 1);
    const double x = R(self, "ui_x") + R(self, "ui_hpad"), bottom = R(self, "game_height");
    if (Real_CompiledGt(top + 2 * line, bottom)) return gm::Return(result, 0);
    double y = bottom - line;
    const Value message = gm::Get(self, "texty_chat_message");
    const Value shown = IsEmpty(message) ? Value("Click to chat...") : message;
    // Editing goes on from the unsent message, never from the placeholder.
    if (gm::Script(self, other, res::script::dp_texty_input, {x, y, "> $", shown, kChatField})
            .Truth())
        gm::Set(self, "keyboard_string", gm::Get(self, "texty_chat_message"));
    y -= line;
    for (int k = 0; Real_CompiledGt(y, top) && Real_CompiledLt(k, R(self, "lobby_chat_lines"));
         ++k) {
        gm::Script(self, other, res::script::dp_texty_label,
                   {x, y, np::At(self, "lobby_chat_line", k), 0.7});
        y -= line;
    }
    return gm::Return(result, 1);
}

}  // namespace

void Textui_RegisterLobbyChat(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_lobby_chat", TextyLobbyChat);
}
