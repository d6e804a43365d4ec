// The 2D primitives through their builtins: exact golden images, vertex counts, circle
// precision, the drawing colour and alpha state with the colour conversions, and the state
// record that tells whether a pass of shapes would draw the same again.
#include "engine/graphics/primitives.h"

#include <functional>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/graphics/device/colour.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/graphics/shape_state.h"
#include "engine/run/graphics_group.h"
#include "engine/run/module_wiring.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

// A small target keeps the golden images small. The shapes below are placed by hand to fit 64 by
// 48, so changing either side shifts what the goldens and the edge cases cover.
constexpr int kTargetW = 64, kTargetH = 48;

// Tests drive the drawing code the way a script does: CallBuiltin changes the shared drawing state
// or queues vertices, and the result is checked as a count still pending in the batch, as target
// pixels or as a golden image. The colour, alpha and precision state is global, so it is reset
// before each test.
class PrimitivesTest : public GraphicsTest {
protected:
    // No device is started here. The tests that only check state or conversions run without one,
    // and those that draw call StartDevice themselves.
    void SetUp() override {
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        InitGraphicsFunctions(Runner_RoomRegistrars().tileFunctions);
        Draw_ResetColourState();
        Draw_SetCirclePrecisionDefault();
    }
    void TearDown() override {
        Code_Function_FreeAll();
        GraphicsTest::TearDown();
    }
    // Reads the batch without flushing it, so a call must come before anything that sends the
    // vertices off. The kind is checked with EXPECT because gtest's ASSERT macros need a function
    // that returns void.
    static int Pending(int expectKind) {
        int kind = 0;
        int n = GR_D3D_PendingVertexCount(&kind);
        EXPECT_EQ(kind, expectKind);
        return n;
    }
};

TEST_F(PrimitivesTest, FilledRectangleCoversBothCornersInclusive) {
    StartDevice(kTargetW, kTargetH);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    // Script colours hold red in the low byte, so 0x0000FF is red, not blue.
    CallBuiltin("draw_set_colour", {0x0000FF});
    CallBuiltin("draw_rectangle", {10, 10, 20, 20, 0});
    CallBuiltin("draw_set_colour", {0x00FF00});
    CallBuiltin("draw_rectangle", {50, 30, 40, 25, 0});  // corners given the other way round
    CallBuiltin("draw_set_colour", {0xFFFFFF});
    CallBuiltin("draw_rectangle", {2, 30, 12, 40, 1});
    // The shapes are still batched at this point; they are sent to the target before its pixels
    // are read.
    GR_D3D_FlushBatch();
    int inside = 0;
    // The scan goes two pixels past the rectangle on each side, so a rectangle one pixel too large
    // fails as surely as one too small.
    for (int y = 8; y <= 22; ++y)
        for (int x = 8; x <= 22; ++x) {
            bool red = Screen_GetPixel(x, y) == 0xFF0000FFu;
            bool want = x >= 10 && x <= 20 && y >= 10 && y <= 20;
            EXPECT_EQ(red, want) << x << ", " << y;
            inside += red;
        }
    // Both corners belong to the shape: 10 to 20 is 11 columns and 11 rows, so 121 of the 225
    // scanned pixels are red.
    EXPECT_EQ(inside, 11 * 11);
    CheckGolden("primitive_rectangles", kTargetW, kTargetH);
}

