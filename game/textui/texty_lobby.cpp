// The lobby page (dp_texty_lobby): the header button, the commit of the focused field, the
// grid, the error line, the page's sections in their order, the chat and, last, leaving.
#include "game/textui/texty_lobby.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace texty {

bool Button(const SLobby& page, double x, double y, const Value& text, double enabled) {
    return gm::Script(page.self, page.other, res::script::dp_texty_button, {x, y, text, enabled})
        .Truth();
}

void Label(const SLobby& page, double x, double y, const Value& text, double alpha) {
    gm::Script(page.self, page.other, res::script::dp_texty_label, {x, y, text, alpha});
}

double UiRight(const SLobby& page) {
    return np::R(page.self, "ui_right");
}

}  // namespace texty

namespace {

using namespace texty;
using np::F;
using np::R;

constexpr int kReplayField = 0, kChatField = 1;

const char* HeaderText(CObjectInstance* self) {
    if (!F(self, "online")) return "[Back]";
    return Real_CompiledEq(R(self, "mode"), 2) ? "[Stop server]" : "[Leave]";
}

const char* SaveStatus(const Value& name, double saved) {
    if (IsEmpty(name)) return "(file name)";
    switch (Real_ToInt64(saved)) {
        case -1:
            return "File in use by other app.";
        case 0:
            return "Couldn't create the file.";
        case 1:
            return "OK!";
        default:  // a game running, or a name the replays refuse
            return "Can't use that file.";
    }
}

// Enter, or a click anywhere, ends the editing of the focused field; a chat line sent with
// Enter keeps the focus for the next line.
void CommitField(CObjectInstance* self, CObjectInstance* other) {
    if (!Ge(gm::Get(self, "texty_focus"), Value(0.0))) return;
    if (Real_ToInt32(R(self, "ui_active")) <= 0) return;
    bool commit = Real_ToInt32(R(self, "ui_clicked")) > 0 || KeyHeld(self, kKeyEnter);
    if (!commit) return;
    if (Real_CompiledEq(R(self, "texty_focus"), kReplayField)) {
        const double saved =
            gm::Script(self, other, res::script::dp_replay_save, {gm::Get(self, "keyboard_string")})
                .Real();
        gm::Set(self, "texty_replay_lobby_status",
                SaveStatus(gm::Get(self, "keyboard_string"), saved));
    }
    if (Real_CompiledEq(R(self, "texty_focus"), kChatField)) {
        if (KeyHeld(self, kKeyEnter)) {
            gm::Script(self, other, res::script::dp_lobby_say, {gm::Get(self, "keyboard_string")});
            gm::Set(self, "keyboard_string", "");
            commit = false;
        } else {
            gm::Set(self, "texty_chat_message", gm::Get(self, "keyboard_string"));
        }
    }
    if (commit) gm::Set(self, "texty_focus", -1);
}

SLobby Measure(CObjectInstance* self, CObjectInstance* other) {
    SLobby page{self, other, 0, 0, 0, 0, 0, 0};
    page.columnX = R(self, "ui_x") + R(self, "ui_hpad");
    page.lineHeight = (R(self, "ui_bottom") - R(self, "ui_top")) + R(self, "ui_vpad");
    page.spaceWidth = Width(self, " ");
    page.headerY = R(self, "ui_y") + page.lineHeight;
    page.firstRowY = page.headerY + page.lineHeight;
    return page;
}

// A pending error takes the header line's place of the online section; a click dismisses it.
void HeaderLine(SLobby& page) {
    CObjectInstance* self = page.self;
    if (!IsEmpty(gm::Get(self, "ui_error"))) {
        if (Button(page, UiRight(page) + R(self, "ui_hpad"), R(self, "ui_y"),
                   gm::Get(self, "ui_error")))
            gm::Set(self, "ui_error", "");
        return;
    }
    if (!F(self, "online")) return;
    Lobby_AutoDelay(page);
    Lobby_DelayRow(page);
}

VMValue* TextyLobby(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                    VMValue**) {
    const bool leave = gm::Script(self, other, res::script::dp_texty_button,
                                  {gm::Get(self, "ui_x"), gm::Get(self, "ui_y"), HeaderText(self)})
                           .Truth();
    CommitField(self, other);
    SLobby page = Measure(self, other);
    HeaderLine(page);
    Lobby_SlotTable(page);
    Lobby_HostRow(page);
    Lobby_ReplayRow(page);
    if (F(self, "online")) {
        const double lines = R(self, "players") + 1 + R(self, "ui_opt_replay");
        gm::Script(self, other, res::script::dp_texty_lobby_chat,
                   {page.firstRowY + page.lineHeight * lines, page.lineHeight});
    }
    // Leaving comes after the whole page has been drawn and handled with the session as it was.
    if (leave) {
        gm::Set(self, "ui_error", "");
        gm::Set(self, "texty_focus", -1);
        gm::Script(self, other, res::script::dp_reset);
    }
    return result;
}

}  // namespace

void Textui_RegisterLobby(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_lobby", TextyLobby);
}
