// The graphics builtins for drawing colour and alpha, colour arithmetic, blending, clears,
// the 2D primitives and the corner-id switch, registered family by family where the graphics
// group puts them.
#include "engine/graphics/graphics_functions.h"

#include <iterator>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/graphics/device/colour.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/primitives.h"
#include "engine/platform/memory_manager.h"

namespace {

double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
float Float(VMValue* args, int i) {
    return static_cast<float>(Real(args, i));
}
// Rounded through a 32-bit float, halves to even.
int RoundF(VMValue* args, int i) {
    return Real_RoundToInt32(static_cast<double>(Float(args, i)));
}
int RoundD(VMValue* args, int i) {
    return Real_RoundToInt32(Real(args, i));
}
uint32_t ColourF(VMValue* args, int i) {
    return static_cast<uint32_t>(RoundF(args, i));
}
uint32_t ColourD(VMValue* args, int i) {
    return static_cast<uint32_t>(RoundD(args, i));
}
bool Flag(VMValue* args, int i) {
    return Float(args, i) >= 0.5f;
}
bool FlagAbove(VMValue* args, int i) {
    return Float(args, i) > 0.5f;
}

// Colour and alpha.
CODE_BUILTIN(F_DrawSetColour) {
    Draw_SetColour(ColourD(args, 0));
}
CODE_BUILTIN(F_DrawSetAlpha) {
    Draw_SetAlpha(Float(args, 0));
}
CODE_BUILTIN(F_DrawGetColour) {
    VMValue_SetReal(result, Draw_GetColour() & 0xFFFFFF);
}
CODE_BUILTIN(F_DrawGetAlpha) {
    VMValue_SetReal(result, Draw_GetAlpha());
}
CODE_BUILTIN(F_MakeColour) {
    double c = static_cast<double>(Real_ToInt32(Real(args, 0))) +
               static_cast<double>(Real_ToInt32(Real(args, 1))) * 256.0 +
               static_cast<double>(Real_ToInt32(Real(args, 2))) * 65536.0;
    VMValue_SetReal(result, c);
}
CODE_BUILTIN(F_MakeColourHSV) {
    VMValue_SetReal(result, Colour_FromHSV(Colour_MakeHSVTriple(RoundD(args, 0), RoundD(args, 1),
                                                                RoundD(args, 2))));
}
CODE_BUILTIN(F_ColourGetRed) {
    VMValue_SetReal(result, RoundD(args, 0) % 256);
}
CODE_BUILTIN(F_ColourGetGreen) {
    VMValue_SetReal(result, (RoundD(args, 0) / 256) % 256);
}
CODE_BUILTIN(F_ColourGetBlue) {
    VMValue_SetReal(result, (RoundD(args, 0) / 65536) % 256);
}
CODE_BUILTIN(F_ColourGetHue) {
    VMValue_SetReal(result, Colour_GetHSV(ColourD(args, 0)).hue);
}
CODE_BUILTIN(F_ColourGetSaturation) {
    VMValue_SetReal(result, Colour_GetHSV(ColourD(args, 0)).saturation);
}
CODE_BUILTIN(F_ColourGetValue) {
    VMValue_SetReal(result, Colour_GetHSV(ColourD(args, 0)).value);
}
CODE_BUILTIN(F_MergeColour) {
    VMValue_SetReal(result, Colour_Merge(ColourF(args, 0), ColourF(args, 1), Float(args, 2)));
}
CODE_BUILTIN(F_DrawSetBlendMode) {
    Draw_SetBlendMode(RoundF(args, 0));
}
CODE_BUILTIN(F_DrawSetBlendModeExt) {
    Draw_SetBlendFactors(RoundF(args, 0), RoundF(args, 1));
}
CODE_BUILTIN(F_DrawSetColourWriteEnable) {
    Draw_SetColourWriteEnable(FlagAbove(args, 0), FlagAbove(args, 1), FlagAbove(args, 2),
                              FlagAbove(args, 3));
}
CODE_BUILTIN(F_DrawSetAlphaTest) {
    Draw_SetAlphaTest(FlagAbove(args, 0));
}
CODE_BUILTIN(F_DrawSetAlphaTestRef) {
    Draw_SetAlphaTestRef(RoundD(args, 0));
}
CODE_BUILTIN(F_DrawGetAlphaTest) {
    VMValue_SetReal(result, Draw_GetAlphaTest() ? 1 : 0);
}
CODE_BUILTIN(F_DrawGetAlphaTestRef) {
    VMValue_SetReal(result, Draw_GetAlphaTestRef());
}
CODE_BUILTIN(F_DrawClear) {
    Draw_Clear(ColourF(args, 0) | 0xFF000000u);
}
CODE_BUILTIN(F_DrawClearAlpha) {
    Draw_ClearAlpha(ColourF(args, 0), Float(args, 1));
}
CODE_BUILTIN(F_ShaderEnableCornerId) {
    VMValue_SetReal(result, -1);
    if (argc != 1) {
        Code_Error_Report("draw_enable_corner_id: Illegal argument count", false);
        return;
    }
    if (args[0].Kind() != KIND_REAL) {
        Code_Error_Report("draw_enable_corner_id: Illegal argument type", false);
        return;
    }
    Draw_SetCornerIds(args[0].real > 0.5);
}

// Shapes.
CODE_BUILTIN(F_DrawPoint) {
    Draw_Point(Float(args, 0), Float(args, 1));
}
CODE_BUILTIN(F_DrawLine) {
    Draw_Line(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}
CODE_BUILTIN(F_DrawLineWidth) {
    Draw_LineWidth(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4));
}
CODE_BUILTIN(F_DrawRectangle) {
    Draw_Rectangle(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), Flag(args, 4));
}
CODE_BUILTIN(F_DrawRoundRect) {
    Draw_RoundRect(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), 10, 10,
                   Flag(args, 4));
}
CODE_BUILTIN(F_DrawRoundRectExt) {
    Draw_RoundRect(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                   Float(args, 5), Flag(args, 6));
}
CODE_BUILTIN(F_DrawTriangle) {
    Draw_Triangle(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                  Float(args, 5), Flag(args, 6));
}
CODE_BUILTIN(F_DrawCircle) {
    Draw_Circle(Float(args, 0), Float(args, 1), Float(args, 2), Flag(args, 3));
}
CODE_BUILTIN(F_DrawEllipse) {
    Draw_Ellipse(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), Flag(args, 4));
}
CODE_BUILTIN(F_DrawArrow) {
    Draw_Arrow(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4));
}
CODE_BUILTIN(F_DrawButton) {
    Draw_Button(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), Flag(args, 4));
}
CODE_BUILTIN(F_DrawHealthbar) {
    uint32_t minC = ColourF(args, 6), maxC = ColourF(args, 7);
    Draw_Healthbar(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                   ColourF(args, 5), minC, Colour_Merge(minC, maxC, 0.5f), maxC, RoundF(args, 8),
                   Flag(args, 9), Flag(args, 10));
}
CODE_BUILTIN(F_DrawPointColour) {
    Draw_PointColour(Float(args, 0), Float(args, 1), ColourF(args, 2));
}
CODE_BUILTIN(F_DrawLineColour) {
    Draw_LineColour(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3),
                    ColourF(args, 4), ColourF(args, 5));
}
CODE_BUILTIN(F_DrawLineWidthColour) {
    Draw_LineWidthColour(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3),
                         Float(args, 4), ColourF(args, 5), ColourF(args, 6));
}
CODE_BUILTIN(F_DrawRectangleColour) {
    Draw_RectangleColour(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3),
                         ColourF(args, 4), ColourF(args, 5), ColourF(args, 6), ColourF(args, 7),
                         Flag(args, 8));
}
CODE_BUILTIN(F_DrawRoundRectColour) {
    Draw_RoundRectColour(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), 10, 10,
                         ColourF(args, 4), ColourF(args, 5), Flag(args, 6));
}
CODE_BUILTIN(F_DrawRoundRectColourExt) {
    Draw_RoundRectColour(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3),
                         Float(args, 4), Float(args, 5), ColourF(args, 6), ColourF(args, 7),
                         Flag(args, 8));
}
CODE_BUILTIN(F_DrawTriangleColour) {
    Draw_TriangleColour(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3),
                        Float(args, 4), Float(args, 5), ColourF(args, 6), ColourF(args, 7),
                        ColourF(args, 8), Flag(args, 9));
}
CODE_BUILTIN(F_DrawCircleColour) {
    Draw_CircleColour(Float(args, 0), Float(args, 1), Float(args, 2), ColourF(args, 3),
                      ColourF(args, 4), Flag(args, 5));
}
CODE_BUILTIN(F_DrawEllipseColour) {
    Draw_EllipseColour(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3),
                       ColourF(args, 4), ColourF(args, 5), Flag(args, 6));
}
CODE_BUILTIN(F_DrawSetCirclePrecision) {
    Draw_SetCirclePrecision(RoundF(args, 0));
}
CODE_BUILTIN(F_DrawPrimitiveBegin) {
    Draw_PrimitiveBegin(RoundF(args, 0), -1);
}
CODE_BUILTIN(F_DrawPrimitiveBeginTexture) {
    if (!Draw_PrimitiveBegin(RoundD(args, 0), Code_GetArgPointer(args, 1)))
        Code_Error_Report("Illegal texture supplied.", true);
}
CODE_BUILTIN(F_DrawPrimitiveEnd) {
    Draw_PrimitiveEnd();
}
CODE_BUILTIN(F_DrawVertex) {
    Draw_Vertex(Float(args, 0), Float(args, 1));
}
CODE_BUILTIN(F_DrawVertexColour) {
    Draw_VertexColour(Float(args, 0), Float(args, 1), ColourF(args, 2), Float(args, 3));
}
CODE_BUILTIN(F_DrawVertexTexture) {
    Draw_VertexTexture(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}
CODE_BUILTIN(F_DrawVertexTextureColour) {
    Draw_VertexTextureColour(Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3),
                             ColourF(args, 4), Float(args, 5));
}

struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

constexpr SEntry kColourFunctions[] = {
    {"draw_set_color", F_DrawSetColour, 1},
    {"draw_set_colour", F_DrawSetColour, 1},
    {"draw_set_alpha", F_DrawSetAlpha, 1},
    {"draw_get_color", F_DrawGetColour, 0},
    {"draw_get_colour", F_DrawGetColour, 0},
    {"draw_get_alpha", F_DrawGetAlpha, 0},
    {"make_color", F_MakeColour, 3},
    {"make_colour", F_MakeColour, 3},
    {"make_color_rgb", F_MakeColour, 3},
    {"make_colour_rgb", F_MakeColour, 3},
    {"make_color_hsv", F_MakeColourHSV, 3},
    {"make_colour_hsv", F_MakeColourHSV, 3},
    {"color_get_red", F_ColourGetRed, 1},
    {"colour_get_red", F_ColourGetRed, 1},
    {"color_get_green", F_ColourGetGreen, 1},
    {"colour_get_green", F_ColourGetGreen, 1},
    {"color_get_blue", F_ColourGetBlue, 1},
    {"colour_get_blue", F_ColourGetBlue, 1},
    {"color_get_hue", F_ColourGetHue, 1},
    {"colour_get_hue", F_ColourGetHue, 1},
    {"color_get_saturation", F_ColourGetSaturation, 1},
    {"colour_get_saturation", F_ColourGetSaturation, 1},
    {"color_get_value", F_ColourGetValue, 1},
    {"colour_get_value", F_ColourGetValue, 1},
    {"merge_color", F_MergeColour, 3},
    {"merge_colour", F_MergeColour, 3},
    {"draw_set_blend_mode", F_DrawSetBlendMode, 1},
    {"draw_set_blend_mode_ext", F_DrawSetBlendModeExt, 2},
    {"draw_set_color_write_enable", F_DrawSetColourWriteEnable, 4},
    {"draw_set_colour_write_enable", F_DrawSetColourWriteEnable, 4},
    {"draw_set_alpha_test", F_DrawSetAlphaTest, 1},
    {"draw_set_alpha_test_ref_value", F_DrawSetAlphaTestRef, 1},
    {"draw_get_alpha_test", F_DrawGetAlphaTest, 0},
    {"draw_get_alpha_test_ref_value", F_DrawGetAlphaTestRef, 0},
    {"draw_clear", F_DrawClear, 1},
    {"draw_clear_alpha", F_DrawClearAlpha, 2},
};

