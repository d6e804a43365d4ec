// The device's fixed-function lights and the material that the 3D light builtins set.
#pragma once

#include <cstdint>

// colour arguments are script colours (0xBBGGRR); the index is masked to 0..7.
void GR_D3D_SetAmbientLight(uint32_t scriptColour);
void GR_D3D_SetDirectionalLight(int index, float dx, float dy, float dz, uint32_t scriptColour);
void GR_D3D_SetPointLight(int index, float x, float y, float z, float range, uint32_t scriptColour);
void GR_D3D_EnableLight(int index, bool on);
