// A black outline under a text, so it reads wherever it is drawn.
#include "game/shared/text_outline.h"

namespace gm {

void WithTextOutline(CObjectInstance* self, CObjectInstance* other, double x, double y,
                     const std::function<void(double, double)>& draw) {
    const Value colour = Call(self, other, "draw_get_colour");
    Call(self, other, "draw_set_colour", {0});
    for (const auto& [dx, dy] : kTextOutline)
        draw(x + dx, y + dy);
    Call(self, other, "draw_set_colour", {colour});
    draw(x, y);
}

void OutlinedText(CObjectInstance* self, CObjectInstance* other, double x, double y,
                  const Value& text) {
    WithTextOutline(self, other, x, y, [&](double tx, double ty) {
        Call(self, other, "draw_text", {tx, ty, text});
    });
}

}  // namespace gm
