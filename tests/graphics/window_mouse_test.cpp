// The mouse in window pixels and in the room through a 640 x 480 view shown letterboxed in a
// 1024 x 600 window: the application surface spans window columns 112 to 911.
#include <gtest/gtest.h>

#include "engine/base/run_state.h"
#include "engine/code/code_function.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/view_mapping.h"
#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/window_input.h"
#include "engine/room/application_surface.h"
#include "engine/room/room_data.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_switch.h"
#include "engine/run/graphics_group.h"
#include "engine/run/module_wiring.h"
#include "tests/graphics/builtin_call.h"

namespace {

// Sends mouse positions through the input code and checks the room position they produce, both in
// the input state and through the builtins. No window or device is created: the setup writes the
// sizes straight into the shared display, window and run states, then makes a room with one view
// current and updates its views. Each position must go through IO_OnMouseMove and then IO_Update
// before it is read.
class WindowMouse : public ::testing::Test {
protected:
    void SetUp() override {
        Code_Function_FreeAll();
        InitGraphicsFunctions(Runner_RoomRegistrars().tileFunctions);
        IO_ResetState();
        IO_Update();
        Runner_InstallModuleHooks();
        // Both states are copied before the sizes below overwrite them, and TearDown puts the
        // copies back.
        display_ = GR_D3D_State();
        window_ = Window_State();
        g_RunGlobals = SRunGlobals{};
        AppSurface_State() = SApplicationSurface{};
        g_RunGlobals.applicationSurfaceWidth = 640;
        g_RunGlobals.applicationSurfaceHeight = 480;
        GR_D3D_State().screenWidth = Window_State().clientWidth = 1024;
        GR_D3D_State().screenHeight = Window_State().clientHeight = 600;
        // The smaller scale wins: 1024 / 640 is 1.6 and 600 / 480 is 1.25, so the surface is 800
        // wide and each side bar is (1024 - 800) / 2 = 112.
        GR_D3D_State().keepAspect = true;
        room_.width = room_.height = 2000;
        room_.layers.viewsEnabled = true;
        SRunningView& view = room_.layers.views[0];
        view.visible = true;
        view.xview = 100;
        view.yview = 50;
        // View and port have the same size, so the window's scale is the only one in play: one
        // window pixel is 0.8 of a room unit.
        view.wview = view.wport = 640;
        view.hview = view.hport = 480;
        // The sizes, the view and the current room have to be in place before the views are
        // updated.
        SetCurrentRoom(&room_);
        Room_UpdateViews(room_);
    }
    void TearDown() override {
        // The room is a member of the fixture, so the global pointer to it must be cleared before
        // the fixture goes.
        SetCurrentRoom(nullptr);
        View_ClearMappings();
        GR_D3D_State() = display_;
        Window_State() = window_;
        g_RunGlobals = SRunGlobals{};
        AppSurface_State() = SApplicationSurface{};
        IO_SetWindowToRoom(nullptr);
        IO_ResetState();
        Code_Function_FreeAll();
    }

    CRoomData room_;
    SD3DDisplayState display_;
    SWindowState window_;
};

TEST_F(WindowMouse, TheLetterboxEdgesMapToTheViewsEdges) {
    int left, top, right, bottom;
    Display_GetAppSurfaceRect(&left, &top, &right, &bottom);
    ASSERT_EQ(left, 112);
    // The right edge is exclusive: 911 is the last column of the surface.
    ASSERT_EQ(right, 912);

    struct SCase {
        int x, y;
        double roomX, roomY;
        const char* what;
    } cases[] = {
        {112, 0, 100, 50, "the surface's top-left is the view's"},
        {911, 599, 739, 529, "799 x 0.8 = 639.2 and 599 x 0.8 = 479.2, truncated"},
        {912, 300, 740, 290, "just right of the surface: outside the view, it stands"},
        {0, 0, 11, 50, "in the left bar: -112 x 0.8 = -89.6 truncates to -89"},
        {1023, 599, 828, 529, "the right bar's last column"},
        {512, 300, 420, 290, "the window's centre is the view's"},
    };
    for (const SCase& c : cases) {
        IO_OnMouseMove(c.x, c.y);
        IO_Update();
        EXPECT_EQ(CallBuiltinReal("window_mouse_get_x", {}), c.x) << c.what;
        EXPECT_EQ(CallBuiltinReal("window_mouse_get_y", {}), c.y) << c.what;
        EXPECT_EQ(IO_MouseRoomX(0), c.roomX) << c.what;
        EXPECT_EQ(IO_MouseRoomY(0), c.roomY) << c.what;
        // The first builtin finds the view by itself and the second is told which one. They must
        // agree even where the mouse is outside the view.
        EXPECT_EQ(CallBuiltinReal("window_views_mouse_get_x", {}), c.roomX) << c.what;
        EXPECT_EQ(CallBuiltinReal("window_view_mouse_get_x", {0}), c.roomX) << c.what;
        EXPECT_EQ(CallBuiltinReal("window_view_mouse_get_y", {0}), c.roomY) << c.what;
    }
    EXPECT_EQ(CallBuiltinReal("window_view_mouse_get_x", {5}), 0) << "a view with no mapping";
}

}  // namespace
