// The light table and the light definitions sent to the device.
#include "engine/graphics/d3d/d3d_lights.h"

#include <cmath>

#include "engine/code/code_error.h"
#include "engine/graphics/device/lights.h"

namespace {

// Keeps what was last defined, next to the copy sent to the device. Light_Table hands out a
// reference to this one object, so its readers see later changes.
SLightTable g_lights;

bool IndexOk(int index) {
    if (index >= 0 && index <= 7) return true;
    Code_Error_Report("Light index out of range - must be between 0 and 7 (inclusive)", false);
    return false;
}

void StoreColour(int index, uint32_t c) {
    // About 1/255, so a byte of 255 becomes 1. The lowest byte goes first: 0x0000FF gives 1, 0, 0,
    // 1.
    constexpr float kByte = 0.003921569f;
    float* out = g_lights.colour[index];
    out[0] = static_cast<float>(c & 255) * kByte;
    out[1] = static_cast<float>((c >> 8) & 255) * kByte;
    out[2] = static_cast<float>((c >> 16) & 255) * kByte;
    out[3] = 1.0f;
}

void Store(float (&row)[4], float a, float b, float c, float d) {
    row[0] = a, row[1] = b, row[2] = c, row[3] = d;
}

}  // namespace

const SLightTable& Light_Table() {
    return g_lights;
}
void Light_ResetTable() {
    g_lights = SLightTable{};
}

void Light_DefineAmbient(uint32_t scriptColour) {
    g_lights.ambient = scriptColour;
    GR_D3D_SetAmbientLight(scriptColour);
}

bool Light_DefineDirection(int index, float dx, float dy, float dz, uint32_t scriptColour) {
    if (!IndexOk(index)) return false;
    // Scales to unit length: 0, 3, 4 has length 5, so f is 0.2.
    float f = 1.0f / std::sqrt(dx * dx + dy * dy + dz * dz);
    StoreColour(index, scriptColour);
    // The table stores the reversed direction, while the device gets the unreversed one: 0, 0, -2
    // is stored as 0, 0, 1 and sent as 0, 0, -1.
    Store(g_lights.direction[index], -dx * f, -dy * f, -dz * f, 1.0f);
    // Clears what an earlier point light left in this slot.
    Store(g_lights.positionRange[index], 0, 0, 0, 0);
    GR_D3D_SetDirectionalLight(index, dx * f, dy * f, dz * f, scriptColour);
    return true;
}

bool Light_DefinePoint(int index, float x, float y, float z, float range, uint32_t scriptColour) {
    if (!IndexOk(index)) return false;
    Store(g_lights.direction[index], 0, 0, 0, 0);
    Store(g_lights.positionRange[index], x, y, z, range);
    StoreColour(index, scriptColour);
    GR_D3D_SetPointLight(index, x, y, z, range, scriptColour);
    return true;
}

bool Light_Enable(int index, bool on) {
    if (!IndexOk(index)) return false;
    // Separate from defining: neither define function touches this flag.
    g_lights.enabled[index] = on ? 1.0f : 0.0f;
    GR_D3D_EnableLight(index, on);
    return true;
}
