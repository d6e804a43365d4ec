// Full screen and back, and a resize, on a real X display under Xvfb: the window returns to
// its size and place, each switch resets the device (script surfaces gone, the application
// surface made again), and a dump of the window after each shows the room drawn right.
// The checks run in a child copy of this test program on the private display; the parent
// starts it there and reports what it wrote.
#include <cstdlib>
#include <string>

#include "engine/base/game_options.h"
#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/surface.h"
#include "engine/host/window.h"
#include "engine/room/application_surface.h"
#include "engine/room/room_data.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_switch.h"
#include "engine/run/graphics_group.h"
#include "engine/run/module_wiring.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/builtin_call.h"
#include "tests/object/object_fixture.h"
#include "tests/tools/xvfb_fixture.h"

namespace {

using namespace xvfb_test;

constexpr const char* kChildVariable = "DELVANIX_XVFB_RESET_CHILD";
constexpr int kWidth = 480, kHeight = 300;  // 8:5, so a 4:3 screen letterboxes it
constexpr uint32_t kRoomRgb = 0x3366cc;     // script colour 0xcc6633
constexpr uint32_t kWindowRgb = 0xff0000;   // script colour 0x0000ff

class WindowResetOnX : public ObjectTest {
protected:
    void SetUp() override {
        if (!std::getenv(kChildVariable)) GTEST_SKIP() << "runs only on the Xvfb display";
        Code_Function_FreeAll();  // before the base counts its blocks
        ObjectTest::SetUp();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        InitGraphicsFunctions(Runner_RoomRegistrars().tileFunctions);
        Runner_InstallDrawingHooks();  // the save area, surface resets and run state
        SWindowConfig config;
        config.headerFlags = kGfxFlagKeepAspect | kGfxFlagShowCursor | kGfxFlagSizeable;
        config.gameWidth = kWidth, config.gameHeight = kHeight;
        config.caption = "Reset Check";
        ASSERT_TRUE(Window_Create(kWidth, kHeight, config));
        ASSERT_TRUE(GR_D3D_Init(Window_Get(), kWidth, kHeight, config.headerFlags));
        Texture_Init();
        host::SetEventHandler(Window_HandleHostEvent);
        g_RunGlobals = SRunGlobals{};
        AppSurface_State() = SApplicationSurface{};
        g_GameOptions.windowColour = 0xff0000ffu;
        room_.width = kWidth;
        room_.height = kHeight;
        room_.colour = 0xcc6633;
        room_.showColour = true;
        SetCurrentRoom(&room_);
        // The window shows at the first present; then X knows it by its caption.
        Frame();
        ASSERT_TRUE(Eventually([&] {
            Frame();
            windowId_ = Output("xdotool search --name '^Reset Check$' 2>/dev/null | head -n 1");
            return !windowId_.empty();
        }));
    }
    void TearDown() override {
        if (!std::getenv(kChildVariable)) return;
        host::SetEventHandler(nullptr);
        SetCurrentRoom(nullptr);
        AppSurface_Free();
        Surface_FreeAll();
        Texture_Shutdown();
        GR_D3D_Shutdown();
        Window_Destroy();
        Code_Function_FreeAll();
        ObjectTest::TearDown();
    }

    // One frame as the frame driver runs it: the display-change countdown, then the room.
    static void Frame() {
        int& countdown = Window_State().resizeCountdown;
        if (countdown > 1) {
            GR_D3D_ApplyWindowSize();
            --countdown;
        } else if (countdown == 1) {
            GR_D3D_Reset();
            countdown = 0;
        }
        GR_D3D_BeginFrame();
        DrawRoom();
        GR_D3D_EndFrame(true);
        host::PumpEvents();
    }
    // Frames until the window's dump passes the check (bounded).
    template <class Check>
    bool ShowsEventually(SShot& shot, Check&& check) {
        const std::string path = std::string(std::getenv(kChildVariable)) + "/reset.xwd";
        return Eventually([&] {
            Frame();
            return std::system(("xwd -silent -id " + windowId_ + " > " + path).c_str()) == 0 &&
                   ReadDump(path, shot) && check(shot);
        });
    }
    static double Call(const char* name, std::initializer_list<double> args = {}) {
        return CallBuiltinReal(name, args);
    }
    static void Do(const char* name, std::initializer_list<double> args) {
        VMValue v = CallBuiltin(name, args);
        VMValue_Free(&v);
    }

