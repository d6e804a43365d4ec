// draw_path through the graphics group: the strip drawn, the absolute form, short paths and
// missing paths.
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/frame.h"
#include "engine/path/path_table.h"
#include "engine/run/graphics_group.h"
#include "engine/run/module_wiring.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

class PathDrawTest : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(64, 48);
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        InitGraphicsFunctions(Runner_RoomRegistrars().tileFunctions);
        Draw_ResetColourState();
        Path_FreeAll();
        GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    }
    void TearDown() override {
        Path_FreeAll();
        Code_Function_FreeAll();
        Code_Error_Reset();
        GraphicsTest::TearDown();
    }
    static double OpenPath(float x1, float y1, float x2, float y2) {
        const int index = Path_Add();
        CMotionPath* p = Path_Data(index);
        p->SetClosed(false);
        p->AddPoint(x1, y1, 100);
        p->AddPoint(x2, y2, 100);
        return index;
    }
    static int Pending(int* kind) { return GR_D3D_PendingVertexCount(kind); }
};

TEST_F(PathDrawTest, DrawsTheStripFromTheGivenStartOrWhereThePathLies) {
    const double path = OpenPath(10, 10, 50, 10);  // length 40: 10 segments
    CallBuiltin("draw_set_colour", {0x00FF00});
    CallBuiltin("draw_path", {path, 5, 20, 0});
    int kind = -1;
    EXPECT_EQ(Pending(&kind), 11);
    EXPECT_EQ(kind, kPrimLineStrip);
    CallBuiltin("draw_path", {path, 5, 30, 1});  // absolute: the position is not used
    GR_D3D_FlushBatch();
    // Primitive lists take no line offsets: a line at y lands on the pixel row above.
    EXPECT_EQ(Screen_GetPixel(20, 19), 0xFF00FF00u);
    EXPECT_EQ(Screen_GetPixel(20, 9), 0xFF00FF00u);
    EXPECT_EQ(Screen_GetPixel(20, 29), 0xFF000000u);
    EXPECT_EQ(Screen_GetPixel(48, 19), 0xFF000000u) << "the relative strip ends at x 45";
}

TEST_F(PathDrawTest, ShortAndMissingPathsDrawNothing) {
    const double tiny = OpenPath(10, 10, 12, 10);  // length 2: 2 / 4 rounds to even 0
    const double six = OpenPath(10, 10, 16, 10);   // length 6: 1.5 rounds to 2
    GR_D3D_FlushBatch();
    CallBuiltin("draw_path", {tiny, 0, 0, 0});
    EXPECT_EQ(Pending(nullptr), 0);
    EXPECT_EQ(CodeErrorState.lastError, "");
    CallBuiltin("draw_path", {six, 0, 0, 0});
    EXPECT_EQ(Pending(nullptr), 3);
    GR_D3D_FlushBatch();
    // The index is rounded from the whole real: just above a half is the next path.
    ASSERT_EQ(tiny, 0.0);
    CallBuiltin("draw_path", {0.50000001, 0, 0, 0});
    EXPECT_EQ(Pending(nullptr), 3);
    GR_D3D_FlushBatch();
    CallBuiltin("draw_path", {7, 0, 0, 0});
    EXPECT_EQ(Pending(nullptr), 0);
    EXPECT_NE(CodeErrorState.lastError.find("Trying to drawn non-existing path."),
              std::string::npos);
}

}  // namespace
