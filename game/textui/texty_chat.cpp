// The chat overlay over a game (dp_texty_chat): the players' texts of the frame taken into the
// chat history, the line being typed with its caret, and the recent lines fading with age; and
// the history's store (dp_texty_chat_add), newest line first.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::At;
using np::F;
using np::R;

constexpr double kMicros = 1000000;

// A player's chat colour; -1 (the interface colour) for an index the colours do not reach,
// such as no followed player.
double PlayerColour(CObjectInstance* dp, double player) {
    const Value colours = gm::Get(dp, "texty_player_color");
    const int k = Real_ToInt32(player);
    if (!colours.IsArray() || k < 0) return -1;
    if (k >= gm::Call(dp, dp, "array_length_1d", {colours}).Int()) return -1;
    return At(dp, "texty_player_color", k).Real();
}

// The colour of a line: its own, else the interface's, else the one the pass found.
void LineColour(CObjectInstance* dp, double own, double found) {
    const double interface = R(dp, "ui_color");
    if (!Real_CompiledEq(own, -1))
        SetColour(dp, own);
    else if (!Real_CompiledEq(interface, -1))
        SetColour(dp, interface);
    else
        SetColour(dp, found);
}

// Every player's text of this frame becomes the newest line, made safe for text drawing.
void Intake(CObjectInstance* dp, CObjectInstance* other) {
    for (int k = 0; Lt(Value(k), gm::Get(dp, "players")); ++k) {
        Value text = gm::Script(dp, other, res::script::dp_text_get, {k});
        if (IsEmpty(text)) continue;
        if (F(dp, "texty_chat_trace"))
            gm::Script(dp, other, res::script::trace,
                       {Concat(Concat(Concat("P", Value(k + 1).Str()), ": "), text)});
        text = ReplaceAll(dp, text, "#", "\\#");
        text = ReplaceAll(dp, text, "\r", "");
        text = ReplaceAll(dp, text, "\n", "");
        const bool followed = gm::Script(dp, other, res::script::dp_follow, {k}).Truth();
        const Value format =
            gm::Get(dp, followed ? "texty_chat_format_out" : "texty_chat_format_in");
        text = gm::Call(dp, other, "string_replace", {format, "$", text});
        gm::Script(dp, other, res::script::dp_texty_chat_add, {text, PlayerColour(dp, k)});
    }
}

// What one pass lays its lines out by, taken once.
struct SLayout {
    double halign, valign, x, y, now, spacing;
    int hook;  // the script drawing each line in place of draw_text, or -1
};

// x less (width × halign) div 2, both steps truncated toward zero.
double Aligned(double x, double width, double halign) {
    return x - double(Real_ToInt64(width * halign) / 2);
}

void DrawLine(CObjectInstance* dp, CObjectInstance* other, const SLayout& at, double x,
              const Value& text, int line) {
    if (at.hook >= 0)
        gm::Script(dp, other, at.hook, {x, at.y, text, line});
    else
        DrawText(dp, x, at.y, text);
}

SLayout SetUp(CObjectInstance* dp, CObjectInstance* other) {
    if (!Real_CompiledLt(R(dp, "texty_chat_font"), 0))
        gm::Call(dp, other, "draw_set_font", {double(np::I(dp, "texty_chat_font"))});
    else if (!Real_CompiledLt(R(dp, "ui_font"), 0))
        gm::Call(dp, other, "draw_set_font", {double(np::I(dp, "ui_font"))});
    gm::Call(dp, other, "draw_set_halign", {0});
    gm::Call(dp, other, "draw_set_valign", {0});
    SLayout at{R(dp, "texty_chat_halign"),
               R(dp, "texty_chat_valign"),
               R(dp, "texty_chat_x"),
               R(dp, "texty_chat_y"),
               gm::Call(dp, other, "get_timer").Real(),
               R(dp, "texty_chat_spacing"),
               -1};
    if (Real_CompiledEq(at.spacing, -1)) at.spacing = Height(dp, "Q");
    if (Real_CompiledGt(at.valign, 1)) {
        at.spacing = -at.spacing;
        at.y += at.spacing;
    }
    return at;
}

