// The graphics builtins for drawing colour and alpha, colour arithmetic, blending, clears,
// the 2D primitives, paths and the texture handles; InitGraphicsFunctions registers them
// with the sprite and background texture builtins in the group's order.
#include "engine/graphics/graphics_functions.h"

#include <cmath>

#include "engine/background/background_functions.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/font/font_functions.h"
#include "engine/font/text_functions.h"
#include "engine/graphics/colour.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/render_state_cache.h"
#include "engine/graphics/screen_capture_functions.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/vertex_batcher.h"
#include "engine/graphics/window_functions.h"
#include "engine/path/path_table.h"
#include "engine/room/tile_functions.h"
#include "engine/sprite/sprite_functions.h"
#include "engine/texture/texture_table.h"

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
CODE_BUILTIN(F_DrawPath) {
    CMotionPath* path = Path_Data(RoundF(args, 0));
    if (!path) {
        Code_Error_Report("Trying to drawn non-existing path.", false);
        return;
    }
    if (Flag(args, 3))
        path->Draw(0, 0, true);
    else
        path->Draw(Float(args, 1), Float(args, 2), false);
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

// Textures.
CODE_BUILTIN(F_TextureExists) {
    VMValue_SetReal(result, Texture_Exists(Code_GetArgPointer(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_TextureGetWidth) {
    VMValue_SetReal(result, Texture_GetWidth(Code_GetArgPointer(args, 0)));
}
CODE_BUILTIN(F_TextureGetHeight) {
    VMValue_SetReal(result, Texture_GetHeight(Code_GetArgPointer(args, 0)));
}
CODE_BUILTIN(F_TexturePreload) {
    Texture_Preload(Code_GetArgPointer(args, 0));
}
CODE_BUILTIN(F_TextureSetPriority) {
    Texture_SetPriority(Code_GetArgPointer(args, 0), Real_ToInt32(std::floor(Real(args, 1))));
}
CODE_BUILTIN(F_TextureSetInterpolation) {
    Draw_SetInterpolation(Flag(args, 0));
}
CODE_BUILTIN(F_TextureSetInterpolationExt) {
    int stage = Real_ToInt32(std::floor(Real(args, 0)));
    if (stage >= 0 && stage < 8) Draw_SetInterpolationStage(stage, Flag(args, 1));
}
CODE_BUILTIN(F_TextureSetBlending) {
    GR_D3D_FlushBatch();
    Draw_SetTextureBlending(Flag(args, 0));
}
CODE_BUILTIN(F_TextureSetRepeat) {
    Draw_SetRepeat(Flag(args, 0));
}
CODE_BUILTIN(F_TextureSetRepeatExt) {
    int stage = Real_ToInt32(std::floor(Real(args, 0)));
    if (stage >= 0 && stage < 8) Draw_SetRepeatStage(stage, Flag(args, 1));
}

// One registration: a builtin, or (name null) a registrar of another module whose builtins
// belong at that place of the group.
struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
    void (*registrar)();
};

// The group in its registration order. Families whose modules do not exist yet (sprite and
// background drawing, skeletons) take their places in this order when they come.
constexpr SEntry kGroup[] = {
    {nullptr, nullptr, 0, Window_RegisterFunctions},
    {nullptr, nullptr, 0, ScreenCapture_RegisterFunctions},
    {"draw_set_color", F_DrawSetColour, 1, nullptr},
    {"draw_set_colour", F_DrawSetColour, 1, nullptr},
    {"draw_set_alpha", F_DrawSetAlpha, 1, nullptr},
    {"draw_get_color", F_DrawGetColour, 0, nullptr},
    {"draw_get_colour", F_DrawGetColour, 0, nullptr},
    {"draw_get_alpha", F_DrawGetAlpha, 0, nullptr},
    {"make_color", F_MakeColour, 3, nullptr},
    {"make_colour", F_MakeColour, 3, nullptr},
    {"make_color_rgb", F_MakeColour, 3, nullptr},
    {"make_colour_rgb", F_MakeColour, 3, nullptr},
    {"make_color_hsv", F_MakeColourHSV, 3, nullptr},
    {"make_colour_hsv", F_MakeColourHSV, 3, nullptr},
    {"color_get_red", F_ColourGetRed, 1, nullptr},
    {"colour_get_red", F_ColourGetRed, 1, nullptr},
    {"color_get_green", F_ColourGetGreen, 1, nullptr},
    {"colour_get_green", F_ColourGetGreen, 1, nullptr},
    {"color_get_blue", F_ColourGetBlue, 1, nullptr},
    {"colour_get_blue", F_ColourGetBlue, 1, nullptr},
    {"color_get_hue", F_ColourGetHue, 1, nullptr},
    {"colour_get_hue", F_ColourGetHue, 1, nullptr},
    {"color_get_saturation", F_ColourGetSaturation, 1, nullptr},
    {"colour_get_saturation", F_ColourGetSaturation, 1, nullptr},
    {"color_get_value", F_ColourGetValue, 1, nullptr},
    {"colour_get_value", F_ColourGetValue, 1, nullptr},
    {"merge_color", F_MergeColour, 3, nullptr},
    {"merge_colour", F_MergeColour, 3, nullptr},
    {"draw_set_blend_mode", F_DrawSetBlendMode, 1, nullptr},
    {"draw_set_blend_mode_ext", F_DrawSetBlendModeExt, 2, nullptr},
    {"draw_set_color_write_enable", F_DrawSetColourWriteEnable, 4, nullptr},
    {"draw_set_colour_write_enable", F_DrawSetColourWriteEnable, 4, nullptr},
    {"draw_set_alpha_test", F_DrawSetAlphaTest, 1, nullptr},
    {"draw_set_alpha_test_ref_value", F_DrawSetAlphaTestRef, 1, nullptr},
    {"draw_get_alpha_test", F_DrawGetAlphaTest, 0, nullptr},
    {"draw_get_alpha_test_ref_value", F_DrawGetAlphaTestRef, 0, nullptr},
    {"draw_clear", F_DrawClear, 1, nullptr},
    {"draw_clear_alpha", F_DrawClearAlpha, 2, nullptr},
    {"draw_point", F_DrawPoint, 2, nullptr},
    {"draw_line", F_DrawLine, 4, nullptr},
    {"draw_line_width", F_DrawLineWidth, 5, nullptr},
    {"draw_rectangle", F_DrawRectangle, 5, nullptr},
    {"draw_roundrect", F_DrawRoundRect, 5, nullptr},
    {"draw_roundrect_ext", F_DrawRoundRectExt, 7, nullptr},
    {"draw_triangle", F_DrawTriangle, 7, nullptr},
    {"draw_circle", F_DrawCircle, 4, nullptr},
    {"draw_ellipse", F_DrawEllipse, 5, nullptr},
    {"draw_arrow", F_DrawArrow, 5, nullptr},
    {"draw_button", F_DrawButton, 5, nullptr},
    {"draw_healthbar", F_DrawHealthbar, 11, nullptr},
    {"draw_path", F_DrawPath, 4, nullptr},
    {"draw_point_color", F_DrawPointColour, 3, nullptr},
    {"draw_point_colour", F_DrawPointColour, 3, nullptr},
    {"draw_line_color", F_DrawLineColour, 6, nullptr},
    {"draw_line_colour", F_DrawLineColour, 6, nullptr},
    {"draw_line_width_color", F_DrawLineWidthColour, 7, nullptr},
    {"draw_line_width_colour", F_DrawLineWidthColour, 7, nullptr},
    {"draw_rectangle_color", F_DrawRectangleColour, 9, nullptr},
    {"draw_rectangle_colour", F_DrawRectangleColour, 9, nullptr},
    {"draw_roundrect_color", F_DrawRoundRectColour, 7, nullptr},
    {"draw_roundrect_colour", F_DrawRoundRectColour, 7, nullptr},
    {"draw_roundrect_color_ext", F_DrawRoundRectColourExt, 9, nullptr},
    {"draw_roundrect_colour_ext", F_DrawRoundRectColourExt, 9, nullptr},
    {"draw_triangle_color", F_DrawTriangleColour, 10, nullptr},
    {"draw_triangle_colour", F_DrawTriangleColour, 10, nullptr},
    {"draw_circle_color", F_DrawCircleColour, 6, nullptr},
    {"draw_circle_colour", F_DrawCircleColour, 6, nullptr},
    {"draw_ellipse_color", F_DrawEllipseColour, 7, nullptr},
    {"draw_ellipse_colour", F_DrawEllipseColour, 7, nullptr},
    {"draw_set_circle_precision", F_DrawSetCirclePrecision, 1, nullptr},
    {"draw_primitive_begin", F_DrawPrimitiveBegin, 1, nullptr},
    {"draw_primitive_begin_texture", F_DrawPrimitiveBeginTexture, 2, nullptr},
    {"draw_primitive_end", F_DrawPrimitiveEnd, 0, nullptr},
    {"draw_vertex", F_DrawVertex, 2, nullptr},
    {"draw_vertex_color", F_DrawVertexColour, 4, nullptr},
    {"draw_vertex_colour", F_DrawVertexColour, 4, nullptr},
    {"draw_vertex_texture", F_DrawVertexTexture, 4, nullptr},
    {"draw_vertex_texture_color", F_DrawVertexTextureColour, 6, nullptr},
    {"draw_vertex_texture_colour", F_DrawVertexTextureColour, 6, nullptr},
    // sprite_get_uvs and sprite_get_texture, then the background and the font pairs.
    {nullptr, nullptr, 0, Sprite_RegisterTextureFunctions},
    {nullptr, nullptr, 0, Background_RegisterTextureFunctions},
    {nullptr, nullptr, 0, Font_RegisterTextureFunctions},
    {"texture_exists", F_TextureExists, 1, nullptr},
    {"texture_set_interpolation", F_TextureSetInterpolation, 1, nullptr},
    {"texture_set_interpolation_ext", F_TextureSetInterpolationExt, 2, nullptr},
    {"texture_set_blending", F_TextureSetBlending, 1, nullptr},
    {"texture_set_repeat", F_TextureSetRepeat, 1, nullptr},
    {"texture_set_repeat_ext", F_TextureSetRepeatExt, 2, nullptr},
    {"texture_get_width", F_TextureGetWidth, 1, nullptr},
    {"texture_get_height", F_TextureGetHeight, 1, nullptr},
    {"texture_preload", F_TexturePreload, 1, nullptr},
    {"texture_set_priority", F_TextureSetPriority, 2, nullptr},
    {nullptr, nullptr, 0, Text_RegisterFunctions},
    {"shader_enable_corner_id", F_ShaderEnableCornerId, 1, nullptr},
    {nullptr, nullptr, 0, Tile_RegisterFunctions},
    {nullptr, nullptr, 0, Surface_RegisterFunctions},
    {nullptr, nullptr, 0, Window_RegisterVectorSwitches},
};

}  // namespace

void Graphics_ReturnRealArray(VMValue* result, int count, const double* values) {
    VMValue_Free(result);
    for (int i = count - 1; i >= 0; --i) {  // the last first, so the row grows once
        VMValue* slot = Code_ArrayElementForWrite(result, i);
        if (slot) VMValue_SetReal(slot, values[i]);
    }
}

void InitGraphicsFunctions() {
    for (const SEntry& e : kGroup) {
        if (e.name)
            Code_Function_Register(e.name, e.function, e.argc);
        else
            e.registrar();
    }
}
