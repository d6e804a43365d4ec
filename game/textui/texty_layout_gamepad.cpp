// dp_texty_layout_gamepad: the gamepad picture's set-up and name, its "Device:" row, the
// device's binding prefix, the picture's metrics, and the top contour with the shoulder
// buttons, Select and Start.
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/texty_gamepad.h"
#include "game/textui/texty_head_look.h"

namespace {

using namespace texty;
using np::R;

// Builds the gamepad picture from one unit length fitted to the window. LayoutGamepad first
// answers set-up and name requests; otherwise it draws the device row, takes the binding prefix
// and fills an SGamepad that passes through Gamepad_Metrics, Gamepad_Shoulders and
// Gamepad_Clusters. That order matters, because the later steps read lengths written by the
// earlier ones and padY moves down as rows are drawn. The chosen device lives in
// texty_layout_gamepad_id between calls.
double Round(CObjectInstance* self, double v) {
    return gm::Call(self, self, "round", {v}).Real();
}

void Setup(CObjectInstance* self) {
    // Id 0 is the first joystick, J1. The -1 below marks a setting as not given.
    gm::Set(self, "texty_layout_gamepad_id", 0);
    for (const char* setting : {"texty_layout_gamepad_head_back", "texty_layout_gamepad_head_pad",
                                "texty_layout_gamepad_flat_height"})
        gm::Set(self, setting, -1);
}

// J1 and J2, then one entry per gamepad slot; the pick is stored after the row, so the row
// keeps the old weights in the frame of the click while the prefix already follows it.
void DeviceRow(CObjectInstance* self, CObjectInstance* other, double x, double y) {
    // The two joysticks come before the gamepad slots, hence the 2 added.
    const double count = gm::Call(self, other, "gamepad_get_device_count").Real() + 2;
    gm::Script(self, other, res::script::dp_texty_label, {x, y, "Device:", 0.5});
    int picked = -1;
    for (int d = 0; Real_CompiledLt(d, count); ++d) {
        // Ids 0 and 1 read J1 and J2, ids 2 and 3 read G1 and G2. DeviceTerm must split at the
        // same id.
        const std::string text = d < 2 ? "J" + std::to_string(d + 1) : "G" + std::to_string(d - 1);
        const double weight = Eq(gm::Get(self, "texty_layout_gamepad_id"), Value(d)) ? 1 : 0.25;
        // Placed from the right edge of the item just drawn, the label first and then the previous
        // button, so nothing else may be drawn in between.
        if (gm::Script(self, other, res::script::dp_texty_button,
                       {R(self, "ui_right") + R(self, "ui_hpad"), y, text, weight})
                .Truth())
            picked = d;
    }
    if (picked >= 0) gm::Set(self, "texty_layout_gamepad_id", picked);
}

// "j" and the joystick's number below 2, else "g" and the gamepad's number from 1.
std::string DeviceTerm(CObjectInstance* self) {
    const double id = R(self, "texty_layout_gamepad_id");
    const bool joystick = Real_CompiledLt(id, 2);
    // Id 0 gives "j1" and id 3 gives "g2". The game's string function prints a whole real without
    // decimals, where std::to_string on a double would add them.
    const Value number = gm::Call(self, self, "string", {joystick ? id + 1 : id - 1});
    return (joystick ? "j" : "g") + std::string(number.Text());
}

// The binding is the device prefix plus the term, as in "j1" + "slb" = "j1slb". Kind 1 is drawn as
// a rectangle, but its label goes straight to the small font.
void Key(const SGamepad& g, double x, double y, const char* label, const char* term, double w,
         double h) {
    gm::Script(g.self, g.other, res::script::dp_texty_layout_button,
               {x, y, label, g.term + term, w, h, 1});
}

VMValue* LayoutGamepad(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                       VMValue** args) {
    // Checked before the arguments are looked at, since a set-up call just stores defaults.
    if (np::F(self, "texty_layout_init")) {
        Setup(self);
        return gm::Return(result, 1);
    }
    const double group = gm::ArgReal(argc, args, 2);
    // A group of -1 asks for the name alone: nothing is drawn and the answer is 0.
    if (Real_CompiledEq(group, -1)) {
        gm::Set(self, "texty_layout_name", "Gamepad");
        return gm::Return(result, 0);
    }
    const CHeadLook look(self, "texty_layout_gamepad_head_back", "texty_layout_gamepad_head_pad");
    const double x = gm::ArgReal(argc, args, 0), y = gm::ArgReal(argc, args, 1);
    DeviceRow(self, other, x, y);
    SGamepad g{};
    g.self = self;
    g.other = other;
    g.buttons = Real_CompiledEq(group, 0);
    g.term = DeviceTerm(self);
    Gamepad_Metrics(g, x, y);
    Gamepad_Shoulders(g);
    Gamepad_Clusters(g);
    return gm::Return(result, 1);
}

}  // namespace

