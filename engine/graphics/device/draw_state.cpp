// Process-wide drawing colour, alpha and depth state.
#include "engine/graphics/device/draw_state.h"

#include <algorithm>

#include "engine/graphics/device/colour.h"
#include "engine/graphics/device/render_state_cache.h"

namespace {
uint32_t g_colour = 0xFF000000;
int g_alpha = 255;
float g_depth = 0;
bool g_cornerIds = false;
}  // namespace

void Draw_SetColour(uint32_t c) {
    g_colour = Colour_ToARGB(c, g_alpha);
}

void Draw_SetAlpha(float alpha) {
    alpha = alpha > 1 ? 1 : (alpha < 0 || alpha != alpha ? 0 : alpha);
    g_alpha = static_cast<int>(alpha * 255.0f);
    g_colour = Colour_SetAlpha(g_colour, g_alpha);
}

uint32_t Draw_GetColour() {
    return Colour_ToARGB(g_colour & 0xFFFFFF, g_alpha);  // the swap is its own inverse
}

uint32_t Draw_GetDeviceColour() {
    return g_colour;
}

int Draw_GetAlphaByte() {
    return g_alpha;
}

float Draw_GetAlpha() {
    return static_cast<float>(g_alpha) / 255.0f;
}

uint32_t Draw_MakeColour(int red, int green, int blue) {
    return static_cast<uint32_t>(red & 255) | static_cast<uint32_t>(green & 255) << 8 |
           static_cast<uint32_t>(blue & 255) << 16;
}

void Draw_SetDepth(float depth) {
    g_depth = Draw_Get3DMode() ? std::clamp(depth, -16000.0f, 16000.0f) : 0.0f;
}

float Draw_GetDepth() {
    return g_depth;
}

void Draw_SetCornerIds(bool on) {
    g_cornerIds = on;
}

bool Draw_GetCornerIds() {
    return g_cornerIds;
}

void Draw_Clear(uint32_t colour) {
    GR_D3D_Clear(colour, 1.0f, 7);
}

void Draw_ClearAlpha(uint32_t c, float alpha) {
    Draw_Clear((c & 0xFFFFFF) | static_cast<uint32_t>(Colour_UnitToByte(alpha)) << 24);
}

void Draw_ResetColourState() {
    g_colour = 0xFF000000;
    g_alpha = 255;
    g_depth = 0;
    g_cornerIds = false;
}
