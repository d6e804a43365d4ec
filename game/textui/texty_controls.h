// The controls page's stages and the values one frame of the page hands between them.
#pragma once

#include "game/textui/textui.h"

namespace texty {

// Locals of one frame of the controls page, measured after the button bar.
struct SControls {
    CObjectInstance* self;
    CObjectInstance* other;
    double scheme;  // texty_scheme as the frame began: it fixes the view of the whole frame
    bool save, dismiss, back;
    double leftX;       // the content's left edge
    double rowY;        // the first content row, one gap below the bar
    double rowStep;     // one line of text plus the vertical gap
    double spaceWidth;  // the gap between the widgets of a row
    bool unfocus;       // the focused field gives up the focus in this frame
};

// The scheme list: the typed name's commit, the caption, one row per scheme and the one row
// action of the frame.
void Controls_SchemeList(SControls& page);
// The editing view: the binding list, or the editor of one binding.
void Controls_BindingList(SControls& page);
void Controls_BindingEditor(SControls& page);

// Widgets as the stages call them.
bool Button(const SControls& page, double x, double y, const Value& text, double enabled = 1);
void Label(const SControls& page, double x, double y, const Value& text, double alpha);
void Input(const SControls& page, double x, double y, const Value& format, const Value& text,
           int id);

// Element [scheme, column] of a two-dimensional controller array.
inline int32_t Cell(double scheme, double column) {
    return Real_ToInt32(scheme) * ARRAY_ROW_STRIDE + Real_ToInt32(column);
}

}  // namespace texty
