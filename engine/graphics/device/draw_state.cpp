// Process-wide drawing colour, alpha and depth state.
#include "engine/graphics/device/draw_state.h"

#include <algorithm>

#include "engine/graphics/device/colour.h"
#include "engine/graphics/device/render_state_cache.h"

SDrawQuadState g_drawQuadState;

namespace {
uint32_t g_colour = 0xFF000000;
}  // namespace

void Draw_SetColour(uint32_t c) {
    g_colour = Colour_ToARGB(c, g_drawQuadState.alpha);
}

void Draw_SetAlpha(float alpha) {
    alpha = alpha > 1 ? 1 : (alpha < 0 || alpha != alpha ? 0 : alpha);
    g_drawQuadState.alpha = static_cast<int>(alpha * 255.0f);
    g_colour = Colour_SetAlpha(g_colour, g_drawQuadState.alpha);
}

uint32_t Draw_GetColour() {
    // The swap is its own inverse.
    return Colour_ToARGB(g_colour & 0xFFFFFF, g_drawQuadState.alpha);
}

uint32_t Draw_GetDeviceColour() {
    return g_colour;
}

float Draw_GetAlpha() {
    return static_cast<float>(g_drawQuadState.alpha) / 255.0f;
}

uint32_t Draw_MakeColour(int red, int green, int blue) {
    return static_cast<uint32_t>(red & 255) | static_cast<uint32_t>(green & 255) << 8 |
           static_cast<uint32_t>(blue & 255) << 16;
}

void Draw_SetDepth(float depth) {
    g_drawQuadState.depth = Draw_Get3DMode() ? std::clamp(depth, -16000.0f, 16000.0f) : 0.0f;
}

void Draw_SetCornerIds(bool on) {
    g_drawQuadState.cornerIds = on;
}

void Draw_Clear(uint32_t colour) {
    GR_D3D_Clear(colour, 1.0f, 7);
}

// The alpha byte is OR-ed over the colour as it comes: a colour with a top byte keeps it.
void Draw_ClearAlpha(uint32_t c, float alpha) {
    Draw_Clear(c | static_cast<uint32_t>(Colour_UnitToByte(alpha)) << 24);
}

void Draw_ResetColourState() {
    g_colour = 0xFF000000;
    g_drawQuadState = SDrawQuadState{};
}
