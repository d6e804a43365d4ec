// dp_texty_layout_axis: one analog input of a device picture, a track around a segment with a
// marker at the input's value; a click on the track hands the input's expression to the page.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::R;

// Turns one analog reading into a track, a marker and a click target. LayoutAxis unpacks the
// script arguments into SAxis, fills in h, and hands that struct to Hovered for the pointer test
// and to Outline for the track, then passes plain coordinates to Marker. The three switch on the
// same kind number and must agree on its shape, or the clickable area and the picture drift apart.
// Even kinds run along x and odd kinds along y, starting from the segment's first end at x, y. The
// draw alpha is changed on the way and put back before returning.
struct SAxis {
    double x, y, length, s, h;
};

// Clamping the pointer to the segment's span yields the nearest point of the segment, so one
// distance test covers the body and both end caps. With x 10 and L 40, a pointer at 70 is measured
// from 50, one at 30 from 30.
double Clamp(double v, double low, double high) {
    return v < low ? low : (v > high ? high : v);
}

// The area each kind answers to: for the rounded kinds the points within s of the segment,
// for the others exactly what the outline encloses.
bool Hovered(CObjectInstance* self, const SAxis& a, int kind, double mx, double my) {
    const double x = a.x, y = a.y, L = a.length, s = a.s, h = a.h;
    switch (kind) {
        case 0:
            return Real_CompiledLe(
                gm::Call(self, self, "point_distance", {mx, my, Clamp(mx, x, x + L), y}).Real(), s);
        case 1:
            return Real_CompiledLe(
                gm::Call(self, self, "point_distance", {mx, my, x, Clamp(my, y, y + L)}).Real(), s);
        case 2:
            // The sum of both offsets, not the straight distance, gives the pointed ends that
            // Outline draws for kinds 2 and 3.
            return Real_CompiledLe(std::fabs(mx - Clamp(mx, x, x + L)) + std::fabs(my - y), s);
        case 3:
            return Real_CompiledLe(std::fabs(mx - x) + std::fabs(my - Clamp(my, y, y + L)), s);
        case 4:
            return Real_CompiledLe(std::fabs(mx - Clamp(mx, x, x + L)), s) &&
                   Real_CompiledLe(std::fabs(my - y), s);
        case 5:
            return Real_CompiledLe(std::fabs(mx - x), s) &&
                   Real_CompiledLe(std::fabs(my - Clamp(my, y, y + L)), s);
        case 6:
        case 7: {
            // The box is first grown by h, and what remains is measured as a sum of offsets
            // against s - h, which cuts the corners. With x and y 0, L 20, s 8 and h 4, kind 6
            // clamps to right 24 and bottom 4: a pointer at (27, 5) gives 3 + 1 = 4 and is inside,
            // one at (28, 8) gives 8 and is outside.
            const double right = kind == 6 ? x + L + h : x + h;
            const double bottom = kind == 6 ? y + h : y + L + h;
            const double cx = Clamp(mx, x - h, right), cy = Clamp(my, y - h, bottom);
            return Real_CompiledLe(std::fabs(mx - cx) + std::fabs(my - cy), s - h);
        }
        default:
            return false;
    }
}

// Callers list each corner once as an x, y pair, so the count stays even; the mouse picture adds
// an odd last value to leave its line open.
void Polyline(CObjectInstance* self, std::initializer_list<gm::Value> points) {
    gm::Script(self, self, res::script::draw_polyline, points);
}

// An octagon with corners cut by s - h, around the box from (l, t) to (r, b) grown by h.
void Octagon(CObjectInstance* self, double l, double t, double r, double b, double s, double h) {
    // The corners go round in order from the left side's upper one. For a box shrunk to the point
    // (10, 10), s 8 and h 4 start with (2, 6) and (6, 2).
    Polyline(self, {l - s, t - h, l - h, t - s, r + h, t - s, r + s, t - h, r + s, b + h, r + h,
                    b + s, l - h, b + s, l - s, b + h});
}

