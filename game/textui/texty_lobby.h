// The lobby page's sections and the layout values they hand on within one frame.
#pragma once

#include "game/textui/textui.h"

namespace texty {

// Locals of one frame of the lobby page: the grid measured from the header button.
struct SLobby {
    CObjectInstance* self;
    CObjectInstance* other;
    double columnX;     // left edge of the current column
    double lineHeight;  // the header button's height and the vertical gap
    double spaceWidth;  // the gap between the cells of a row
    double headerY;     // the slot table's header line
    double firstRowY;   // slot row 0
    double rowY;        // the line being drawn
};

// Host only: the delay follows the worst average latency of the other machines' players.
void Lobby_AutoDelay(SLobby& page);
// "Delay limit: " on the header line, with the host's arrows and the warning.
void Lobby_DelayRow(SLobby& page);
// The slot table: names, first cells and each row's scheme buttons or latency.
void Lobby_SlotTable(SLobby& page);
// Below the table: the host's slot and start buttons, then the replay-saving row.
void Lobby_HostRow(SLobby& page);
void Lobby_ReplayRow(SLobby& page);

// Widgets as the sections call them.
bool Button(const SLobby& page, double x, double y, const Value& text, double enabled = 1);
void Label(const SLobby& page, double x, double y, const Value& text, double alpha);
// The session's value of the toolkit variable, as a real.
double UiRight(const SLobby& page);

}  // namespace texty
