// The eight script lights and the ambient colour, kept both on the device and in the table a
// bound shader's light uniforms are sent from.
#pragma once

#include <cstdint>

struct SLightTable {
    float positionRange[8][4] = {};
    float colour[8][4] = {};
    float direction[8][4] = {};
    float enabled[8] = {};
    uint32_t ambient = 0;
};
const SLightTable& Light_Table();
void Light_ResetTable();

void Light_DefineAmbient(uint32_t scriptColour);
// False (with the runtime error) for an index outside 0..7.
bool Light_DefineDirection(int index, float dx, float dy, float dz, uint32_t scriptColour);
bool Light_DefinePoint(int index, float x, float y, float z, float range, uint32_t scriptColour);
bool Light_Enable(int index, bool on);
