// The audio views' painter over the screen: outlined text in the engine's debug font (the
// default font) and filled rectangles, in device colours turned into script colours.
#include <string>

#include "engine/font/text.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/window_state.h"
#include "engine/sound/audio_debug_views.h"

namespace {

// 0xAARRGGBB to the script's 0xBBGGRR.
uint32_t ScriptColour(uint32_t argb) {
    return ((argb >> 16) & 0xffu) | (argb & 0xff00u) | ((argb & 0xffu) << 16);
}

float Alpha(uint32_t argb) {
    return float(argb >> 24) / 255.0f;
}

// Runs the drawing with the debug font selected and left-top alignment, then puts them back.
template <class Draw>
void WithDebugFont(Draw draw) {
    const int font = Text_GetFont(), h = Text_GetHAlign(), v = Text_GetVAlign();
    Text_SetFont(-1);
    Text_SetHAlign(0);
    Text_SetVAlign(0);
    draw();
    Text_SetFont(font);
    Text_SetHAlign(h);
    Text_SetVAlign(v);
}

}  // namespace

SAudioViewPainter Audio_ScreenPainter() {
    SAudioViewPainter p;
    p.textWidth = [](const char* text) {
        int width = 0;
        WithDebugFont([&] { width = Text_Width(text, -1, -1); });
        return width;
    };
    p.text = [](float x, float y, uint32_t outline, uint32_t colour, const char* text) {
        WithDebugFont([&] {
            const uint32_t o = ScriptColour(outline), c = ScriptColour(colour);
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                Text_DrawColour(x + float(dx), y + float(dy), text, -1, -1, o, o, o, o,
                                Alpha(outline));
            Text_DrawColour(x, y, text, -1, -1, c, c, c, c, Alpha(colour));
        });
    };
    p.rect = [](float x, float y, float width, float height, uint32_t colour) {
        const float alpha = Draw_GetAlpha();
        Draw_SetAlpha(Alpha(colour));
        const uint32_t c = ScriptColour(colour);
        Draw_RectangleColour(x, y, x + width - 1.0f, y + height - 1.0f, c, c, c, c, false);
        Draw_SetAlpha(alpha);
    };
    p.clientWidth = Window_GetClientWidth();
    p.clientHeight = Window_GetClientHeight();
    return p;
}