TEST_F(PrimitivesTest, CirclesAtThePrecisionWithTheirVertexCounts) {
    StartDevice(kTargetW, kTargetH);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    CallBuiltin("draw_set_colour", {0x00FFFF});
    CallBuiltin("draw_circle", {16, 16, 12, 0});
    // A filled circle takes three vertices a segment: 72 is 24 segments at the default precision.
    EXPECT_EQ(Pending(kPrimTriangleList), 72);
    GR_D3D_FlushBatch();
    CallBuiltin("draw_circle", {46, 16, 12, 1});
    // The outline is a strip, one vertex a segment and one more to close it: 24 + 1.
    EXPECT_EQ(Pending(kPrimLineStrip), 25);
    CallBuiltin("draw_roundrect", {4, 32, 30, 44, 0});
    // The outline was not flushed, yet only the fan's 30 vertices are pending: a shape of another
    // primitive kind does not add to the batch before it.
    EXPECT_EQ(Pending(kPrimTriangleFan), 30);
    CallBuiltin("draw_set_circle_precision", {8});
    CallBuiltin("draw_circle_colour", {46, 38, 8, 0xFF0000, 0x0000FF, 0});
    // At precision 8 the same rule gives 8 * 3 vertices, which shows that the new precision
    // reached the circle drawn after it.
    EXPECT_EQ(Pending(kPrimTriangleList), 24);
    CheckGolden("primitive_circles", kTargetW, kTargetH);
}

TEST_F(PrimitivesTest, CirclePrecisionIsClampedToAMultipleOfFour) {
    // Pairs of the precision asked for and the one kept. The value is held between 4 and 64 and
    // taken down to a multiple of four: 10 gives 8 and 63 gives 60, while 2 is raised to 4 and 100
    // cut to 64.
    const int cases[][2] = {{10, 8}, {100, 64}, {2, 4}, {24, 24}, {63, 60}};
    for (const auto& c : cases) {
        // The cast is needed because a braced list of doubles refuses a non-constant int as a
        // narrowing conversion.
        CallBuiltin("draw_set_circle_precision", {static_cast<double>(c[0])});
        EXPECT_EQ(Draw_GetCirclePrecision(), c[1]) << c[0];
    }
}

TEST_F(PrimitivesTest, LinesTrianglesArrowsAndHealthbar) {
    StartDevice(kTargetW, kTargetH);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    CallBuiltin("draw_set_colour", {0xFFFFFF});
    CallBuiltin("draw_line", {2, 2, 30, 10});
    CallBuiltin("draw_line_width_colour", {34, 4, 60, 12, 3, 0x0000FF, 0xFF0000});
    CallBuiltin("draw_triangle_colour", {4, 20, 20, 16, 10, 30, 0x0000FF, 0x00FF00, 0xFF0000, 0});
    // The line is about 14 pixels long (10 across and 10 up), against a head size of 50.
    CallBuiltin("draw_arrow", {30, 30, 40, 20, 50});  // head longer than the line
    CallBuiltin("draw_healthbar", {4, 36, 60, 44, 25, 0x404040, 0x0000FF, 0x00FF00, 0, 1, 1});
    CallBuiltin("draw_point_colour", {62, 2, 0x00FF00});
    CheckGolden("primitive_mixed", kTargetW, kTargetH);
}

TEST_F(PrimitivesTest, PrimitiveListKeepsItsFirstVerticesAndWholePrimitives) {
    StartDevice(kTargetW, kTargetH);
    CallBuiltin("draw_primitive_begin", {4});
    for (int i = 0; i < 4; ++i)
        CallBuiltin("draw_vertex", {static_cast<double>(i), 0});
    CallBuiltin("draw_primitive_end", {});
    // Four vertices make one triangle and leave one over; the odd vertex is dropped when the list
    // ends.
    EXPECT_EQ(Pending(kPrimTriangleList), 3);
    GR_D3D_FlushBatch();
    CallBuiltin("draw_primitive_begin", {7});
    CallBuiltin("draw_vertex", {0, 0});
    CallBuiltin("draw_primitive_end", {});
    // A single vertex completes no primitive, so nothing is queued. The kind means nothing for an
    // empty batch and is not asked for.
    EXPECT_EQ(GR_D3D_PendingVertexCount(nullptr), 0);
    CallBuiltin("draw_primitive_begin", {1});
    for (int i = 0; i < 1100; ++i)
        CallBuiltin("draw_vertex", {1, 1});
    // The count is read while the list is still open. Vertices past the limit are ignored, so 1100
    // calls leave exactly the limit.
    EXPECT_EQ(Draw_PrimitiveVertexCount(), kPrimitiveListLimit);
}

