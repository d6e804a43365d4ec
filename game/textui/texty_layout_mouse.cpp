// dp_texty_layout_mouse: the mouse picture, the body's top edge, B1 and B2, the wheel column
// (three buttons, or one axis in the axis view), the position lines and the motion gauge.
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/texty_head_look.h"

namespace {

using namespace texty;
using np::R;

// Draws the mouse picture on a grid of u across and v down from the corner x, y. LayoutMouse
// answers set-up and name requests, otherwise resolves the units and calls Draw, which hands the
// keys, tracks and gauge head to the shared layout scripts. Those scripts work from the current
// draw alpha in part, so Draw switches between faint and page alpha and the order of its steps
// matters.
struct SMouse {
    CObjectInstance* self;
    CObjectInstance* other;
    double x, y;  // the picture's top-left corner
    double u, v;  // the picture unit
};

double Round(const SMouse& m, double value) {
    return gm::Call(m.self, m.other, "round", {value}).Real();
}

void Button(const SMouse& m, double x, double y, const Value& label, const char* binding, double w,
            double h) {
    gm::Script(m.self, m.other, res::script::dp_texty_layout_button, {x, y, label, binding, w, h});
}

void Axis(const SMouse& m, double x, double y, const char* binding, double length, double size,
          int kind) {
    gm::Script(m.self, m.other, res::script::dp_texty_layout_axis,
               {x, y, binding, length, size, kind});
}

// "Mouse X: 124": the position rounded to a whole pixel, the line's y rounded as it stands.
void PositionLine(const SMouse& m, double offset, const char* caption, int reader,
                  const char* binding) {
    // The button draws at the y it is given, so the fractional offsets are made whole here.
    const double y = Round(m, m.y + offset * m.v);
    const Value position =
        gm::Call(m.self, m.other, "string", {Round(m, gm::Script(m.self, m.other, reader).Real())});
    // Width 0 makes the button size itself, so the clickable area grows with the digits. The
    // binding is the position input, not the text shown.
    Button(m, m.x + 8 * m.u, y, Concat(caption, position), binding, 0, m.v);
}

void Draw(const SMouse& m, bool buttons) {
    const double u = m.u, v = m.v, x = m.x, y = m.y;
    const double page = gm::Call(m.self, m.other, "draw_get_alpha").Real();
    SetAlpha(m.self, 0.3 * page);
    // An odd count leaves the top edge open.
    gm::Script(
        m.self, m.other, res::script::draw_polyline,
        {x + 0.5 * u, y + 0.5 * v, x + 2.5 * u, y, x + 5.5 * u, y, x + 7.5 * u, y + 0.5 * v, 0});
    // Buttons multiply the alpha they find, so without this B1 and B2 would come out at 0.3 of
    // their strength.
    SetAlpha(m.self, page);
    // B1 covers units 1 to 3 and B2 5 to 7, which leaves the column around unit 4 for the wheel.
    Button(m, x + u, y + v, "B1", "mb1", 2 * u, 2 * v);
    Button(m, x + 5 * u, y + v, "B2", "mb2", 2 * u, 2 * v);
    if (buttons) {
        // The three wheel buttons are one v high and a quarter v apart, starting at 0.25, 1.5 and
        // 2.75.
        Button(m, x + 3.25 * u, y + 0.25 * v, "^", "mwu", 1.5 * u, v);
        Button(m, x + 3.25 * u, y + 1.5 * v, "B3", "mb3", 1.5 * u, v);
        Button(m, x + 3.25 * u, y + 2.75 * v, "v", "mwd", 1.5 * u, v);
    } else {
        // The track's segment runs from v to 3v, level with B1 and B2; kind 5 is the upright box
        // and extends a further 0.5u at both ends.
        Axis(m, x + 4 * u, y + v, "mw", 2 * v, 0.5 * u, 5);
    }
    PositionLine(m, 0.875, "Mouse X: ", res::script::dp_input_mouse_x, "mouse_x");
    PositionLine(m, 2.125, "Mouse Y: ", res::script::dp_input_mouse_y, "mouse_y");
    const double cx = x + 10.5 * u, cy = y + 5.5 * v;
    SetAlpha(m.self, 0.3 * page);
    gm::Script(m.self, m.other, res::script::draw_circle_px, {cx, cy, 2 * v, 1});
    SetAlpha(m.self, 0.2 * page);
    // Reach plus the head's half-size is 1.4v + 0.45v = 1.85v, so the head stays inside the circle
    // of radius 2v even at full motion.
    gm::Script(m.self, m.other, res::script::dp_texty_layout_head,
               {cx, cy, 1.4 * v, 0.45 * v, "mouse_dx", "mouse_dy"});
    SetAlpha(m.self, page);
    if (!buttons) {
        const double thickness = Round(m, 0.35 * u);
        // Starting 1.4u before the centre with a length of 2.8u centres the track on the gauge, so
        // a motion of 0 puts its marker in the middle. The upright track below does the same.
        Axis(m, cx - 1.4 * u, cy, "mouse_dx", 2.8 * u, thickness, 0);
        Axis(m, cx, cy - 1.4 * u, "mouse_dy", 2.8 * u, thickness, 1);
    }
}

// Negative means not set, and 0 is taken as given. The fallback is measured by the caller on each
// call, so it follows the current font.
double UnitOr(CObjectInstance* self, const char* setting, double fallback) {
    const double value = R(self, setting);
    return Real_CompiledLt(value, 0) ? fallback : value;
}

VMValue* LayoutMouse(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    if (np::F(self, "texty_layout_init")) {
        for (const char* setting :
             {"texty_layout_mouse_unit_width", "texty_layout_mouse_unit_height",
              "texty_layout_mouse_head_back", "texty_layout_mouse_head_pad"})
            gm::Set(self, setting, -1);
        return gm::Return(result, 1);
    }
    // A mode of -1 asks for the name, 0 shows the wheel as buttons, and any other value gives the
    // axis view.
    const double mode = gm::ArgReal(argc, args, 2);
    if (Real_CompiledEq(mode, -1)) {
        gm::Set(self, "texty_layout_name", "Mouse");
        return gm::Return(result, 0);
    }
    const CHeadLook look(self, "texty_layout_mouse_head_back", "texty_layout_mouse_head_pad");
    SMouse m{self, other, gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1), 0, 0};
    // The units must be final before Draw, which derives all positions from them.
    m.u = UnitOr(self, "texty_layout_mouse_unit_width", Width(self, "Q7"));
    m.v = UnitOr(self, "texty_layout_mouse_unit_height", Height(self, "Q"));
    Draw(m, Real_CompiledEq(mode, 0));
    return result;
}

}  // namespace

void Textui_RegisterLayoutMouse(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_layout_mouse", LayoutMouse);
}
