// The 3D state, transforms, matrices, frustum, primitive splitting, shapes and lights, each
// checked through the builtins scripts call.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/vm_array.h"
#include "engine/debug/debug_records.h"
#include "engine/debug/debug_wire.h"
#include "engine/graphics/d3d/d3d_primitive.h"
#include "engine/graphics/d3d/graphics_recorder.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/graphics/graphics_hooks.h"
#include "tests/graphics/d3d/d3d_fixture.h"

namespace {

class D3DStateTest : public D3DTest {
protected:
    static SMatrix World() {
        SMatrix m;
        GR_D3D_GetMatrix(kMatrixWorld, m);
        return m;
    }
    static std::vector<double> Row(const VMValue& v) {
        std::vector<double> out;
        if (v.Kind() != KIND_ARRAY || !v.arr || v.arr->rowCount < 1) return out;
        for (int i = 0; i < v.arr->rows[0].length; ++i)
            out.push_back(v.arr->rows[0].elements[i].real);
        return out;
    }
    static std::vector<double> CallRow(const char* name, std::initializer_list<double> reals) {
        Code_Error_Reset();
        VMValue v = CallBuiltin(name, reals);
        std::vector<double> row = Row(v);
        VMValue_Free(&v);
        return row;
    }
    // Records what the builtins draw instead of drawing it.
    struct SRecording {
        GraphicsRecorder recorder{0, -1, nullptr};
        SRecording() { Draw3D_SetActiveRecorder(&recorder); }
        ~SRecording() { Draw3D_SetActiveRecorder(nullptr); }
    };
};

TEST_F(D3DStateTest, ModeSwitchesBringPerspectiveAndHiddenSurfacesWithThem) {
    // Asking for the mode already on draws nothing of the pending batch.
    Quad(nullptr, 0, 0, 4, 4, 0xFFFFFFFFu);
    EXPECT_EQ(Call("d3d_end", {}), 1);
    EXPECT_FALSE(Draw_Get3DMode());
    EXPECT_EQ(GR_D3D_PendingVertexCount(nullptr), 6);
    Call("d3d_start", {});
    Quad(nullptr, 0, 0, 4, 4, 0xFFFFFFFFu);
    EXPECT_EQ(Call("d3d_start", {}), 1);
    EXPECT_EQ(GR_D3D_PendingVertexCount(nullptr), 6);
    Call("d3d_end", {});
    EXPECT_EQ(GR_D3D_PendingVertexCount(nullptr), 0) << "a switch draws the batch first";
    // The debugger's render-state record ends with the mode.
    const auto recordedMode = [] {
        CReplyWriter w;
        Debug_WriteRenderState(w, true);
        uint32_t mode = 0;
        std::memcpy(&mode, w.out.data() + w.out.size() - 4, 4);
        return mode;
    };
    EXPECT_EQ(recordedMode(), 0u);
    Call("d3d_start", {});
    EXPECT_TRUE(Draw_Get3DMode());
    EXPECT_EQ(recordedMode(), 1u);
    EXPECT_EQ(RenderStateCache().GetRender(1), 1) << "depth test";
    Call("d3d_set_depth", {20000});
    EXPECT_EQ(Draw_GetDepth(), 16000);
    // A flag is on from 0.5 exactly; just under it is off, though a float would round it up.
    Call("d3d_set_hidden", {0.49999999});
    EXPECT_EQ(RenderStateCache().GetRender(1), 0);
    Call("d3d_set_hidden", {0.5});
    EXPECT_EQ(RenderStateCache().GetRender(1), 1);
    Call("d3d_end", {});
    EXPECT_EQ(RenderStateCache().GetRender(1), 0);
    EXPECT_FALSE(Draw_GetPerspective());
    Call("d3d_set_depth", {20});
    EXPECT_EQ(Draw_GetDepth(), 0);
}

// The two room cameras show the rectangle from edge to edge on the plane z = 0 (the
// orthographic one with the room's y turned down the screen, the perspective one with it up); a
// turn of 90 degrees turns the view about the centre; only the orthographic one keeps
// off-view sprites.
TEST_F(D3DStateTest, RoomCamerasShowTheirRectangleCornerToCorner) {
    std::vector<bool> culling;
    SGraphicsHooks& hooks = Graphics_Hooks();
    const auto saved = hooks.setSpriteViewCulling;
    hooks.setSpriteViewCulling = [&culling](bool on) { culling.push_back(on); };
    GR_D3D_SetHalfPixelOffset(false);  // the device's own shift would move every point
    const auto clip = [](float x, float y) {
        SMatrix view, projection, both;
        GR_D3D_GetMatrix(kMatrixView, view);
        GR_D3D_GetMatrix(kMatrixProjection, projection);
        Matrix_Multiply(both, view, projection);
        const float* m = both.m;
        const float w = x * m[3] + y * m[7] + m[15];
        return std::vector<float>{(x * m[0] + y * m[4] + m[12]) / w,
                                  (x * m[1] + y * m[5] + m[13]) / w};
    };
    const auto near = [](const std::vector<float>& got, float x, float y) {
        return std::fabs(got[0] - x) < 1e-4f && std::fabs(got[1] - y) < 1e-4f;
    };
    for (const char* camera : {"d3d_set_projection_ortho", "d3d_set_projection_perspective"}) {
        const bool ortho = camera == std::string("d3d_set_projection_ortho");
        Call(camera, {100, 50, 200, 100, 0});
        const float top = ortho ? 1 : -1;
        EXPECT_TRUE(near(clip(100, 50), -1, top)) << camera << ": top left";
        EXPECT_TRUE(near(clip(300, 150), 1, -top)) << camera << ": bottom right";
        EXPECT_TRUE(near(clip(200, 100), 0, 0)) << camera << ": centre";
        EXPECT_EQ(GR_D3D_IsOrthographic(), ortho) << camera;
        float zNear = 0, zFar = 0;
        GR_D3D_GetNearFar(zNear, zFar);
        EXPECT_EQ(zNear, 1);
        EXPECT_EQ(zFar, 32000);
        ASSERT_FALSE(culling.empty());
        EXPECT_EQ(culling.back(), ortho) << camera;
        Call(camera, {100, 50, 200, 100, 90});
        EXPECT_TRUE(near(clip(200, 100), 0, 0)) << camera << ": turned about the centre";
        EXPECT_TRUE(near(clip(150, 100), 0, -top)) << camera << ": the left edge turned";
    }
    Call("d3d_set_projection_ext", {0, 0, -10, 0, 0, 0, 0, 1, 0, 60, 1, 2, 500});
    float zNear = 0, zFar = 0;
    GR_D3D_GetNearFar(zNear, zFar);
    EXPECT_EQ(zNear, 2);
    EXPECT_EQ(zFar, 500);
    EXPECT_FALSE(GR_D3D_IsOrthographic());
    EXPECT_FALSE(culling.back());
    hooks.setSpriteViewCulling = saved;
    GR_D3D_SetHalfPixelOffset(true);
}

TEST_F(D3DStateTest, TransformStackHoldsFiftyOneMatrices) {
    for (int i = 0; i < 51; ++i)
        EXPECT_EQ(Call("d3d_transform_stack_push", {}), 1) << i;
    EXPECT_EQ(Call("d3d_transform_stack_push", {}), 0);
    Call("d3d_transform_stack_clear", {});
    Call("d3d_transform_set_translation", {1, 2, 3});
    Call("d3d_transform_stack_push", {});
    Call("d3d_transform_set_identity", {});
    EXPECT_EQ(Call("d3d_transform_stack_top", {}), 1);
    EXPECT_EQ(World().m[13], 2);
    EXPECT_EQ(Call("d3d_transform_stack_empty", {}), 0);
    EXPECT_EQ(Call("d3d_transform_stack_pop", {}), 1);
    Call("d3d_transform_set_scaling", {2, 2, 2});
    EXPECT_EQ(Call("d3d_transform_stack_pop", {}), 0);
    EXPECT_EQ(World().m[0], 2) << "a refused pop leaves the world alone";
}

TEST_F(D3DStateTest, TransformsAndMatrices) {
    Call("d3d_transform_set_rotation_axis", {0, 0, 1, 30});
    const SMatrix axis = World();
    Call("d3d_transform_set_rotation_z", {30});
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(axis.m[k], World().m[k], 1e-6) << k;
    Call("d3d_transform_set_translation", {10, 20, 30});
    EXPECT_EQ(CallRow("d3d_transform_vertex", {1, 2, 3}), (std::vector<double>{11, 22, 33}));
    Call("d3d_transform_add_rotation_z", {90});  // applies after the translation
    const std::vector<double> v = CallRow("d3d_transform_vertex", {0, 0, 0});
    EXPECT_NEAR(v[0], 20, 1e-4);
    EXPECT_NEAR(v[1], -10, 1e-4);

    EXPECT_EQ(CallRow("matrix_build", {0, 0, 0, 0, 0, 0, 1, 1, 1}),
              (std::vector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(CallRow("matrix_build", {5, 6, 7, 0, 0, 0, 2, 3, 4}),
              (std::vector<double>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1}));
    CallRow("matrix_get", {3});
    EXPECT_TRUE(Reported("Illegal matrix type"));
    CallRow("matrix_get", {-1});
    EXPECT_TRUE(Reported("Illegal matrix type"));
    EXPECT_EQ(CallRow("matrix_get", {2.9}).size(), 16u);
    EXPECT_EQ(CodeErrorState.lastError, "");

    VMValue type, short15;
    VMValue_SetReal(&type, 2);
    VMValue_SetUndefined(&short15);
    for (int i = 14; i >= 0; --i)
        VMValue_SetReal(Code_ArrayElementForWrite(&short15, i), 0);
    const SMatrix before = World();
    Code_Error_Reset();
    VMValue r = CallBuiltin("matrix_set", {&type, &short15});
    EXPECT_TRUE(Reported("Illegal matrix"));
    EXPECT_EQ(World().m[12], before.m[12]);
    VMValue_Free(&r);
    VMValue_Free(&short15);
}

TEST_F(D3DStateTest, FrustumPassesTheCentreAndRefusesWhatIsBehind) {
    Call("d3d_start", {});
    EXPECT_EQ(Call("frustum_test_sphere", {0, 0, -1e6, 1}), 1) << "zero planes pass all";
    Call("d3d_set_projection_ext", {0, -100, 0, 0, 0, 0, 0, 0, 1, 60, 1, 1, 1000});
    Call("frustum_build", {});
    EXPECT_EQ(Call("frustum_test_sphere", {0, 0, 0, 1}), 1);
    EXPECT_EQ(Call("frustum_test_sphere", {0, -200, 0, 10}), 0);
    EXPECT_EQ(Call("frustum_test_sphere", {0, -200, 0, 150}), 1);
    // A view of zeros (set by hand: no builtin makes one from reals alone) leaves planes of
    // zeros; each is still divided by its length, 0 / 0, so no sphere is outside one.
    SMatrix none;
    std::memset(&none, 0, sizeof none);
    GR_D3D_SetMatrix(kMatrixView, none);
    Call("frustum_build", {});
    EXPECT_EQ(Call("frustum_test_sphere", {0, 0, 0, -1}), 1);
}

TEST_F(D3DStateTest, LongStripsSplitIntoPiecesThatDrawTheSameTriangles) {
    std::vector<S3DVertex> split;
    {
        SRecording r;
        Call("d3d_primitive_begin", {5});
        for (int i = 0; i < 2500; ++i)
            Call("d3d_vertex", {double(i), double(i % 2), 0});
        Call("d3d_primitive_end", {});
        split = r.recorder.Triangles();
    }
    // One strip of 2,500 vertices would make 2,498 triangles: the pieces add only
    // degenerate ones where a piece of odd length restarts.
    std::vector<S3DVertex> whole;
    for (int i = 0; i + 2 < 2500; ++i) {
        const int a = (i & 1) ? i + 2 : i, c = (i & 1) ? i : i + 2;
        for (int k : {a, i + 1, c})
            whole.push_back({float(k), float(k % 2), 0, 0, 0, 0, 0, 0, 0});
    }
    std::vector<S3DVertex> real;
    for (size_t t = 0; t + 2 < split.size(); t += 3)
        if (split[t].x != split[t + 1].x && split[t + 1].x != split[t + 2].x &&
            split[t].x != split[t + 2].x)
            real.insert(real.end(), split.begin() + t, split.begin() + t + 3);
    ASSERT_EQ(real.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(real[i].x, whole[i].x) << i;
}

TEST_F(D3DStateTest, FanPiecesStartAtTheCentreAndKindsOutsideTheListDrawNothing) {
    {
        SRecording r;
        Call("d3d_primitive_begin", {6});
        for (int i = 0; i < 1500; ++i)
            Call("d3d_vertex", {double(i), 0, 0});
        Call("d3d_primitive_end", {});
        const std::vector<S3DVertex>& t = r.recorder.Triangles();
        ASSERT_EQ(t.size(), 1498u * 3) << "the triangles of one fan of 1,500";
        for (size_t k = 0; k < t.size(); k += 3) {
            EXPECT_EQ(t[k].x, 0) << k;
            EXPECT_EQ(t[k + 2].x, t[k + 1].x + 1) << k;
        }
    }
    for (double kind : {0.0, 7.0}) {
        SRecording r;
        Call("d3d_primitive_begin", {kind});
        for (int i = 0; i < 1500; ++i)
            Call("d3d_vertex", {double(i), 0, 0});
        Call("d3d_primitive_end", {});
        EXPECT_TRUE(r.recorder.Triangles().empty() && r.recorder.Lines().empty() &&
                    r.recorder.Points().empty())
            << kind;
    }
    GR_D3D_FlushBatch();
    GR_D3D_ResetBatchCount();
    Call("d3d_primitive_begin", {7});
    Call("d3d_vertex", {0, 0, 0});
    Call("d3d_primitive_end", {});
    GR_D3D_FlushBatch();
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 0);
}

TEST_F(D3DStateTest, ShapesClampStepsAndSkipEmptyWalls) {
    auto vertices = [](std::initializer_list<double> args, const char* name) {
        SRecording r;
        Call(name, args);
        return r.recorder.Triangles().size();
    };
    // Open cylinder: a strip of 2 (steps + 1) vertices, 2 steps triangles.
    EXPECT_EQ(vertices({0, 0, 0, 1, 1, 1, -1, 1, 1, 0, 1}, "d3d_draw_cylinder"), 3u * 6);
    EXPECT_EQ(vertices({0, 0, 0, 1, 1, 1, -1, 1, 1, 0, 500}, "d3d_draw_cylinder"), 3u * 256);
    EXPECT_EQ(vertices({0, 0, 0, 1, 1, 1, -1, 1, 1, 0, 2.5}, "d3d_draw_cylinder"), 3u * 6);
    // Ellipsoid of 24 steps: 12 bands of 25 vertex pairs.
    EXPECT_EQ(vertices({0, 0, 0, 1, 1, 1, -1, 1, 1, 24}, "d3d_draw_ellipsoid"), 12u * 48 * 3);
    Draw_SetRepeat(false);
    EXPECT_EQ(vertices({5, 5, 0, 5, 5, 10, -1, 1, 1}, "d3d_draw_wall"), 0u);
    EXPECT_FALSE(Draw_GetRepeat());
    EXPECT_EQ(vertices({0, 0, 0, 1, 1, 1, -1, 1, 1}, "d3d_draw_block"), 36u);
}

// A vertex of its own colour has the lowest bit of red set, one of the drawing colour has it
// clear; the alpha is clamped to 0..1, and one that is not a number counts as 0.
TEST_F(D3DStateTest, VertexColoursMarkWhetherTheyAreTheirOwn) {
    struct SCase {
        double colour, alpha;
        uint32_t argb;
    } cases[] = {
        {0x0000FE, 0.5, 0x7FFF0000u},
        {0x123456, 1, 0xFF573412u},
        {0x123456, 2, 0xFF573412u},
        {0x123456, -1, 0x00573412u},
        {0x123456, std::nan(""), 0x00573412u},
    };
    SRecording r;
    Call("d3d_primitive_begin", {1});
    for (const SCase& c : cases)
        Call("d3d_vertex_colour", {0, 0, 0, c.colour, c.alpha});
    Call("d3d_vertex", {0, 0, 0});
    Call("d3d_primitive_end", {});
    const std::vector<S3DVertex>& points = r.recorder.Points();
    ASSERT_EQ(points.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(points[i].colour, cases[i].argb) << i;
    EXPECT_EQ(points.back().colour, Draw_GetDeviceColour() & ~1u);
}

TEST_F(D3DStateTest, PageEntryCoordinatesLandInTheEntry) {
    const int page = Texture_CreateEmpty(64, 32, false);
    TexturePageEntry entry = {16, 8, 8, 8, 0, 0, 8, 8, 8, 8, static_cast<int16_t>(page)};
    const int64_t handle = TexturePage_Handle(&entry);
    SRecording r;
    Draw3D_PrimitiveBegin(1, handle);
    Call("d3d_vertex_texture", {0, 0, 0, 1, 1});
    Call("d3d_vertex", {0, 0, 0});
    Call("d3d_primitive_end", {});
    ASSERT_EQ(r.recorder.Points().size(), 2u);
    EXPECT_EQ(r.recorder.Points()[0].u, 24.0f / 64);
    EXPECT_EQ(r.recorder.Points()[0].v, 16.0f / 32);
    EXPECT_EQ(r.recorder.Points()[1].u, 0) << "no texture coordinates: unmapped zero";
}

TEST_F(D3DStateTest, LightsGoToTheTableAndRefuseBadIndices) {
    Call("d3d_light_define_direction", {0, 0, 0, 2, 0xFFFFFF});
    const SLightTable& t = Light_Table();
    EXPECT_EQ(t.direction[0][2], -1.0f);
    EXPECT_EQ(t.direction[0][3], 1.0f);
    EXPECT_EQ(t.colour[0][0], 1.0f);
    Call("d3d_light_define_point", {3, 10, 20, 30, 0, 0x0000FF});
    EXPECT_EQ(t.positionRange[3][0], 10);
    EXPECT_EQ(t.positionRange[3][3], 0);
    EXPECT_EQ(t.colour[3][0], 1.0f);
    EXPECT_EQ(t.colour[3][2], 0.0f);
    for (double index : {8.0, -1.0}) {
        Code_Error_Reset();
        EXPECT_EQ(Call("d3d_light_enable", {index, 1}), -1);
        EXPECT_TRUE(Reported("Light index out of range - must be between 0 and 7 (inclusive)"));
    }
    Call("d3d_light_enable", {7.9, 1});
    EXPECT_EQ(t.enabled[7], 1.0f);
    Call("d3d_light_enable", {7, 0.49999999});
    EXPECT_EQ(t.enabled[7], 0.0f);
    VMValue text;
    VMValue_SetString(&text, "white");
    VMValue r = CallBuiltin("d3d_light_define_ambient", {&text});
    EXPECT_EQ(t.ambient, 0u);
    VMValue_Free(&r);
    VMValue_Free(&text);
}

}  // namespace