TEST_F(PrimitivesTest, AlphaAndColourState) {
    CallBuiltin("draw_set_alpha", {0.5});
    // Alpha is kept as a byte: 0.5 * 255 is 127.5, cut to 127, so the script reads back about
    // 0.498 and not the 0.5 it set.
    EXPECT_FLOAT_EQ(static_cast<float>(CallBuiltinReal("draw_get_alpha", {})), 127.0f / 255.0f);
    CallBuiltin("draw_set_colour", {255});
    // The device colour is ARGB: the kept alpha 0x7F on top, and the script's low red byte moved
    // up to the red place. Setting the colour leaves the alpha alone.
    EXPECT_EQ(Draw_GetDeviceColour(), 0x7FFF0000u);
    EXPECT_EQ(CallBuiltinReal("draw_get_colour", {}), 255);
    // Alpha outside 0 to 1 is clamped before it becomes a byte; 2 does not wrap round.
    CallBuiltin("draw_set_alpha", {2});
    EXPECT_EQ(Draw_GetAlphaByte(), 255);
    CallBuiltin("draw_set_alpha", {-1});
    EXPECT_EQ(Draw_GetAlphaByte(), 0);
    Draw_SetDepth(20000);
    EXPECT_EQ(Draw_GetDepth(), 0.0f);  // 2D mode keeps every vertex at depth 0
}

// Compiled code's native entry points leave the state as the builtins do.
TEST_F(PrimitivesTest, DirectCallsDoWhatTheirBuiltinsDo) {
    F_DrawSetAlpha_Direct(0.5f);
    F_DrawSetColour_Direct(255);
    EXPECT_EQ(Draw_GetDeviceColour(), 0x7FFF0000u);
    EXPECT_FLOAT_EQ(static_cast<float>(CallBuiltinReal("draw_get_alpha", {})), 127.0f / 255.0f);
    F_DrawSetAlpha_Direct(2);
    EXPECT_EQ(Draw_GetAlphaByte(), 255);
    // The parts are added as red + green * 256 + blue * 65536 with no masking, so a part over 255
    // carries into the next: 300 stays 300, which is 0x2C in red and 1 in green.
    const struct {
        int32_t red, green, blue, want;
    } colours[] = {
        {255, 128, 1, 0x0180FF}, {300, 0, 0, 300},          {0, 0, 0x100, 0x1000000},
        {-1, 0, 0, -1},          {0, 0, 0x8000, INT32_MIN},  // wraps at 32 bits
    };
    for (const auto& c : colours)
        EXPECT_EQ(F_MakeColourRGB_Direct(c.red, c.green, c.blue), c.want) << c.red;
    // The blend factors: source and destination render states.
    for (int mode : {1, 3, 0}) {
        CallBuiltin("draw_set_blend_mode", {double(mode)});
        const int source = RenderStateCache().GetRender(6);
        const int destination = RenderStateCache().GetRender(7);
        // Another mode is set in between so that the second direct call has something to change.
        // Without it, a call that did nothing would still match the states the builtin left.
        F_DrawSetBlendMode_Direct(2);
        F_DrawSetBlendMode_Direct(mode);
        EXPECT_EQ(RenderStateCache().GetRender(6), source) << mode;
        EXPECT_EQ(RenderStateCache().GetRender(7), destination) << mode;
    }
}

