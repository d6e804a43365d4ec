// The graphics builtins of this module, registered family by family at their places in the
// graphics group (whose order is built where all its members meet), and the group's
// array-result helper.
#pragma once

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
