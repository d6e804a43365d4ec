// The keyboard picture's frame values, which its tabs' key blocks share within one call.
#pragma once

#include "game/textui/textui.h"

namespace texty {

struct SKeyboard {
    CObjectInstance* self;
    CObjectInstance* other;
    double originX, originY;
    double keyW, keyH;  // one ordinary key, the picture's unit
    double gapX, gapY;
    double stepX, stepY;
    double rowX, rowY;  // the row cursor
};

// One key element; a shape below 0 passes none, so the element takes its own default.
void Keyboard_Key(const SKeyboard& k, double x, double y, const Value& label, const Value& binding,
                  double width, double height, int shape = -1);
double Keyboard_Right(const SKeyboard& k);
double Keyboard_Left(const SKeyboard& k);
double Keyboard_Round(const SKeyboard& k, double v);

// The "Main" tab: 74 keys in six rows ending at the F12 key's right edge.
void Keyboard_MainBlock(SKeyboard& k);
// The "Extras" tab: system keys, navigation block, arrows and number pad.
void Keyboard_ExtraKeys(SKeyboard& k);

}  // namespace texty
