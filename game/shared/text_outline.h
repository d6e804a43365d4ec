// Text that reads over bricks and busy ground: a black outline goes first (the text drawn one
// pixel left, right, up, down and down-right), then the text itself, at the caller's place and
// in the caller's colour and alpha.
#pragma once

#include <functional>

#include "game/shared/runtime.h"

namespace gm {

// Where the outline's copies go, relative to the text, in drawing order.
inline constexpr int kTextOutlineCopies = 5;
inline constexpr int kTextOutline[kTextOutlineCopies][2] = {
    {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}};

// `draw` draws the text with its top left at the point given: once for each copy of the
// outline, in black, then once in the drawing colour.
void WithTextOutline(CObjectInstance* self, CObjectInstance* other, double x, double y,
                     const std::function<void(double, double)>& draw);

// draw_text with that outline.
void OutlinedText(CObjectInstance* self, CObjectInstance* other, double x, double y,
                  const Value& text);

}  // namespace gm
