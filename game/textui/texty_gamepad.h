// The gamepad picture's frame values: the device prefix and the sizes that one drawing call
// derives from the game area and the font, shared by its outline and its four clusters.
#pragma once

#include <string>

#include "game/textui/textui.h"

namespace texty {

struct SGamepad {
    CObjectInstance* self;
    CObjectInstance* other;
    bool buttons;       // the button view (group 0); any other group is the axis view
    std::string term;   // the chosen device's prefix of every binding: j1, j2, g1 ...
    double textHeight;  // one line of the current font
    double rowGap;      // between the shoulder rows, and below them
    double unit;        // always even, so the picture is 16 x 10 units with a square grid
    double padX;        // picture_left: centres the 16-unit picture on the game width
    double padY;        // row_top: the picture's origin row, moved down by the shoulder rows
    double half;        // half_unit
    double dirGap;      // arm_inner: a cluster's centre to the near edge of its arrows
    double dirReach;    // arm_reach: the same to their far edge
    double circleR;     // ring_radius
    double faceGap;     // face_inner
    double faceReach;   // face_reach
    double headHalf;    // knob_radius
    double headTravel;  // knob_travel: a fully pushed head just reaches the arrows' far edge
    double axisThickness, axisReach, axisLength;
    double pageAlpha;
};

// The sizes for a picture whose device row stands at (x, y).
void Gamepad_Metrics(SGamepad& g, double x, double y);
// The shoulder rows, Select and Start under the top contour; leaves padY below them.
void Gamepad_Shoulders(SGamepad& g);
// The d-pad, the two sticks and the face buttons.
void Gamepad_Clusters(SGamepad& g);

}  // namespace texty
