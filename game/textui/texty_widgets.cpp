// The text interface's widgets: the clickable text (dp_texty_button), the plain text
// (dp_texty_label) and the one-line text field (dp_texty_input). Each draws at once and leaves
// its rectangle and hover state for the page's layout.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::R;

// The half-open rectangle from (x, y) to (x + w, y + h) holds the pointer.
bool PointerIn(CObjectInstance* dp, const Value& x, const Value& y, double w, double h) {
    const Value mx = gm::Get(dp, "ui_mouse_x"), my = gm::Get(dp, "ui_mouse_y");
    // With x 10 and w 20, a pointer at 10 is inside and one at 30 is not, so two widgets sharing
    // an edge are not hovered together.
    return Ge(mx, x) && Ge(my, y) && Lt(mx, gm::Plus(x, w)) && Lt(my, gm::Plus(y, h));
}

// The rectangle lives on the instance and the next widget overwrites it, so a caller that lays out
// by it must read it before drawing another.
void Publish(CObjectInstance* dp, const Value& x, const Value& y, double w, double h) {
    gm::Set(dp, "ui_left", x);
    gm::Set(dp, "ui_top", y);
    gm::Set(dp, "ui_right", gm::Plus(x, w));
    gm::Set(dp, "ui_bottom", gm::Plus(y, h));
    gm::Set(dp, "ui_width", w);
    gm::Set(dp, "ui_height", h);
}

VMValue* TextyButton(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    const Value x = gm::Arg(argc, args, 0), y = gm::Arg(argc, args, 1);
    const Value label = gm::Arg(argc, args, 2);
    const double w = Width(self, label), h = Height(self, label);
    // The level sets how strongly an idle button shows. At 0 or below it also turns hovering off,
    // and with it the click.
    const double level = argc >= 4 ? gm::ArgReal(argc, args, 3) : 1;
    const bool over = Real_CompiledGt(level, 0) && PointerIn(self, x, y, w, h);
    const bool clicked =
        over && Real_ToInt64(R(self, "ui_active")) > 0 && Real_ToInt64(R(self, "ui_clicked")) > 0;
    double alpha = 0;
    if (!over) {
        alpha = gm::Call(self, self, "draw_get_alpha").Real();
        // An idle button is drawn at a share of the current alpha, a hovered one at the full
        // alpha. With alpha 1, an inactive share of 0.4 and an active one of 0.8, level 0.25 gives
        // 0.5.
        SetAlpha(self, gm::Call(self, self, "lerp",
                                {alpha * R(self, "texty_alpha_inactive"),
                                 alpha * R(self, "texty_alpha_active"), level})
                           .Real());
    }
    DrawText(self, x, y, label);
    Publish(self, x, y, w, h);
    gm::Set(self, "ui_over", over);
    if (over) gm::Set(self, "ui_cursor", kCursorHand);
    // Put back for the next widget, which takes its own share of the current alpha; left out,
    // successive buttons would fade more and more.
    if (!over) SetAlpha(self, alpha);
    return gm::Return(result, clicked);
}

VMValue* TextyLabel(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                    VMValue** args) {
    const Value x = gm::Arg(argc, args, 0), y = gm::Arg(argc, args, 1);
    const Value text = gm::Arg(argc, args, 2);
    const bool faded = argc >= 4;
    const double alpha = faded ? gm::Call(self, self, "draw_get_alpha").Real() : 0;
    // The fourth argument multiplies the current alpha: 0.5 under 0.8 draws at 0.4.
    if (faded) SetAlpha(self, alpha * gm::ArgReal(argc, args, 3));
    DrawText(self, x, y, text);
    if (faded) SetAlpha(self, alpha);
    const double w = Width(self, text), h = Height(self, text);
    Publish(self, x, y, w, h);
    // Reports hovering, but unlike a button leaves the cursor alone and gives no click.
    gm::Set(self, "ui_over", PointerIn(self, x, y, w, h));
    return result;
}

// The field's text is the template with its first "$" replaced by the value, or while it has
// the focus by the typed text; the typed text lives in keyboard_string. A sixth argument, when
// true, masks the text as one "*" per character (password fields).
VMValue* TextyInput(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    const Value x = gm::Arg(argc, args, 0), y = gm::Arg(argc, args, 1);
    const Value format = gm::Arg(argc, args, 2), key = gm::Arg(argc, args, 4);
    const bool focused = Eq(gm::Get(self, "texty_focus"), key);
    const bool masked = argc >= 6 && gm::Arg(argc, args, 5).Truth();
    const Value plain = Value(gm::Arg(argc, args, 3).Str());
    const Value typed = gm::Get(self, "keyboard_string");
    // A "#" breaks the line in drawn text, so a typed one is escaped for display; keyboard_string
    // itself stays as typed.
    Value shown = focused ? ReplaceAll(self, typed, "#", "\\#") : plain;
    if (masked)
        shown = gm::Call(self, other, "string_repeat",
                         {"*", gm::Call(self, other, "string_length", {focused ? typed : plain})});
    const double marker = gm::Call(self, other, "string_pos", {"$", format}).Real();
    const double length = gm::Call(self, other, "string_length", {format}).Real();
    // String positions start at 1. In a template of a quote, "$" and a quote, the marker is 2 and
    // the length 3, so the tail is the one character from position 3.
    const Value tail = gm::Call(self, other, "string_copy", {format, marker + 1, length - marker});
    Value text = Concat(gm::Call(self, other, "string_copy", {format, 1, marker - 1}), shown);
    const Value beam = gm::Get(self, "texty_input_beam");
    const bool lineCaret = IsEmpty(beam);
    // A text caret goes between the value and the tail and so counts in the field's width; with an
    // empty beam a line is drawn further down instead.
    if (focused && !lineCaret && CaretOn(self)) text = Concat(text, beam);
    text = Concat(text, tail);
    bool took = false;
    // The button call must stand first in the condition, because it also draws the field and
    // publishes its rectangle; testing the focus first would skip it for a focused field.
    if (gm::Script(self, other, res::script::dp_texty_button, {x, y, text, 1}).Truth() &&
        !focused) {
        // Editing starts from the stored value. A click on a field that already has the focus does
        // not get here, so it cannot overwrite what was typed.
        gm::Set(self, "keyboard_string", plain);
        gm::Set(self, "texty_focus", key);
        gm::Set(self, "texty_focus_flicker", gm::Call(self, other, "get_timer"));
        took = true;
    }
    // Must follow the button call, which has just set the hand cursor.
    if (np::F(self, "ui_over")) gm::Set(self, "ui_cursor", kCursorBeam);
    if ((focused || took) && lineCaret && CaretOn(self)) {
        // Stepping back over the tail puts the caret right after the value, before a closing quote
        // for instance.
        const double caretX = R(self, "ui_right") - Width(self, tail);
        const double bottom = R(self, "ui_bottom");
        gm::Call(self, other, "draw_line", {caretX, bottom - Height(self, "Q"), caretX, bottom});
    }
    return gm::Return(result, took);
}

}  // namespace

void Textui_RegisterWidgets(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_button", TextyButton);
    table.AddScript("qvs_Script_dp_texty_label", TextyLabel);
    table.AddScript("qvs_Script_dp_texty_input", TextyInput);
}