void Outline(CObjectInstance* self, const SAxis& a, int kind) {
    const double x = a.x, y = a.y, L = a.length, s = a.s;
    switch (kind) {
        case 0:
            gm::Call(self, self, "draw_roundrect_ext",
                     {x - s, y - s, x + L + s, y + s, 2 * s, 2 * s, 1});
            break;
        case 1:
            gm::Call(self, self, "draw_roundrect_ext",
                     {x - s, y - s, x + s, y + L + s, 2 * s, 2 * s, 1});
            break;
        case 2:
            Polyline(self,
                     {x - s, y, x, y - s, x + L, y - s, x + L + s, y, x + L, y + s, x, y + s});
            break;
        case 3:
            Polyline(self,
                     {x, y - s, x + s, y, x + s, y + L, x, y + L + s, x - s, y + L, x - s, y});
            break;
        case 4:
            Polyline(self, {x - s, y - s, x + L + s, y - s, x + L + s, y + s, x - s, y + s});
            break;
        case 5:
            Polyline(self, {x - s, y - s, x + s, y - s, x + s, y + L + s, x - s, y + L + s});
            break;
        case 6:
            Octagon(self, x, y, x + L, y, s, a.h);
            break;
        case 7:
            Octagon(self, x, y, x, y + L, s, a.h);
            break;
        default:
            break;
    }
}

// The marker has the shape and half-size s of the track's end caps, so at either end of the
// segment it fits the outline exactly.
void Marker(CObjectInstance* self, double px, double py, double s, double h, int kind) {
    switch (kind) {
        case 0:
        case 1:
            gm::Call(self, self, "draw_circle", {px, py, s, 1});
            break;
        case 2:
        case 3:
            Polyline(self, {px - s, py, px, py - s, px + s, py, px, py + s});
            break;
        case 4:
        case 5:
            Polyline(self, {px - s, py - s, px + s, py - s, px + s, py + s, px - s, py + s});
            break;
        case 6:
        case 7:
            Octagon(self, px, py, px, py, s, h);
            break;
        default:
            break;
    }
}

double Round(CObjectInstance* self, double v) {
    return gm::Call(self, self, "round", {v}).Real();
}

VMValue* LayoutAxis(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    // Kept as a value because it is needed twice: evaluated for the marker and, on a click, stored
    // unevaluated.
    const Value expression = gm::Arg(argc, args, 2);
    SAxis a{gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1), gm::ArgReal(argc, args, 3),
            gm::ArgReal(argc, args, 4), 0};
    const int kind = Real_ToInt32(gm::ArgReal(argc, args, 5));
    // Maps -1..1 to 0..1, so a centred input of 0 puts the marker at 0.5. Nothing clamps t
    // afterwards; the marker stays on the track as long as the script stays in that range.
    const double t =
        gm::Script(self, other, res::script::dp_input_axis, {expression}).Real() * 0.5 + 0.5;
    // Must be set before Hovered, Outline and Marker, which use h for the octagon kinds.
    a.h = Round(self, a.s * 0.5);
    const double a0 = gm::Call(self, other, "draw_get_alpha").Real();
    const bool hover = Hovered(self, a, kind, R(self, "ui_mouse_x"), R(self, "ui_mouse_y"));
    // Fixed alphas: a track reads the same whatever alpha the picture draws at.
    SetAlpha(self, hover ? 0.7 : 0.3);
    Outline(self, a, kind);
    const bool across = kind % 2 == 0;
    // Just the moving coordinate is rounded: x 10, length 40 and t 0.75 put the marker at 40.
    const double px = across ? Round(self, a.x + a.length * t) : a.x;
    const double py = across ? a.y : Round(self, a.y + a.length * t);
    Marker(self, px, py, a.s, a.h, kind);
    SetAlpha(self, a0);
    if (hover) {
        // Without a click the field keeps its earlier value. The return value is 0 either way, so
        // this field is how a click is reported.
        if (Real_ToInt64(R(self, "ui_active")) > 0 && Real_ToInt64(R(self, "ui_clicked")) > 0)
            gm::Set(self, "texty_layout_result", expression);
        gm::Set(self, "ui_cursor", kCursorHand);
    }
    return gm::Return(result, 0);
}

}  // namespace

void Textui_RegisterLayoutAxis(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_layout_axis", LayoutAxis);
}
