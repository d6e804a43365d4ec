// The visible virtual buttons drawn by the frame's own entry: white quads over the frame, their
// GUI rectangles placed over the application surface's part of the back buffer.
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/code_function.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/main_window.h"
#include "engine/io/io_main.h"
#include "engine/io/virtual_buttons.h"
#include "engine/ondo/ondo_functions.h"
#include "engine/room/room_draw.h"
#include "tests/code/builtin_call.h"
#include "tests/code/value_test_support.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

constexpr int kWidth = 200, kHeight = 100;
constexpr uint32_t kBackground = 0xff203040u, kWhite = 0xffffffffu;

class VirtualButtonsDraw : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(kWidth, kHeight);
        Draw_ResetColourState();
        saved_ = Window_State();
        Window_State().clientWidth = kWidth;
        Window_State().clientHeight = kHeight;
        savedSurface_[0] = g_RunGlobals.applicationSurfaceWidth;
        savedSurface_[1] = g_RunGlobals.applicationSurfaceHeight;
        Code_Function_FreeAll();
        Ondo_RegisterDeviceFunctions();
        IO_InitVirtualButtons();
        IO_InstallRunnerHooks(hooks_);
    }
    void TearDown() override {
        IO_FreeVirtualButtons();
        Code_Function_FreeAll();
        GUI_Reset();
        GR_D3D_State().keepAspect = false;
        g_RunGlobals.applicationSurfaceWidth = savedSurface_[0];
        g_RunGlobals.applicationSurfaceHeight = savedSurface_[1];
        Window_State() = saved_;
        GraphicsTest::TearDown();
    }
    // A button made and shown as a script does; its handle.
    static double AddShown(int x, int y, int w, int h, bool show = true) {
        VMValue a[5] = {Real(x), Real(y), Real(w), Real(h), Real(37)};
        VMValue handle = CallBuiltin("virtual_key_add", {&a[0], &a[1], &a[2], &a[3], &a[4]});
        if (show) Call("virtual_key_show", handle.real);
        return handle.real;
    }
    static void Call(const char* name, double handle) {
        VMValue h = Real(handle);
        VMValue result = CallBuiltin(name, {&h});
        VMValue_Free(&result);
    }
    // The frame's virtual-button entry over a cleared target.
    void Draw() {
        GR_D3D_Device()->Clear(gfx::kClearTarget, kBackground, 1, 0);
        ASSERT_TRUE(hooks_.drawVirtualButtons);
        hooks_.drawVirtualButtons();
        GR_D3D_FlushBatch();
    }
    SRunnerHooks hooks_;
    SWindowState saved_;
    int savedSurface_[2] = {};
};

TEST_F(VirtualButtonsDraw, AVisibleButtonIsAWhiteQuadPlacedThroughTheGuiLayer) {
    struct Case {
        const char* name;
        int guiWidth, guiHeight;       // -1: the back buffer's
        int surfaceWidth;              // > 0: a square application surface kept in aspect
        int left, top, right, bottom;  // the quad in back-buffer pixels
    } cases[] = {
        {"the back buffer's size", -1, -1, 0, 20, 10, 60, 40},
        {"a GUI layer of half the size", 100, 50, 0, 40, 20, 120, 80},
        {"a letterboxed surface", -1, -1, 100, 60, 10, 80, 40},
    };
    AddShown(20, 10, 40, 30);
    AddShown(150, 60, 10, 10, false);  // in use but hidden: not drawn
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUI_SetSize(c.guiWidth, c.guiHeight);
        GR_D3D_State().keepAspect = c.surfaceWidth > 0;
        g_RunGlobals.applicationSurfaceWidth = c.surfaceWidth > 0 ? c.surfaceWidth : kWidth;
        g_RunGlobals.applicationSurfaceHeight = c.surfaceWidth > 0 ? c.surfaceWidth : kHeight;
        Draw();
        EXPECT_EQ(TargetPixel(c.left, c.top), kWhite);
        EXPECT_EQ(TargetPixel(c.right - 1, c.bottom - 1), kWhite);
        EXPECT_EQ(TargetPixel(c.left - 1, c.top), kBackground);
        EXPECT_EQ(TargetPixel(c.right, c.bottom - 1), kBackground);
        EXPECT_EQ(TargetPixel(c.left, c.bottom), kBackground);
        EXPECT_EQ(TargetPixel(152, 62), kBackground) << "the hidden button";
    }
}

TEST_F(VirtualButtonsDraw, WithNoVisibleButtonNothingIsDrawnOrReserved) {
    Call("virtual_key_hide", AddShown(20, 10, 40, 30));
    GR_D3D_Device()->Clear(gfx::kClearTarget, kBackground, 1, 0);
    hooks_.drawVirtualButtons();
    int kind = 0;
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), 0);
    EXPECT_EQ(TargetPixel(30, 20), kBackground);
}

}  // namespace
