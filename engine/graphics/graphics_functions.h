// The graphics builtins of this module, registered family by family at their places in the
// graphics group (whose order is built where all its members meet), and the group's
// array-result helper.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

// draw_set_color to draw_clear_alpha.
void Graphics_RegisterColourFunctions();
// draw_point to draw_healthbar.
void Graphics_RegisterShapeFunctions();
// draw_point_color to draw_vertex_texture_colour.
void Graphics_RegisterPrimitiveFunctions();
// shader_enable_corner_id.
void Graphics_RegisterCornerIdFunction();
// Makes result a one-row array of count reals.
void Graphics_ReturnRealArray(VMValue* result, int count, const double* values);

// What draw_set_colour, draw_set_alpha, make_colour_rgb and draw_set_blend_mode do, for compiled
// code that calls them with native arguments.
void F_DrawSetColour_Direct(int32_t colour);
void F_DrawSetAlpha_Direct(float alpha);
int32_t F_MakeColourRGB_Direct(int32_t red, int32_t green, int32_t blue);
void F_DrawSetBlendMode_Direct(int32_t mode);