void InputLine(CObjectInstance* dp, CObjectInstance* other, const SLayout& at,
               const CDrawState& found) {
    if (!F(dp, "chatting")) {
        gm::Set(dp, "texty_chat_open", 0);
        return;
    }
    if (!F(dp, "texty_chat_open")) {
        gm::Set(dp, "texty_focus_flicker", at.now);
        gm::Set(dp, "texty_chat_open", 1);
    }
    const double followed = gm::Script(dp, other, res::script::dp_follow_next).Real();
    LineColour(dp, PlayerColour(dp, followed), found.Colour());
    SetAlpha(dp, R(dp, "texty_chat_alpha"));
    Value text = ReplaceAll(dp, gm::Get(dp, "keyboard_string"), "#", "\\#");
    const Value format = gm::Get(dp, "texty_chat_format_type");
    const double marker = gm::Call(dp, other, "string_pos", {"$", format}).Real();
    const double length = gm::Call(dp, other, "string_length", {format}).Real();
    const Value tail = gm::Call(dp, other, "string_copy", {format, marker + 1, length - marker});
    const bool caret = CaretOn(dp);
    const Value beam = gm::Get(dp, "texty_input_beam");
    if (caret && !IsEmpty(beam)) text = Concat(text, beam);
    text = Concat(Concat(gm::Call(dp, other, "string_copy", {format, 1, marker - 1}), text), tail);
    const double width = Width(dp, text);
    const double x = Aligned(at.x, width, at.halign);
    DrawLine(dp, other, at, x, text, -1);
    if (!caret || !IsEmpty(beam)) return;
    const double caretX = x + width - Width(dp, tail);
    const double height = Height(dp, text);
    if (Real_CompiledGt(at.valign, 1))
        gm::Call(dp, other, "draw_line",
                 {caretX, at.y + height + at.spacing, caretX, at.y + height});
    else
        gm::Call(dp, other, "draw_line", {caretX, at.y, caretX, at.y + at.spacing});
}

// The stored lines, newest first, one step further from the input line each; past the
// fade-out age a line and every older one stay undrawn.
void StoredLines(CObjectInstance* dp, CObjectInstance* other, SLayout at, const CDrawState& found) {
    const double fadeStart = R(dp, "texty_chat_fade_start");
    const double fadeOut = R(dp, "texty_chat_fade_out");
    const double alpha = R(dp, "texty_chat_alpha");
    const bool typing = F(dp, "chatting");
    for (int j = 0; Lt(Value(j), gm::Get(dp, "texty_chat_lines")); ++j) {
        at.y += at.spacing;
        const double age = typing ? 0 : (at.now - np::AtR(dp, "texty_chat_line_time", j)) / kMicros;
        if (Real_CompiledGt(age, fadeOut)) break;
        LineColour(dp, np::AtR(dp, "texty_chat_line_color", j), found.Colour());
        if (Real_CompiledGt(age, fadeStart))
            SetAlpha(dp, alpha * (fadeOut - age) / (fadeOut - fadeStart));
        else
            SetAlpha(dp, alpha);
        const Value text = At(dp, "texty_chat_line_text", j);
        const double x = Aligned(at.x, Width(dp, text), R(dp, "texty_chat_halign"));
        DrawLine(dp, other, at, x, text, j);
    }
}

VMValue* TextyChat(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    gm::With(res::object::dp, self, other, [](CObjectInstance* dp, CObjectInstance* caller) {
        const CDrawState found(dp);
        // A hook that names no script is left out: the lines are drawn as text.
        const int hook = NamedScript(dp, gm::Get(dp, "texty_chat_draw_text"));
        Intake(dp, caller);
        SLayout at = SetUp(dp, caller);
        at.hook = hook;
        InputLine(dp, caller, at, found);
        StoredLines(dp, caller, at, found);
        found.Restore();
    });
    return result;
}

VMValue* TextyChatAdd(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    const Value text = gm::Arg(argc, args, 0);
    const Value colour = argc >= 2 ? gm::Arg(argc, args, 1) : Value(-1);
    const double extra = argc >= 3 ? gm::ArgReal(argc, args, 2) * kMicros : 0;
    const double n = R(self, "texty_chat_lines");
    gm::Set(self, "i", n);
    while (Real_CompiledGt(R(self, "i"), 0)) {
        const int k = np::I(self, "i");
        for (const char* name :
             {"texty_chat_line_text", "texty_chat_line_color", "texty_chat_line_time"})
            np::Put(self, name, At(self, name, k - 1), k);
        gm::Decrease(self, "i", 1);
    }
    gm::Set(self, "texty_chat_lines",
            gm::Call(self, self, "min", {n + 1, gm::Get(self, "texty_chat_limit")}));
    np::Put(self, "texty_chat_line_text", text, 0);
    np::Put(self, "texty_chat_line_color", colour, 0);
    np::Put(self, "texty_chat_line_time", gm::Call(self, self, "get_timer").Real() + extra, 0);
    return result;
}

}  // namespace

void Textui_RegisterChat(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_chat", TextyChat);
    table.AddScript("qvs_Script_dp_texty_chat_add", TextyChatAdd);
}
