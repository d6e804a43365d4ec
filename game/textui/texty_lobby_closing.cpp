// The lobby's rows below the slot table: the host's "[Remove slot]", "[Add slot]" and
// "[Start]", and the replay-saving row with its toggle, file-name field and status.
#include "game/resource_index.h"
#include "game/textui/texty_lobby.h"

namespace texty {

namespace {

using np::F;
using np::R;

constexpr int kReplayField = 0;

// Start needs every slot taken, unless the host may start with empty ones.
bool Startable(CObjectInstance* self) {
    if (Real_ToInt64(R(self, "ui_opt_empty")) > 0) return true;
    int taken = 0;
    while (Real_CompiledLt(taken, R(self, "players")) && np::Flag(np::AtR(self, "p_active", taken)))
        ++taken;
    return Real_CompiledGe(taken, R(self, "players"));
}

}  // namespace

void Lobby_HostRow(SLobby& page) {
    CObjectInstance* self = page.self;
    CObjectInstance* other = page.other;
    if (!Real_CompiledEq(R(self, "mode"), 2)) return;
    page.rowY = page.firstRowY + page.lineHeight * R(self, "players");
    // A count clicked here holds at once for the buttons after it.
    if (Button(page, R(self, "ui_x"), page.rowY, "[Remove slot]",
               Real_CompiledGt(R(self, "players"), R(self, "minplayers"))))
        gm::Script(self, other, res::script::dp_slots, {R(self, "players") - 1});
    const double most = R(self, "maxplayers");
    if (Button(page, UiRight(page) + page.spaceWidth, page.rowY, "[Add slot]",
               Real_CompiledEq(most, 0) || Real_CompiledLt(R(self, "players"), most)))
        gm::Script(self, other, res::script::dp_slots, {R(self, "players") + 1});
    if (Button(page, UiRight(page) + page.spaceWidth, page.rowY, "[Start]", Startable(self)))
        gm::Script(self, other, res::script::dp_hoststart);
}

void Lobby_ReplayRow(SLobby& page) {
    CObjectInstance* self = page.self;
    CObjectInstance* other = page.other;
    if (!F(self, "ui_opt_replay")) return;
    page.rowY = page.firstRowY + page.lineHeight * (R(self, "players") + 1);
    Label(page, R(self, "ui_x"), page.rowY, "Save replay:", 0.5);
    // Replay output switched on opens the row by itself.
    const bool saving = Real_ToInt64(R(self, "replay_out")) > 0;
    if (saving && !F(self, "texty_replay_open")) gm::Set(self, "texty_replay_open", 1);
    const bool open = F(self, "texty_replay_open");
    if (Button(page, UiRight(page) + page.spaceWidth, page.rowY, open ? "[x]" : "[+]")) {
        if (open) {
            gm::Script(self, other, res::script::dp_replay_save, {""});
            gm::Set(self, "texty_replay_lobby_status", "");
        } else {
            gm::Set(self, "texty_replay_lobby_status", "(file name)");
        }
        gm::Set(self, "texty_replay_open", !open);
    }
    if (!F(self, "texty_replay_open")) return;
    const Value name = F(self, "replay_out") ? gm::Get(self, "replay_out_name") : Value("");
    if (gm::Script(self, other, res::script::dp_texty_input,
                   {UiRight(page) + page.spaceWidth, page.rowY, "\"$\"", name, kReplayField})
            .Truth())
        gm::Set(self, "texty_replay_lobby_status", "");
    Label(page, UiRight(page) + page.spaceWidth, page.rowY,
          gm::Get(self, "texty_replay_lobby_status"), 0.5);
}

}  // namespace texty