constexpr SEntry kShapeFunctions[] = {
    {"draw_point", F_DrawPoint, 2},          {"draw_line", F_DrawLine, 4},
    {"draw_line_width", F_DrawLineWidth, 5}, {"draw_rectangle", F_DrawRectangle, 5},
    {"draw_roundrect", F_DrawRoundRect, 5},  {"draw_roundrect_ext", F_DrawRoundRectExt, 7},
    {"draw_triangle", F_DrawTriangle, 7},    {"draw_circle", F_DrawCircle, 4},
    {"draw_ellipse", F_DrawEllipse, 5},      {"draw_arrow", F_DrawArrow, 5},
    {"draw_button", F_DrawButton, 5},        {"draw_healthbar", F_DrawHealthbar, 11},
};

constexpr SEntry kPrimitiveFunctions[] = {
    {"draw_point_color", F_DrawPointColour, 3},
    {"draw_point_colour", F_DrawPointColour, 3},
    {"draw_line_color", F_DrawLineColour, 6},
    {"draw_line_colour", F_DrawLineColour, 6},
    {"draw_line_width_color", F_DrawLineWidthColour, 7},
    {"draw_line_width_colour", F_DrawLineWidthColour, 7},
    {"draw_rectangle_color", F_DrawRectangleColour, 9},
    {"draw_rectangle_colour", F_DrawRectangleColour, 9},
    {"draw_roundrect_color", F_DrawRoundRectColour, 7},
    {"draw_roundrect_colour", F_DrawRoundRectColour, 7},
    {"draw_roundrect_color_ext", F_DrawRoundRectColourExt, 9},
    {"draw_roundrect_colour_ext", F_DrawRoundRectColourExt, 9},
    {"draw_triangle_color", F_DrawTriangleColour, 10},
    {"draw_triangle_colour", F_DrawTriangleColour, 10},
    {"draw_circle_color", F_DrawCircleColour, 6},
    {"draw_circle_colour", F_DrawCircleColour, 6},
    {"draw_ellipse_color", F_DrawEllipseColour, 7},
    {"draw_ellipse_colour", F_DrawEllipseColour, 7},
    {"draw_set_circle_precision", F_DrawSetCirclePrecision, 1},
    {"draw_primitive_begin", F_DrawPrimitiveBegin, 1},
    {"draw_primitive_begin_texture", F_DrawPrimitiveBeginTexture, 2},
    {"draw_primitive_end", F_DrawPrimitiveEnd, 0},
    {"draw_vertex", F_DrawVertex, 2},
    {"draw_vertex_color", F_DrawVertexColour, 4},
    {"draw_vertex_colour", F_DrawVertexColour, 4},
    {"draw_vertex_texture", F_DrawVertexTexture, 4},
    {"draw_vertex_texture_color", F_DrawVertexTextureColour, 6},
    {"draw_vertex_texture_colour", F_DrawVertexTextureColour, 6},
};