    CRoomData room_;
    std::string windowId_;
};

TEST_F(WindowResetOnX, Child) {
    SShot shot;
    ASSERT_TRUE(ShowsEventually(shot,
                                [](const SShot& s) {
                                    return s.width == kWidth && s.height == kHeight &&
                                           s.At(0, 0) == kRoomRgb &&
                                           s.At(kWidth - 1, kHeight - 1) == kRoomRgb;
                                }))
        << "the room fills the window: " << shot.width << " x " << shot.height;
    const double x0 = Call("window_get_x"), y0 = Call("window_get_y");
    const int surface = int(Call("surface_create", {8, 8}));
    const double appSurface = g_RunGlobals.applicationSurfaceId;

    Do("window_set_fullscreen", {1});
    int screenW = 0, screenH = 0;
    ASSERT_TRUE(host::DisplaySize(&screenW, &screenH));
    // The back buffer becomes the desktop, where 480 x 300 letterboxes to 1024 x 640. Without a
    // window manager on the private display the window itself may keep its size, so the dump
    // is checked for the room only.
    ASSERT_TRUE(ShowsEventually(shot,
                                [&](const SShot& s) {
                                    return GR_D3D_State().screenWidth == screenW &&
                                           GR_D3D_State().screenHeight == screenH && s.width > 0 &&
                                           s.At(s.width / 2, s.height / 2) == kRoomRgb;
                                }))
        << "full screen: " << shot.width << " x " << shot.height;
    EXPECT_EQ(Call("window_get_fullscreen"), 1);
    EXPECT_EQ(Call("surface_exists", {double(surface)}), 0) << "the reset freed it";
    EXPECT_TRUE(Surface_Exists(int(g_RunGlobals.applicationSurfaceId))) << "made again";
    EXPECT_NE(g_RunGlobals.applicationSurfaceId, appSurface) << "under a new id";

    Do("window_set_fullscreen", {0});
    ASSERT_TRUE(ShowsEventually(shot,
                                [](const SShot& s) {
                                    return s.width == kWidth && s.height == kHeight &&
                                           s.At(0, 0) == kRoomRgb &&
                                           s.At(kWidth / 2, kHeight / 2) == kRoomRgb;
                                }))
        << "back in a window: " << shot.width << " x " << shot.height;
    EXPECT_EQ(Call("window_get_fullscreen"), 0);
    EXPECT_EQ(Call("window_get_width"), kWidth);
    EXPECT_EQ(Call("window_get_height"), kHeight);
    EXPECT_EQ(Call("window_get_x"), x0);
    EXPECT_EQ(Call("window_get_y"), y0);

    // A resize to 600 x 300 pillarboxes the surface between two 60-pixel bars.
    const int another = int(Call("surface_create", {8, 8}));
    Do("window_set_size", {600, 300});
    ASSERT_TRUE(ShowsEventually(shot,
                                [](const SShot& s) {
                                    return s.width == 600 && s.At(30, 150) == kWindowRgb &&
                                           s.At(59, 150) == kWindowRgb &&
                                           s.At(60, 150) == kRoomRgb &&
                                           s.At(539, 150) == kRoomRgb &&
                                           s.At(540, 150) == kWindowRgb;
                                }))
        << "resized: " << shot.width << " x " << shot.height;
    EXPECT_EQ(Call("surface_exists", {double(another)}), 0);
    EXPECT_TRUE(Surface_Exists(int(g_RunGlobals.applicationSurfaceId)));
    EXPECT_EQ(Call("window_get_width"), 600);
}

using WindowResetXvfb = XvfbWindow;

TEST_F(WindowResetXvfb, FullScreenAndBackAndAResizeResetTheDeviceAndShowTheRoom) {
    if (std::getenv(kChildVariable)) GTEST_SKIP() << "the child runs only its own checks";
    StartProgram(std::string(kChildVariable) + "='" + dir_.string() + "' /proc/" +
                 std::to_string(getpid()) + "/exe --gtest_filter=WindowResetOnX.Child");
    int status = 0;
    ASSERT_EQ(waitpid(runner_, &status, 0), runner_);
    runner_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Log();
    EXPECT_NE(Log().find("[  PASSED  ] 1 test"), std::string::npos) << Log();
}

}  // namespace