TEST_F(PrimitivesTest, ColourConversionsAndBuiltins) {
    // Colour_ToARGB swaps red and blue as it adds the alpha, while Colour_SetAlpha keeps the
    // script's order and fills only the top byte.
    EXPECT_EQ(Colour_ToARGB(0x0000FF, 128), 0x80FF0000u);
    EXPECT_EQ(Colour_SetAlpha(0x0000FF, 128), 0x800000FFu);
    EXPECT_EQ(Colour_UnitToByte(0.5f), 127);
    EXPECT_EQ(Colour_UnitToByte(1.2f), 255);
    EXPECT_EQ(Colour_UnitToByte(-0.1f), 0);
    // Merging rounds where the unit conversion above truncates: 127.5 becomes 128 (0x80) here and
    // 127 there.
    EXPECT_EQ(Colour_Merge(0x000000, 0xFFFFFF, 0.5f), 0x808080u);
    // Mixed in single precision: 3 and 15 times 1/6 come to exactly 0.5 and 2.5 there (a
    // little above in double), and round to even.
    EXPECT_EQ(Colour_Merge(0x000000, 0x000F03, 1.0f / 6.0f), 0x000200u);
    SHSVTriple red = Colour_GetHSV(0x0000FF);
    EXPECT_EQ(red.hue, 0);
    EXPECT_EQ(red.saturation, 255);
    EXPECT_EQ(red.value, 255);
    // Hue is on a scale of 255 for the full circle, so blue's 240 degrees are 240 * 255 / 360 =
    // 170.
    EXPECT_EQ(Colour_GetHSV(0xFF0000).hue, 170);
    const struct {
        const char* name;
        std::initializer_list<double> args;
        double want;
    } cases[] = {
        {"make_colour_hsv", {0, 0, 200}, 0xC8C8C8},
        {"make_colour", {300, 0, 0}, 300},
        {"make_colour", {1.9, 0, 0}, 1},
        {"colour_get_red", {-1}, -1},
        {"colour_get_green", {0x123456}, 0x34},
        {"colour_get_blue", {0x123456}, 0x12},
        {"merge_colour", {0, 0xFFFFFF, 0.5}, 0x808080},
        // The hue's byte is hue * 255 / 360 in that order: scaled by 1/360 first, this green
        // and 13,805 other colours came out one less.
        {"colour_get_hue", {0x015500}, 86},
        {"colour_get_hue", {0x0D5500}, 92},
    };
    // The last two hues fall exactly on a half, 85.5 and 91.5, and must round up to 86 and 92, so
    // the smallest loss in the arithmetic shows as one less.
    for (const auto& c : cases)
        EXPECT_EQ(CallBuiltinReal(c.name, c.args), c.want) << c.name;
}

TEST_F(PrimitivesTest, ClearsSetTheTargetAlpha) {
    StartDevice(kTargetW, kTargetH);
    CallBuiltin("draw_clear", {0x0000FF});
    EXPECT_EQ(Screen_GetPixel(5, 5), 0xFF0000FFu);
    CallBuiltin("draw_clear_alpha", {0x0000FF, 0});
    EXPECT_EQ(Screen_GetPixel(5, 5), 0x000000FFu);
    // The alpha is OR-ed over the colour: a colour's own top byte is not cut away.
    CallBuiltin("draw_clear_alpha", {double(0x40000080), 0});
    EXPECT_EQ(Screen_GetPixel(5, 5), 0x40000080u);
}

// The shapes' drawing state: what tells two passes apart, and which states only overwrite, so
// that a pass drawn again over its own pixels leaves them as they were. A light map's shapes: a
// cover over part of the target and circles over it, one past its edge.
void LightMapPass() {
    // Only colours are set in this pass, so the alpha, blend and write mask chosen by the caller
    // stay in force for all three shapes.
    CallBuiltin("draw_set_colour", {0x202020});
    CallBuiltin("draw_rectangle", {4, 4, 50, 40, 0});
    CallBuiltin("draw_set_colour", {0x80C0FF});
    CallBuiltin("draw_circle", {20, 20, 11, 0});
    // Reaches from x = 44 to 72: over the cover up to 50, over the bare clear colour after it, and
    // past the target's edge at 64.
    CallBuiltin("draw_circle", {58, 30, 14, 0});
    GR_D3D_FlushBatch();
}

std::vector<uint32_t> TargetPixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW; ++x)
            pixels.push_back(Screen_GetPixel(x, y));
    return pixels;
}

