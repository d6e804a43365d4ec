// oYellHelp: the cry for help that rises above a yelling damsel, drawn as a bubble in the view
// or as a flashing bar at the view's edge on the side it came from.
#include "game/characters/yell_help.h"

#include <cmath>

#include "game/characters/position.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using characters::X;
using characters::Y;

// Steps until alarm 0 destroys the bubble. BarFactor is shaped around this same countdown, so
// changing it shifts the bar's growth as well.
constexpr int kLife = 40;
constexpr double kBlack = 0, kWhite = 16777215;

void YellHelpCreate(CObjectInstance* self, CObjectInstance* other) {
    // The parent's event runs first, so the settings below have the last word.
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "alarm", kLife, 0);
    gm::Set(self, "image_speed", 0);
}

void YellHelpStep(CObjectInstance* self, CObjectInstance*) {
    // Over its 40 steps the bubble rises about 4 pixels.
    gm::Decrease(self, "y", 0.1);
}

void YellHelpAlarm0(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

void Rectangle(CObjectInstance* self, CObjectInstance* other, double colour, double x1, double y1,
               double x2, double y2) {
    gm::Call(self, other, "draw_set_colour", {colour});
    // The final 0 asks for a filled rectangle, not an outline.
    gm::Call(self, other, "draw_rectangle", {x1, y1, x2, y2, 0});
}

void YellHelpDraw(CObjectInstance* self, CObjectInstance* other) {
    const int view = gm::Get(self, "view_current").Int();
    const double vx = gm::GetReal(self, "view_xview", view);
    const double vy = gm::GetReal(self, "view_yview", view);
    const double vw = gm::GetReal(self, "view_wview", view);
    const double vh = gm::GetReal(self, "view_hview", view);
    const double x = X(self), y = Y(self);
    // The margin of 8 pixels counts a bubble that is still partly in view as visible, and then it
    // draws itself with no bar.
    if (!(x + 8 < vx || x - 8 > vx + vw || y + 8 < vy || y - 8 > vy + vh)) {
        gm::Call(self, other, "draw_self");
        return;
    }
    const double r = gm::Call(self, other, "round",
                              {16 * yell_help::BarFactor(gm::Get(self, "alarm", 0).Real())})
                         .Real();
    const gm::Value followed = gm::Get(self, "view_object", view);
    // Left or right is judged from the object the view follows, falling back to the view's centre
    // when there is none. Near a room's edge the two can differ.
    double middle = vx + std::trunc(vw / 2);
    if (gm::Call(self, other, "instance_exists", {followed}).Truth())
        middle = gm::GetOn(followed.Int(), "x").Real();
    const double bx = x > middle ? vx + vw - 4 : vx + 4;
    const double by = vy + std::trunc(vh / 2);
    // The factor is 0 or less at the start and in the last ten steps, so no bar is drawn then.
    if (r <= 0) return;
    // Drawn first and slightly larger, so a dark edge shows to the right of and below the white
    // bar.
    Rectangle(self, other, kBlack, bx - 1, by - r, bx + 2, by + r + 2);
    Rectangle(self, other, kWhite, bx - 1, by - r, bx + 1, by + r);
}

}  // namespace

namespace yell_help {

// The bar shoots up while the alarm runs from 40 to 30, then shrinks with a flicker until 10. At
// 35, t is 25 and the factor 0.5, a half-height of 8; at 30 it is 1, giving 16.
double BarFactor(double alarm) {
    const double t = alarm - 10;
    double f = 0;
    if (t >= 20)
        f = (30 - t) / 10;
    else if (t >= 0)
        f = std::sqrt(t / 20) * (0.8 + 0.2 * std::sin(t));
    return f;
}

}  // namespace yell_help

void Characters_RegisterYellHelp(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oYellHelp_Create_0", YellHelpCreate);
    table.AddEvent("qvs_Object_oYellHelp_Alarm_0", YellHelpAlarm0);
    table.AddEvent("qvs_Object_oYellHelp_Step_0", YellHelpStep);
    table.AddEvent("qvs_Object_oYellHelp_Draw_0", YellHelpDraw);
}