void RegisterAll(const SEntry* entries, size_t count) {
    for (size_t i = 0; i < count; ++i)
        Code_Function_Register(entries[i].name, entries[i].function, entries[i].argc);
}

}  // namespace

void F_DrawSetColour_Direct(int32_t colour) {
    Draw_SetColour(static_cast<uint32_t>(colour));
}
void F_DrawSetAlpha_Direct(float alpha) {
    Draw_SetAlpha(alpha);
}
// Wraps around at 32 bits, as the native sum does.
int32_t F_MakeColourRGB_Direct(int32_t red, int32_t green, int32_t blue) {
    return static_cast<int32_t>(static_cast<uint32_t>(red) + (static_cast<uint32_t>(green) << 8) +
                                (static_cast<uint32_t>(blue) << 16));
}
void F_DrawSetBlendMode_Direct(int32_t mode) {
    Draw_SetBlendMode(mode);
}

void Graphics_ReturnRealArray(VMValue* result, int count, const double* values) {
    VMValue_Free(result);
    if (count <= 0) {
        // No values is still an array: one row of length 0.
        VMArray* array = Code_NewArrayBlock(result);
        array->rows = static_cast<VMArrayRow*>(MEM_ALLOC_CLEAR(sizeof(VMArrayRow)));
        array->rowCount = 1;
        result->kind = KIND_ARRAY;
        result->arr = array;
        return;
    }
    for (int i = count - 1; i >= 0; --i) {  // the last first, so the row grows once
        VMValue* slot = Code_ArrayElementForWrite(result, i);
        if (slot) VMValue_SetReal(slot, values[i]);
    }
}

void Graphics_RegisterColourFunctions() {
    RegisterAll(kColourFunctions, std::size(kColourFunctions));
}

void Graphics_RegisterShapeFunctions() {
    RegisterAll(kShapeFunctions, std::size(kShapeFunctions));
}

void Graphics_RegisterPrimitiveFunctions() {
    RegisterAll(kPrimitiveFunctions, std::size(kPrimitiveFunctions));
}

void Graphics_RegisterCornerIdFunction() {
    Code_Function_Register("shader_enable_corner_id", F_ShaderEnableCornerId, 1);
}