TEST_F(PrimitivesTest, OnlyStatesThatReadNothingOfTheTargetOverwrite) {
    StartDevice(kTargetW, kTargetH);
    // Each case changes one thing from the plain state set in the loop. With opaque alpha an
    // inverse source alpha factor is zero, so the target drops out of the sum; at half alpha it
    // does not.
    struct SCase {
        const char* what;
        std::function<void()> set;
        bool overwrites;
    } cases[] = {
        {"the usual blend, opaque", [] { Draw_SetBlendMode(0); }, true},
        {"the usual blend, half alpha", [] { Draw_SetAlpha(0.5f); }, false},
        {"no blend, half alpha",
         [] {
             Draw_EnableAlphaBlend(false);
             Draw_SetAlpha(0.5f);
         },
         true},
        {"(one, zero), half alpha",
         [] {
             Draw_SetBlendFactors(2, 1);
             Draw_SetAlpha(0.5f);
         },
         true},
        {"(source colour, inverse source alpha)", [] { Draw_SetBlendFactors(3, 6); }, true},
        {"some channels written", [] { Draw_SetColourWriteEnable(true, false, true, false); },
         true},
        {"additive", [] { Draw_SetBlendMode(1); }, false},
        {"(destination colour, zero)", [] { Draw_SetBlendFactors(9, 1); }, false},
        {"a depth test", [] { RenderStateCache().SetRender(1, 1); }, false},
        {"fog", [] { Draw_SetFog(true, 0xFF, 0, 100); }, false},
    };
    for (const SCase& c : cases) {
        // Everything a case can change is put back first, since these states outlast the case that
        // set them.
        Draw_ResetColourState();
        Draw_SetBlendMode(0);
        Draw_EnableAlphaBlend(true);
        Draw_SetColourWriteEnable(true, true, true, true);
        RenderStateCache().SetRender(1, 0);
        Draw_SetFog(false, 0, 0, 1);
        c.set();
        EXPECT_EQ(Draw_ShapeState().overwrites, c.overwrites) << c.what;
        // The pixel check holds only for states that overwrite; an additive pass, for one, would
        // brighten its own pixels the second time.
        if (!c.overwrites) continue;
        // Over a picture of its own pixels the pass changes none of them.
        GR_D3D_Clear(0xFF336699u, 1.0f, 7);
        LightMapPass();
        const std::vector<uint32_t> once = TargetPixels();
        LightMapPass();
        EXPECT_EQ(TargetPixels(), once) << c.what;
    }
}

TEST_F(PrimitivesTest, AnythingTheShapesDrawWithTellsTwoStatesApart) {
    StartDevice(kTargetW, kTargetH);
    struct SCase {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"alpha", [] { Draw_SetAlpha(0.25f); }},
        {"circle precision", [] { Draw_SetCirclePrecision(8); }},
        {"world transform",
         [] {
             SMatrix moved = SMatrix::Identity();
             moved.m[12] = 4;
             GR_D3D_SetMatrix(kMatrixWorld, moved);
         }},
        {"blend", [] { Draw_SetBlendMode(1); }},
        {"view", [] { GR_D3D_SetView2D(5, 0, kTargetW, kTargetH, 0); }},
        {"viewport", [] { GR_D3D_SetViewport(0, 0, kTargetW / 2, kTargetH); }},
    };
    // The common starting point: each record is compared with one taken just after this ran, so a
    // difference can come only from the change under test.
    const auto plain = [] {
        Draw_ResetColourState();
        Draw_SetCirclePrecisionDefault();
        Draw_SetBlendMode(0);
        GR_D3D_SetViewport(0, 0, kTargetW, kTargetH);
        GR_D3D_SetView2D(0, 0, kTargetW, kTargetH, 0);
        GR_D3D_SetMatrix(kMatrixWorld, SMatrix::Identity());
    };
    for (const SCase& c : cases) {
        plain();
        const SShapeState before = Draw_ShapeState();
        // Two readings with nothing changed between them must be equal, or the inequality below
        // would prove nothing.
        EXPECT_EQ(Draw_ShapeState(), before) << c.what;
        c.change();
        EXPECT_NE(Draw_ShapeState(), before) << c.what;
    }
    // Puts back the view, viewport and world matrix that the last case may have left changed.
    plain();
}

}  // namespace