namespace texty {

void Gamepad_Metrics(SGamepad& g, double x, double y) {
    CObjectInstance* self = g.self;
    g.textHeight = Height(self, "Q");
    g.rowGap = Round(self, Height(self, "Q") * 0.25);
    // The picture is 16 units wide with margin x on both sides, and 10 units high below y. In a
    // 640 by 480 window with x 20 and y 80 this gives 37.5 across and 40 down, and the smaller
    // wins.
    const double across = (x * -2 + R(self, "game_width")) * 0.0625;
    const double down = (R(self, "game_height") - y) / 10;
    const double fit = across < down ? across : down;
    // Rounding the half and doubling it keeps the unit even: 37.5 gives 19 + 19 = 38, so half a
    // unit is still a whole pixel.
    const double halfFit = Round(self, fit * 0.5);
    g.unit = halfFit + halfFit;
    g.padY = g.unit * 1.5 + y;
    // Centres the 16 units on a whole pixel: 640 - 608 leaves 32, so the picture starts at 16.
    g.padX = double(Real_ToInt64(g.unit * -16 + R(self, "game_width")) / 2);
    g.half = Round(self, g.unit * 0.5);
    g.dirGap = Round(self, g.unit * 0.6);
    g.dirReach = g.unit + g.dirGap;
    g.circleR = Round(self, g.dirReach * 1.1);
    g.faceGap = Round(self, g.unit * 0.45);
    g.faceReach = g.unit + g.faceGap;
    g.headHalf = Round(self, g.unit * 0.5);
    // At full travel the head's edge touches dirReach: with unit 38 that is 42 + 19 = 61.
    g.headTravel = g.dirReach - g.headHalf;
}

void Gamepad_Shoulders(SGamepad& g) {
    CObjectInstance *self = g.self, *other = g.other;
    const double u = g.unit, px = g.padX;
    g.axisThickness = Round(self, 0.35 * u);
    // An axis track sticks out past its segment by its thickness, so the segment is shortened by
    // that much to end at dirReach.
    g.axisReach = g.dirReach - g.axisThickness;
    g.axisLength = 2 * g.axisReach;
    g.pageAlpha = gm::Call(self, other, "draw_get_alpha").Real();
    // The contour is faint relative to the page. The page's alpha has to be back before the first
    // Key, which multiplies whatever alpha it finds.
    SetAlpha(self, g.pageAlpha * 0.3);
    // Each piece leaves out its end point, where the next one starts: no pixel drawn twice.
    const auto at = [&](double a, double b) { return std::pair{px + a * u, g.padY + b * u}; };
    const auto [l0x, l0y] = at(-0.5, 0.75);
    const auto [l1x, l1y] = at(0, -0.25);
    const auto [l2x, l2y] = at(3, -0.25);
    const auto [l3x, l3y] = at(3.5, 0.75);
    gm::Script(self, other, res::script::draw_polyline,
               {l0x, l0y, l1x, l1y, l2x, l2y, l3x, l3y, 0});
    const auto [r0x, r0y] = at(12.5, 0.75);
    gm::Script(self, other, res::script::draw_line_px, {l3x, l3y, r0x, r0y, 1});
    const auto [r1x, r1y] = at(13, -0.25);
    const auto [r2x, r2y] = at(16, -0.25);
    const auto [r3x, r3y] = at(16.5, 0.75);
    gm::Script(self, other, res::script::draw_polyline,
               {r0x, r0y, r1x, r1y, r2x, r2y, r3x, r3y, 0});
    // Moves the keys up by one pixel. The lambda above reads g.padY by reference, so the contour
    // has to be finished first.
    g.padY = g.padY + 1 - 2;
    SetAlpha(self, g.pageAlpha);

    const double inset = Round(self, 0.25 * u);
    // The key keeps an equal inset on both sides of the 3-unit shoulder: with a unit of 40, 120 -
    // 2 * 10 = 100.
    const double width = Round(self, 3 * u) - 2 * inset;
    const double setting = R(self, "texty_layout_gamepad_flat_height");
    const double flat = Real_CompiledLt(setting, 0) ? Round(self, g.textHeight * 0.6) : setting;
    const double second = g.padY + flat + g.rowGap;
    const double right = 13 * u + px + inset;
    Key(g, px + inset, g.padY, "L2", "slb", width, flat);
    Key(g, px + inset, second, "L1", "sl", width, flat);
    Key(g, right, g.padY, "R2", "srb", width, flat);
    Key(g, right, second, "R1", "sr", width, flat);
    // Reads the bottom edge left by R1, so no other item may be drawn between the two.
    // Gamepad_Clusters starts from this padY.
    g.padY = R(self, "ui_bottom") + g.rowGap;
    // Select covers units 5 to 7 and Start 9 to 11, mirrored about the centre at 8.
    Key(g, px + 5 * u, g.padY + 1.5 * u, "Select", "select", 2 * u, flat);
    Key(g, px + 9 * u, g.padY + 1.5 * u, "Start", "start", 2 * u, flat);
}

}  // namespace texty

void Textui_RegisterLayoutGamepad(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_layout_gamepad", LayoutGamepad);
}
