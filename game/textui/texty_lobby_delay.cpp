// The lobby's input delay: the host's automatic delay from the other machines' latency
// histories, and the header line's delay row.
#include <algorithm>
#include <cmath>

#include "game/resource_index.h"
#include "game/textui/texty_lobby.h"

namespace texty {

namespace {

using np::AtR;
using np::F;
using np::R;

constexpr double kLostSample = 5000;  // what p_htt holds for a player silent that long

// The test against players comes first because the caller walks up to maxplayers. Local slots are
// left out, so only active players on other machines count.
bool Measured(CObjectInstance* self, int slot) {
    return Real_CompiledLt(slot, R(self, "players")) && np::Flag(AtR(self, "p_active", slot)) &&
           !np::Flag(AtR(self, "p_local", slot));
}

// The slot's newest sample goes in front of its history; answers the average of the samples
// under 5000 ms, or -1 when there is none.
double SampleAndAverage(CObjectInstance* self, int slot) {
    // The count grows by one per call until it reaches texty_autodelay_frames; from then on the
    // oldest sample drops off the end.
    const double count =
        std::min(AtR(self, "texty_autodelay_rtts", slot) + 1, R(self, "texty_autodelay_frames"));
    np::Put(self, "texty_autodelay_rtts", count, slot);
    const int held = Real_ToInt32(count);
    // Shifting runs from the far end down, so each cell is copied before it is overwritten; the
    // other direction would smear column 0 over the whole history.
    for (int column = held - 1; column > 0; --column)
        np::Put2(self, "texty_autodelay_rtt",
                 np::Cell(self, "texty_autodelay_rtt", slot, column - 1), slot, column);
    np::Put2(self, "texty_autodelay_rtt", np::At(self, "p_htt", slot), slot, 0);
    double total = 0, counted = count;
    // A lost sample leaves both the sum and the divisor: 40, 60 and 5000 give 100 / 2 = 50.
    for (int column = held - 1; column >= 0; --column) {
        const double sample = np::CellR(self, "texty_autodelay_rtt", slot, column);
        if (Real_CompiledLt(sample, kLostSample))
            total += sample;
        else
            counted -= 1;
    }
    return Real_CompiledGt(counted, 0) ? total / counted : -1;
}

}  // namespace

void Lobby_AutoDelay(SLobby& page) {
    CObjectInstance* self = page.self;
    if (!Real_CompiledEq(R(self, "mode"), 2) || Real_ToInt64(R(self, "texty_autodelay")) <= 0)
        return;
    double worst = -1;
    // Runs to maxplayers, not players, so slots cut off by a smaller table have their history
    // cleared too.
    for (int slot = 0; Real_CompiledLt(slot, R(self, "maxplayers")); ++slot) {
        if (!Measured(self, slot)) {
            // A zero count restarts the history, so the next player in this slot does not inherit
            // old samples.
            np::Put(self, "texty_autodelay_rtts", 0, slot);
            continue;
        }
        worst = std::max(worst, SampleAndAverage(self, slot));
    }
    // With nobody measured worst stays -1 and the delay is left alone. Milliseconds become whole
    // frames, rounded up: 40 ms at 60 frames per second is 2.4, so 3.
    if (Real_CompiledGe(worst, 0))
        gm::Script(self, page.other, res::script::dp_delay_set,
                   {std::ceil(worst / 1000 * R(self, "framerate"))});
}

void Lobby_DelayRow(SLobby& page) {
    CObjectInstance* self = page.self;
    CObjectInstance* other = page.other;
    // This is the highest newest sample of the active slots, not the average that sets the
    // automatic delay.
    double worst = 0;
    for (int slot = 0; Real_CompiledLt(slot, R(self, "players")); ++slot)
        if (np::Flag(AtR(self, "p_active", slot)))
            worst = std::max(worst, AtR(self, "p_htt", slot));
    // Taken before the arrows are handled, so a click on one shows in the figure from the next
    // frame.
    const double delayMs = 1000 / R(self, "framerate") * R(self, "delay");
    const double y = R(self, "ui_y");
    Label(page, UiRight(page) + R(self, "ui_hpad"), y, "Delay limit: ", 0.5);
    const bool host = Real_CompiledEq(R(self, "mode"), 2);
    // A hand-set delay ends the automatic one for good.
    const auto step = [&](const char* text, bool enabled, double by) {
        if (!Button(page, UiRight(page), y, text, enabled)) return;
        gm::Set(self, "texty_autodelay", 0);
        gm::Script(self, other, res::script::dp_delay_set, {R(self, "delay") + by});
    };
    // The arrows are enabled only for steps that keep the delay between one frame and framerate
    // frames, which is one second.
    if (host) step("< ", Real_CompiledGt(R(self, "delay") - 1, 0), -1);
    const Value shown =
        gm::Call(self, other, "string", {gm::Call(self, other, "round", {delayMs})});
    Label(page, UiRight(page), y, Concat(shown, "ms"), 1);
    if (host) step(" >", Real_CompiledLt(R(self, "delay"), R(self, "framerate")), 1);
    if (Real_CompiledLt(delayMs, worst)) Label(page, UiRight(page), y, " (not enough!)", 1);
}

}  // namespace texty
