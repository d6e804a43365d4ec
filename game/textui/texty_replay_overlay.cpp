// The playback strip along the bottom of the view: position and length, the speed buttons and
// one follow button per recorded machine; it slides in while the pointer is at the bottom, and
// a click above it pauses the playback.
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::At;
using np::AtR;
using np::F;
using np::Put;
using np::R;

// Both operands become 64-bit integers first, so the quotient loses its fraction: 7 by 2 gives 3.
// The divisor must not convert to 0; the calls here pass 2.
double Div(double a, double b) {
    return double(Real_ToInt64(a) / Real_ToInt64(b));
}

bool Button(CObjectInstance* self, CObjectInstance* other, double x, double y, const Value& text,
            double weight) {
    return gm::Script(self, other, res::script::dp_texty_button, {x, y, text, weight}).Real() > 0.5;
}

void Label(CObjectInstance* self, CObjectInstance* other, double x, double y, const Value& text,
           double alpha) {
    gm::Script(self, other, res::script::dp_texty_label, {x, y, text, alpha});
}

// Played and total time; the position reads the total once it has reached the end.
void TimeRow(CObjectInstance* self, CObjectInstance* other, double y) {
    const double pos = R(self, "replay_in_pos"), frames = R(self, "replay_in_frames");
    const double rate = R(self, "framerate");
    const double total = gm::Call(self, self, "ceil", {frames / rate}).Real();
    // The total is rounded up and the played time down, so without this case a finished replay of
    // 1000 frames at rate 30 would stay at 33 of 34 seconds.
    const double played =
        Real_CompiledLt(pos, frames) ? gm::Call(self, self, "floor", {pos / rate}).Real() : total;
    Label(self, other, R(self, "ui_right"), y,
          np::Run(self, res::script::string_time_seconds, {played}), 1);
    // Each label starts at ui_right, where the one before it ended, so the three calls must keep
    // this order.
    Label(self, other, R(self, "ui_right"), y, "/", 0.7);
    Label(self, other, R(self, "ui_right"), y,
          np::Run(self, res::script::string_time_seconds, {total}), 1);
}

// A negative entry stands for a fraction: 2 reads "2x" and -2 reads "1/2x".
std::string SpeedLabel(double v) {
    return v >= 0 ? Value(v).Str() + "x" : "1/" + Value(-v).Str() + "x";
}

void SpeedRow(CObjectInstance* self, CObjectInstance* other, double y, double space) {
    const double base = R(self, "framerate") * R(self, "frequency");
    const int count = Real_ToInt32(R(self, "texty_replay_speeds"));
    double width = 0;
    for (int j = 0; j < count; ++j)
        width += Width(self, SpeedLabel(AtR(self, "texty_replay_speed", j)));
    // Centres the labels by their own widths, gaps not counted. One space comes off because each
    // button adds it again: in a width of 640, labels totalling 100 start at 270.
    gm::Set(self, "ui_right", Div(R(self, "game_width") - width, 2) - space);
    double chosen = 0;
    for (int j = 0; j < count; ++j) {
        double v = AtR(self, "texty_replay_speed", j);
        const std::string label = SpeedLabel(v);
        // Done after the label is made: -2 becomes the factor 0.5.
        if (v < 0) v = -1 / v;
        const bool selected = Real_CompiledEq(R(self, "room_speed"), v * base);
        if (Button(self, other, R(self, "ui_right") + space, y, label, selected ? 1 : 0.25))
            chosen = v * base;
    }
    // Set after the loop, so that one pass judges every highlight against the same room_speed; 0
    // means no click.
    if (!Real_CompiledEq(chosen, 0)) gm::Set(self, "room_speed", chosen);
}

// The machine number of a playback address ("PC" and digits), or 0 for any other address.
double MachineOf(const Value& ip) {
    const std::string text = ip.Text();
    const size_t at = text.find("PC");
    if (at == std::string::npos || text.size() <= 2) return 0;
    const std::string digits = text.substr(2);
    // Nine digits fit even a 32-bit long, so stol cannot overflow. "PC12" gives 12, "PC1a" gives
    // 0.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return 0;
    return double(std::stol(digits));
}

