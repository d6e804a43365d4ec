// mouse_x and mouse_y through the wired mapping: the views drawn last frame map the window
// position into the room, the highest-numbered view holding the point winning.
#include <gtest/gtest.h>

#include "engine/base/run_state.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/view_mapping.h"
#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/window_input.h"
#include "engine/room/room_data.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_switch.h"
#include "engine/room/view_mouse.h"
#include "engine/run/module_wiring.h"

namespace {

class MouseMapping : public ::testing::Test {
protected:
    void SetUp() override {
        IO_ResetState();
        IO_Update();  // the first copy takes the window state from the step
        Runner_InstallModuleHooks();
        g_RunGlobals = SRunGlobals{};
        g_RunGlobals.applicationSurfaceWidth = 640;
        g_RunGlobals.applicationSurfaceHeight = 480;
        window_ = Window_State();
        Window_State().clientWidth = 640;
        Window_State().clientHeight = 480;
        room_.width = room_.height = 1000;
        // View 0 shows (0, 0, 320, 240) at twice the size over the whole window; view 1
        // shows (500, 500, 100, 100) in a port inside it.
        room_.layers.viewsEnabled = true;
        SRunningView& wide = room_.layers.views[0];
        wide.visible = true;
        wide.wview = 320;
        wide.hview = 240;
        SRunningView& inset = room_.layers.views[1];
        inset.visible = true;
        inset.xview = inset.yview = 500;
        inset.wview = inset.hview = 100;
        inset.xport = 400;
        inset.yport = 300;
        inset.wport = 200;
        inset.hport = 150;
        SetCurrentRoom(&room_);
    }
    void TearDown() override {
        SetCurrentRoom(nullptr);
        View_ClearMappings();
        Window_State() = window_;
        g_RunGlobals = SRunGlobals{};
        IO_SetWindowToRoom(nullptr);
        IO_ResetState();
    }
    // The room position of a mouse at window (x, y), after a frame laid out the views.
    static std::pair<double, double> MouseAt(int x, int y) {
        IO_OnMouseMove(x, y);
        IO_Update();
        return {IO_MouseRoomX(0), IO_MouseRoomY(0)};
    }
    using P = std::pair<double, double>;

    CRoomData room_;
    SWindowState window_;
};

TEST_F(MouseMapping, TheViewUnderTheMouseMapsItIntoTheRoom) {
    Room_UpdateViews(room_);
    EXPECT_EQ(MouseAt(100, 50), P(50, 25)) << "outside the inset: the wide view";
    EXPECT_EQ(MouseAt(500, 375), P(550, 550)) << "in both: the higher-numbered inset";
    // Held by neither view: the lowest-numbered one's answer stands.
    EXPECT_EQ(MouseAt(700, 100), P(350, 50));

    // A view drawn to a surface takes no part.
    room_.layers.views[1].surfaceId = 3;
    EXPECT_EQ(MouseAt(500, 375), P(250, 188)) << "187.5 to even";
}

TEST_F(MouseMapping, WithoutViewsTheWindowIsScaledToTheRoomAndWithoutARoomItStands) {
    room_.layers.viewsEnabled = false;
    Room_UpdateViews(room_);
    EXPECT_EQ(MouseAt(64, 48), P(100, 100));
    SetCurrentRoom(nullptr);
    EXPECT_EQ(MouseAt(64, 48), P(64, 48));
}

// The wide view turned a quarter: the port's centre is the view's centre, a point 50 pixels
// right of it lies 50 below the view's centre, and the way back returns it to the window.
TEST_F(MouseMapping, AQuarterTurnedViewTurnsThePointAboutTheCentres) {
    room_.layers.views[1].visible = false;
    room_.layers.views[0].angle = 90;
    Room_UpdateViews(room_);
    EXPECT_EQ(MouseAt(320, 240), P(160, 120));
    EXPECT_EQ(MouseAt(420, 240), P(160, 170));
    int x = 0, y = 0;
    View_RoomToWindow(0, 160, 170, &x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(420, 240));
}

}  // namespace
