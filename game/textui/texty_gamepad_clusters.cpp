// The gamepad picture's four clusters, each in its circle: the d-pad and the left stick, the
// right stick and the face buttons; arrows or round buttons in the button view, two axes in
// the axis view, and a head on each stick.
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/texty_gamepad.h"

namespace {

using namespace texty;

// One cluster: where its centre lies in picture units, its four buttons' terms (up, left,
// right, down; "-" marks the negative half of an axis), the axes' terms and styles, and the
// stick whose head it shows, if any.
struct SCluster {
    double cx, cy;
    const char* buttons[4];
    bool round;  // face buttons: round and closer to the centre
    const char* axisX;
    const char* axisY;
    int axisStyle;  // the horizontal style; the vertical one is the next
    const char* headX;
    const char* headY;
};

constexpr SCluster kClusters[] = {
    {1.5, 2, {"pu", "pl", "pr", "pd"}, false, "px", "py", 2, nullptr, nullptr},
    {4.5, 4.5, {"-aly", "-alx", "alx", "aly"}, false, "alx", "aly", 0, "alx", "aly"},
    {11.5, 4.5, {"-ary", "-arx", "arx", "ary"}, false, "arx", "ary", 0, "arx", "ary"},
    {14.5, 2, {"b4", "b3", "b2", "b1"}, true, "fx", "fy", 6, nullptr, nullptr}};

// The device prefix goes after a leading "-".
std::string Binding(const SGamepad& g, const char* term) {
    return term[0] == '-' ? "-" + g.term + (term + 1) : g.term + term;
}

void Circle(const SGamepad& g, double x, double y) {
    const Value hook = gm::Get(g.self, "texty_layout_circle_script");
    if (Real_CompiledLt(hook.Real(), 0))
        gm::Script(g.self, g.other, res::script::draw_circle_px, {x, y, g.circleR, 1});
    else
        gm::Call(g.self, g.other, "script_execute", {hook.Int(), x, y, g.circleR});
}

void Draw(const SGamepad& g, const SCluster& c) {
    CObjectInstance *self = g.self, *other = g.other;
    const double x = g.padX + c.cx * g.unit, y = g.padY + c.cy * g.unit;
    SetAlpha(self, g.pageAlpha * 0.3);
    Circle(g, x, y);
    if (c.headX) {
        SetAlpha(self, g.pageAlpha * 0.2);
        gm::Script(self, other, res::script::dp_texty_layout_head,
                   {x, y, g.headTravel, g.headHalf, Binding(g, c.headX), Binding(g, c.headY)});
    }
    SetAlpha(self, g.pageAlpha);
    if (!g.buttons) {
        gm::Script(
            self, other, res::script::dp_texty_layout_axis,
            {x - g.axisReach, y, Binding(g, c.axisX), g.axisLength, g.axisThickness, c.axisStyle});
        gm::Script(self, other, res::script::dp_texty_layout_axis,
                   {x, y - g.axisReach, Binding(g, c.axisY), g.axisLength, g.axisThickness,
                    c.axisStyle + 1});
        return;
    }
    const double gap = c.round ? g.faceGap : g.dirGap;
    const double reach = c.round ? g.faceReach : g.dirReach;
    const double corners[4][2] = {{x - g.half, y - reach},
                                  {x - reach, y - g.half},
                                  {x + gap, y - g.half},
                                  {x - g.half, y + gap}};
    for (int k = 0; k < 4; ++k)
        gm::Script(self, other, res::script::dp_texty_layout_button,
                   {corners[k][0], corners[k][1], "", Binding(g, c.buttons[k]), g.unit, g.unit,
                    c.round ? 6 : 2 + k});
}

}  // namespace

namespace texty {

void Gamepad_Clusters(SGamepad& g) {
    for (const SCluster& cluster : kClusters)
        Draw(g, cluster);
}

}  // namespace texty
