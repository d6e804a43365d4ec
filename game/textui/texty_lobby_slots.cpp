// The lobby's slot table: the name column, the second column's header, and per slot row the
// release or occupy button, then the local player's scheme buttons or the remote one's latency.
#include <algorithm>

#include "game/resource_index.h"
#include "game/textui/texty_lobby.h"

namespace texty {

namespace {

using np::AtR;
using np::Flag;
using np::R;

bool Active(CObjectInstance* self, int slot) {
    return Flag(AtR(self, "p_active", slot));
}
bool Local(CObjectInstance* self, int slot) {
    return Flag(AtR(self, "p_local", slot));
}

int LocalCount(CObjectInstance* self) {
    int held = 0;
    for (int slot = 0; Real_CompiledLt(slot, R(self, "players")); ++slot)
        held += Active(self, slot) && Local(self, slot);
    return held;
}

// The widest name decides where the second column starts.
void NameColumn(SLobby& page) {
    CObjectInstance* self = page.self;
    Label(page, page.columnX, page.headerY, "\\#", 0.5);
    double right = UiRight(page);
    for (int slot = 0; Real_CompiledLt(slot, R(self, "players")); ++slot) {
        Label(page, page.columnX, page.firstRowY + page.lineHeight * slot,
              np::At(self, "texty_player_name", slot), Active(self, slot) ? 0.7 : 0.3);
        right = std::max(right, UiRight(page));
    }
    page.columnX = right + R(self, "ui_hpad");
    Label(page, page.columnX, page.headerY,
          np::F(self, "online") ? "Delay / Control scheme" : "Control scheme", 0.5);
}

// "[x]" where this machine may free the slot, "[+]" on an empty one while this machine holds
// fewer than its share; another machine's slot seen by a client has no button.
void FirstCell(const SLobby& page, int slot) {
    CObjectInstance* self = page.self;
    CObjectInstance* other = page.other;
    const bool host = Real_CompiledEq(R(self, "mode"), 2);
    if (Active(self, slot) && (host || Local(self, slot))) {
        if (Button(page, page.columnX, page.rowY, "[x]"))
            gm::Script(self, other, res::script::dp_slot_release, {slot});
    } else if (Active(self, slot)) {
        gm::Set(self, "ui_right", page.columnX - page.spaceWidth);
    } else if (Real_CompiledLt(LocalCount(self), R(self, "maxlocal"))) {
        if (Button(page, page.columnX, page.rowY, "[+]")) {
            const Value scheme = gm::Script(self, other, res::script::dp_scheme_next, {0});
            gm::Script(self, other, res::script::dp_slot_occupy, {slot, scheme});
        }
    }
}

Value Latency(CObjectInstance* self, CObjectInstance* other, double htt) {
    const auto seconds = [&](const char* suffix) {
        return Concat(gm::Call(self, other, "string", {double(Real_ToInt64(htt) / 1000)}), suffix);
    };
    if (Real_CompiledLt(htt, 5000))
        return Concat(gm::Call(self, other, "string", {gm::Call(self, other, "round", {htt})}),
                      "ms");
    if (Real_CompiledLt(htt, 15000)) return seconds("s?");
    if (Real_CompiledLt(htt, 30000)) return seconds("s?!");
    return "Timed out?";
}

// Read after the first cell, so a slot the host just freed or took shows so in this frame.
void StatusCells(const SLobby& page, int slot) {
    CObjectInstance* self = page.self;
    CObjectInstance* other = page.other;
    if (!Active(self, slot)) return;
    if (!Local(self, slot)) {
        Label(page, UiRight(page) + page.spaceWidth, page.rowY,
              Latency(self, other, AtR(self, "p_htt", slot)), 0.7);
        return;
    }
    for (int scheme = 0; Real_CompiledLt(scheme, R(self, "schemes")); ++scheme) {
        const Value used = np::At(self, "p_scheme", slot);
        const double enabled = used.IsReal() && Real_CompiledEq(used.Real(), scheme) ? 1 : 0.25;
        const Value text = Concat(Concat("[", np::At(self, "scheme_name", scheme)), "]");
        if (Button(page, UiRight(page) + page.spaceWidth, page.rowY, text, enabled))
            gm::Script(self, other, res::script::dp_slot_occupy, {slot, scheme});
    }
    const double configurable =
        gm::Call(self, other, "lerp", {0, 0.25, gm::Get(self, "ui_active")}).Real();
    if (Button(page, UiRight(page) + page.spaceWidth, page.rowY, "[...]", configurable))
        gm::Script(self, other, res::script::dp_texty_override, {-2});
}

}  // namespace

void Lobby_SlotTable(SLobby& page) {
    NameColumn(page);
    for (int slot = 0; Real_CompiledLt(slot, R(page.self, "players")); ++slot) {
        page.rowY = page.firstRowY + page.lineHeight * slot;
        FirstCell(page, slot);
        StatusCells(page, slot);
    }
}

}  // namespace texty