void MachineRow(CObjectInstance* self, CObjectInstance* other, double y, double space) {
    double machines = 0;
    for (int j = 0; Real_CompiledLt(j, R(self, "players")); ++j)
        if (np::Flag(AtR(self, "p_active", j)))
            machines = std::max(machines, MachineOf(At(self, "p_ip", j)));
    // Starts one space beyond the right margin, since each button steps back by that space and its
    // own width.
    gm::Set(self, "ui_left", R(self, "game_width") - Div(R(self, "ui_hpad"), 2) + space);
    const double followed = np::Run(self, res::script::dp_follow_next, {-1}).Real();
    double clicked = 0;
    // Goes right to left from the highest number, so PC1 ends up leftmost; a number in between
    // gets a button even without an active player.
    for (double n = machines; n > 0; n -= 1) {
        const Value label = Value("PC" + Value(n).Str());
        const double x = R(self, "ui_left") - space - Width(self, label);
        const bool selected = followed >= 0 && Eq(At(self, "p_ip", Real_ToInt32(followed)), label);
        if (Button(self, other, x, y, label, selected ? 1 : 0.25)) clicked = n;
    }
    if (Real_CompiledEq(clicked, 0)) return;
    const Value machine = Value("PC" + Value(clicked).Str());
    for (int j = 0; Real_CompiledLt(j, R(self, "players")); ++j)
        Put(self, "p_follow", Eq(At(self, "p_ip", j), machine) ? 1 : 0, j);
}

VMValue* Overlay(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    const double h = Height(self, "Q") + R(self, "ui_vpad");
    const double top0 = R(self, "game_height") - h;
    double slide = R(self, "texty_replay_slide");
    if (Real_CompiledGe(R(self, "ui_mouse_y"), top0)) {
        // From 0 the strip is fully open after five calls; closing takes about twice as many.
        slide = std::min(1.0, slide + 0.2);
    } else if (R(self, "ui_clicked") > 0.5) {
        gm::Set(self, "texty_replay_slide", 0);
        gm::Set(self, "replay_in_paused", 1);
        return gm::Return(result, 0);
    } else {
        slide = std::max(0.0, slide - 0.1);
    }
    gm::Set(self, "texty_replay_slide", slide);
    if (Real_CompiledEq(slide, 0)) return gm::Return(result, 0);
    const Value active = gm::Get(self, "ui_active");
    // Buttons report a click only while ui_active is above 0, so it is forced on for the rows and
    // the caller's value put back before returning.
    gm::Set(self, "ui_active", 1);
    // The squared remainder slows the strip as it arrives: at slide 0.5 its top is a quarter of h
    // below top0, at 1 exactly on it.
    const double top = top0 + (1 - slide) * (1 - slide) * h;
    const CDrawState saved(self);
    SetColour(self, R(self, "ui_bgcolor"));
    SetAlpha(self, R(self, "ui_bgalpha"));
    gm::Call(self, self, "draw_rectangle",
             {0, top, gm::Get(self, "game_width"), gm::Get(self, "game_height"), false});
    // Must come before the rows, because the widgets scale whatever draw alpha is current.
    saved.Restore();
    const double y = top + Div(R(self, "ui_vpad"), 2);
    // TimeRow takes its left edge from ui_right; SpeedRow then overwrites it.
    gm::Set(self, "ui_right", Div(R(self, "ui_hpad"), 2));
    const double space = Width(self, " ");
    TimeRow(self, other, y);
    SpeedRow(self, other, y, space);
    MachineRow(self, other, y, space);
    gm::Set(self, "ui_active", active);
    return gm::Return(result, 1);
}

}  // namespace

void Textui_RegisterReplayOverlay(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_replay_overlay", Overlay);
}
