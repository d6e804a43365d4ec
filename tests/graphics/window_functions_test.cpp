// The display and window builtins over the main window on SDL's offscreen driver, with a
// stand-in desktop: display queries and mode requests, full screen and back through the
// device reset, size requests, cursor kinds, caption, colour, limits and monitor rectangles.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/game_options.h"
#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/vm_array.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/window_state.h"
#include "engine/host/window.h"
#include "engine/io/input_query.h"
#include "engine/run/graphics_group.h"
#include "engine/run/module_wiring.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/builtin_call.h"

namespace {

// Builds a real window and device for each test, calls builtins by name and checks both their
// answers and the state they change. Most display requests do not act at once: they store what was
// asked and set the countdown in Window_State(), and the device reset at its end makes the change.
// Tests therefore check the request first, play the countdown out, then check the window, the
// screen size and the surfaces. The states written here are shared globals, so each test starts
// from a fresh setup and puts the options and run globals back.
constexpr int kGameWidth = 320, kGameHeight = 240;

class WindowFunctions : public ::testing::Test {
protected:
    // The function table is emptied before the graphics builtins are registered, and the window
    // exists before the device that is created on it. The tests look builtins up by name, so
    // registration has to come before any call.
    void SetUp() override {
        // Width, height, frequency and colour depth, in the order the display_get_ builtins read
        // them back.
        const host::DisplayMode desktop{1280, 720, 60, 32};
        host::SetStandInDesktop(&desktop);
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        InitGraphicsFunctions(Runner_RoomRegistrars().tileFunctions);
        Runner_InstallDrawingHooks();  // the save area, surface resets and run state
        SWindowConfig config;
        // This flag is why cursorVisible is already true when the cursor test begins.
        config.headerFlags = kGfxFlagShowCursor;
        config.gameWidth = kGameWidth, config.gameHeight = kGameHeight;
        config.caption = "Window functions";
        ASSERT_TRUE(Window_Create(kGameWidth, kGameHeight, config));
        ASSERT_TRUE(GR_D3D_Init(Window_Get(), kGameWidth, kGameHeight, config.headerFlags));
        Texture_Init();
        // Copied after the window and device are up, so what is kept is the state each test body
        // starts from. The builtins write into both globals, for example the window colour and the
        // draw event switch.
        options_ = g_GameOptions;
        run_ = g_RunGlobals;
    }
    // Surfaces and textures go while the device still exists, and the device goes before the
    // window it was created on.
    void TearDown() override {
        g_GameOptions = options_;
        g_RunGlobals = run_;
        Surface_FreeAll();
        Texture_Shutdown();
        GR_D3D_Shutdown();
        Window_Destroy();
        Code_Function_FreeAll();
        Code_Error_Reset();
        host::SetStandInDesktop(nullptr);
    }

    // For builtins that answer with a number. The empty default list serves the getters, which
    // take no arguments.
    static double Call(const char* name, std::initializer_list<double> args = {}) {
        return CallBuiltinReal(name, args);
    }
    // A builtin that gives no result.
    static void Do(const char* name, std::initializer_list<double> args) {
        // The value is freed even though nobody reads it, so a builtin that does return something
        // leaks nothing.
        VMValue v = CallBuiltin(name, args);
        VMValue_Free(&v);
    }
    // What the frame driver does with the display-change countdown, until it is spent.
    static int RunCountdown() {
        int frames = 0;
        // A reference, so the loop counts the shared state itself down and sees any change the
        // device calls make to it.
        int& countdown = Window_State().resizeCountdown;
        while (countdown > 0 && frames < 20) {
            ++frames;
            if (countdown > 1) {
                GR_D3D_ApplyWindowSize();
                --countdown;
            } else {
                GR_D3D_Reset();
                countdown = 0;
            }
        }
        return frames;
    }
    // The text is copied into the result before the value is freed. A result of another kind, or a
    // null text, comes back as a marker, so it cannot be mistaken for the empty caption that one
    // test expects.
    static std::string Caption() {
        VMValue v = CallBuiltin("window_get_caption", std::vector<VMValue*>{});
        std::string text = v.Kind() == KIND_STRING && v.str ? v.str : "<not a string>";
        VMValue_Free(&v);
        return text;
    }

    SGameOptionState options_;
    SRunGlobals run_;
};

// A zero in a mode request means that the field is left open: 1280 with three zeros is accepted,
// and so are four zeros. Each refused case differs from the desktop in size, frequency or depth
// alone, so each field is seen to be compared.
TEST_F(WindowFunctions, TheDisplayIsTheDesktopAndOnlyItsOwnModeIsAccepted) {
    EXPECT_EQ(Call("display_get_width"), 1280);
    EXPECT_EQ(Call("display_get_height"), 720);
    EXPECT_EQ(Call("display_get_frequency"), 60);
    EXPECT_EQ(Call("display_get_colordepth"), 32);
    EXPECT_EQ(Call("display_get_orientation"), 0);

    struct SCase {
        double w, h, f, bits;
        double ok;
    } cases[] = {
        {0, 0, 0, 0, 1},     {1280, 720, 60, 32, 1}, {1280, 0, 0, 0, 1},
        {800, 600, 0, 0, 0}, {0, 0, 75, 0, 0},       {0, 0, 0, 16, 0},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(Call("display_test_all", {c.w, c.h, c.f, c.bits}), c.ok)
            << c.w << "x" << c.h << "@" << c.f << "/" << c.bits;
        // Setting gives the same answer as testing, for accepted and refused modes alike.
        EXPECT_EQ(Call("display_set_all", {c.w, c.h, c.f, c.bits}), c.ok);
    }
    EXPECT_EQ(Call("display_set_size", {640, 480}), 0) << "the desktop cannot change";
    EXPECT_EQ(Call("display_set_frequency", {60}), 1);
    EXPECT_EQ(Call("display_set_colordepth", {32}), 1);

    // The arguments are the antialias level and vsync. An unsupported level falls back to 0 and
    // the rest of the request still counts: vsync is on and a reset is due.
    Do("display_reset", {3, 1});
    EXPECT_EQ(GR_D3D_State().antialias, 0) << "3 samples is no level";
    EXPECT_TRUE(GR_D3D_State().vsync);
    EXPECT_EQ(Window_State().resizeCountdown, 1) << "reset at the next frame";
    EXPECT_FALSE(GR_D3D_State().swapDiscard);
    // 264 is 0x108, whose low byte is 8, a level that is accepted. With antialiasing the swap
    // discards, while at level 0 above it did not.
    Do("display_reset", {264, 0});
    EXPECT_EQ(GR_D3D_State().antialias, 8) << "the level's low byte";
    EXPECT_TRUE(GR_D3D_State().swapDiscard);
    EXPECT_FALSE(GR_D3D_State().vsync);
}

TEST_F(WindowFunctions, FullScreenAndBackRestoreTheWindowAndEveryResetFreesTheSurfaces) {
    host::Window* window = Window_Get();
    int x0, y0;
    // Noted before anything changes, to compare with the place the window returns to at the end.
    window->GetPosition(&x0, &y0);
    EXPECT_EQ(Call("window_get_width"), kGameWidth);
    EXPECT_EQ(Call("window_get_height"), kGameHeight);
    EXPECT_EQ(Call("window_get_fullscreen"), 0);
    // Made only to witness the reset: its id must stop existing once the device has been reset.
    const int surface = static_cast<int>(Call("surface_create", {16, 16}));
    ASSERT_GE(surface, 0);

    Do("window_set_fullscreen", {1});
    // The builtin answers with the state asked for, before the countdown has run. The window
    // itself is asked only after the reset.
    EXPECT_EQ(Call("window_get_fullscreen"), 1);
    EXPECT_EQ(Window_State().resizeCountdown, 1);
    // The windowed size is put aside at the request, so the way back can restore 320 x 240 after
    // the screen has become 1280 x 720.
    EXPECT_EQ(GR_D3D_State().savedWidth, kGameWidth);
    EXPECT_EQ(RunCountdown(), 1);
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_EQ(GR_D3D_State().screenWidth, 1280);
    EXPECT_EQ(GR_D3D_State().screenHeight, 720);
    EXPECT_EQ(Call("surface_exists", {double(surface)}), 0) << "a reset frees every surface";

    // A second request while full screen changes nothing, the saved size included.
    GR_D3D_State().savedWidth = 99;
    Do("window_set_fullscreen", {1});
    EXPECT_EQ(Window_State().resizeCountdown, 0);
    EXPECT_EQ(GR_D3D_State().savedWidth, 99);
    // The marker 99 has done its work. The real width goes back before the return to the window,
    // which is expected to end at 320 again.
    GR_D3D_State().savedWidth = kGameWidth;

    // Not zero, yet it counts as off: the switch is not a plain test for non-zero.
    Do("window_set_fullscreen", {0.49});
    EXPECT_EQ(Call("window_get_fullscreen"), 0);
    RunCountdown();
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(GR_D3D_State().screenWidth, kGameWidth);
    EXPECT_EQ(GR_D3D_State().screenHeight, kGameHeight);
    EXPECT_EQ(Call("window_get_width"), kGameWidth);
    EXPECT_EQ(Call("window_get_height"), kGameHeight);
    EXPECT_EQ(Call("window_get_x"), x0);
    EXPECT_EQ(Call("window_get_y"), y0);
    const int again = static_cast<int>(Call("surface_create", {16, 16}));
    EXPECT_NE(again, surface) << "a freed surface's id is not handed out again";
}

// A message box cannot show over a full-screen game: it goes back to its window first, and a
// frame open at the time stays open, so the frame's end still balances its begin.
TEST_F(WindowFunctions, AMessageInFullScreenReturnsToTheWindowAndKeepsTheOpenFrame) {
    host::Window* window = Window_Get();
    // Full screen has to be complete before the frame opens, so the countdown is played out first.
    Do("window_set_fullscreen", {1});
    RunCountdown();
    ASSERT_TRUE(window->IsFullscreen());
    ASSERT_TRUE(GR_D3D_BeginFrame());
    ASSERT_EQ(GR_D3D_SceneNesting(), 1);

    // No countdown is run after this call. The return to the window and the reset must both be
    // finished when it comes back, as the checks below read the new state directly.
    InputQuery_ShowMessage("Window functions", "a message");
    EXPECT_EQ(Call("window_get_fullscreen"), 0);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(GR_D3D_State().screenWidth, kGameWidth) << "the remembered windowed size";
    EXPECT_EQ(GR_D3D_State().screenHeight, kGameHeight);
    EXPECT_EQ(GR_D3D_SceneNesting(), 1) << "the open frame was ended and begun again";
    EXPECT_TRUE(GR_D3D_EndFrame(false));
    EXPECT_EQ(GR_D3D_SceneNesting(), 0);

    // Windowed, a message changes nothing of the display.
    InputQuery_ShowMessage("Window functions", "another");
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(GR_D3D_SceneNesting(), 0);
}

// Either lost state must be cured by beginning a frame, with no countdown involved. The begin
// succeeds, the device reports itself well, and the surface is gone because the cure is a full
// reset.
TEST_F(WindowFunctions, ALostDeviceIsResetAtTheNextFrameStart) {
    for (gfx::Result state : {gfx::Result::kDeviceNotReset, gfx::Result::kDeviceLost}) {
        // Made anew in each pass, since the reset in the pass before freed the earlier one.
        const int surface = static_cast<int>(Call("surface_create", {16, 16}));
        GR_D3D_Device()->MarkLost(state);
        ASSERT_TRUE(GR_D3D_BeginFrame());
        EXPECT_EQ(GR_D3D_Device()->TestCooperativeLevel(), gfx::Result::kOk);
        EXPECT_EQ(Call("surface_exists", {double(surface)}), 0);
        EXPECT_EQ(GR_D3D_State().screenWidth, kGameWidth);
        // Closes the frame so that the second pass begins with none open.
        GR_D3D_EndFrame(false);
    }
}

// A size asked for in full screen waits for the window: the reset that meets it keeps it as the
// window's size and draws over the whole desktop.
TEST_F(WindowFunctions, AResetInFullScreenWithASizeAskedDrawsOverTheWholeDesktop) {
    Do("window_set_fullscreen", {1});
    RunCountdown();
    Do("window_set_size", {400, 300});
    EXPECT_EQ(Window_State().resizeCountdown, 0) << "no window to size";
    // The size request alone started no countdown, so this call supplies the reset that meets the
    // waiting size.
    Do("display_reset", {0, 0});
    EXPECT_EQ(RunCountdown(), 1);
    int w = 0, h = 0;
    // The two sizes must stay apart: the screen and viewport take the desktop's 1280 x 720, while
    // 400 is only remembered as the window's own width.
    GR_D3D_GetScreenSize(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(GR_D3D_GetViewport().width, 1280);
    EXPECT_EQ(Window_GetWindowedWidth(), 400);
}

TEST_F(WindowFunctions, ASizeRequestWaitsTenFramesAndIgnoresEmptySizes) {
    // One empty side is enough to refuse the whole request. The pending width stays at -1, which
    // stands for no request.
    Do("window_set_size", {0, 100});
    EXPECT_EQ(Window_State().resizeCountdown, 0);
    EXPECT_EQ(GR_D3D_State().pendingWidth, -1);
    Do("window_set_size", {kGameWidth, kGameHeight});
    EXPECT_EQ(Window_State().resizeCountdown, 0) << "the size it already has";

    // Nine frames apply the size and the tenth resets the device, after which window, screen and
    // remembered windowed width agree on 400.
    Do("window_set_size", {400, 300});
    EXPECT_EQ(Window_State().resizeCountdown, 10);
    EXPECT_EQ(RunCountdown(), 10);
    EXPECT_EQ(Call("window_get_width"), 400);
    EXPECT_EQ(Call("window_get_height"), 300);
    EXPECT_EQ(GR_D3D_State().screenWidth, 400);
    EXPECT_EQ(Window_GetWindowedWidth(), 400);

    Do("window_set_position", {50, 60});
    EXPECT_EQ(Call("window_get_x"), 50);
    EXPECT_EQ(Call("window_get_y"), 60);
    // The arguments are x, y, width and height. Place and size are asked for together, and the
    // size part starts the same ten-frame wait.
    Do("window_set_rectangle", {70, 80, 500, 400});
    EXPECT_TRUE(Window_State().userResized);
    EXPECT_EQ(Window_State().resizeCountdown, 10);
    RunCountdown();
    EXPECT_EQ(Call("window_get_x"), 70) << "a rectangle keeps its place through the reset";
    EXPECT_EQ(Call("window_get_width"), 500);
}

// Several constants share an entry, such as -12 and -21, so the index cannot be turned back into
// the constant. A constant without an entry, such as 5 or -23, is still reported by the getter but
// leaves the index alone.
TEST_F(WindowFunctions, CursorConstantsSelectTheirTableEntries) {
    EXPECT_TRUE(Window_State().cursorVisible) << "a game that shows the cursor starts with it";
    struct SCase {
        int constant;
        int index;  // -1: unchanged
    } cases[] = {{0, 0},    {-2, 0},   {-1, 1},   {-5, 1},   {-3, 2},   {-4, 3},
                 {-9, 7},   {-11, 9},  {-12, 10}, {-21, 10}, {-13, 11}, {-18, 11},
                 {-19, 12}, {-20, 13}, {-22, 14}, {5, -1},   {-23, -1}};
    for (const SCase& c : cases) {
        Do("window_set_cursor", {-3});  // cross, so an unchanged entry shows
        Do("window_set_cursor", {double(c.constant)});
        EXPECT_EQ(Call("window_get_cursor"), c.constant);
        // For the constant 5 the cross set just before has put the index at 2, and 2 is what must
        // remain. Only -1 hides the cursor, though it has a table entry too.
        EXPECT_EQ(Window_State().cursorIndex, c.index < 0 ? 2 : c.index) << c.constant;
        EXPECT_EQ(Window_State().cursorVisible, c.constant != -1) << c.constant;
    }
}

// A cursor set again is not sent to the window again, so what SDL shows must still follow
// the last one set through hiding and showing.
TEST_F(WindowFunctions, TheWindowShowsTheCursorLastSetWhenOneIsSetAgain) {
    // The order matters: it repeats a hidden cursor, the default and the cross, and hides after
    // each shown kind, so a skipped repeat cannot leave SDL showing the wrong state.
    for (int constant : {-1, -1, 0, 0, -1, -3, -3, -1, 0}) {
        Do("window_set_cursor", {double(constant)});
        // SDL_QUERY reads the state without changing it, so the check does not disturb the next
        // step.
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE, constant != -1) << constant;
    }
}

TEST_F(WindowFunctions, CaptionColourLimitsAndTheFixedAnswers) {
    EXPECT_EQ(Caption(), "Window functions");
    VMValue text;
    // An empty text is a valid caption and replaces the old one, both in the getter and in the
    // window's title.
    VMValue_SetString(&text, "");
    CallBuiltin("window_set_caption", {&text});
    VMValue_Free(&text);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Window_Get()->Title(), "");

    // The top byte of the argument is dropped. The getter gives 0x123456, while the stored option
    // gets a full 0xFF in its place.
    Do("window_set_colour", {double(0x7F123456)});
    EXPECT_EQ(Call("window_get_color"), 0x123456);
    EXPECT_EQ(g_GameOptions.windowColour, 0xFF123456u) << "what the room drawing clears with";

    Do("window_set_min_width", {100.9});
    Do("window_set_max_height", {-1});
    EXPECT_EQ(Window_State().minWidth, 100) << "truncated";
    EXPECT_EQ(Window_State().maxHeight, -1);

    EXPECT_EQ(Call("window_get_visible"), 1);
    for (const char* name : {"window_get_showborder", "window_get_showicons",
                             "window_get_stayontop", "window_get_sizeable"})
        EXPECT_EQ(Call(name), 0) << name;

    // The switch turns at one half: 0.4 is off and 0.5 is on.
    Do("draw_enable_drawevent", {0.4});
    EXPECT_FALSE(g_RunGlobals.drawEventsEnabled);
    Do("draw_enable_drawevent", {0.5});
    EXPECT_TRUE(g_RunGlobals.drawEventsEnabled);
}

// Each limit reaches the window by itself, and one set to 0 or below is no limit again.
TEST_F(WindowFunctions, EachSizeLimitReachesTheWindowAndZeroTakesItBack) {
    // The limits are read from SDL itself, because Window_State() would show only what was asked
    // for.
    SDL_Window* window = Window_Get()->Native();
    int width = 0, height = 0;
    Do("window_set_min_width", {100});
    SDL_GetWindowMinimumSize(window, &width, &height);
    EXPECT_EQ(width, 100);
    Do("window_set_max_height", {500});
    SDL_GetWindowMaximumSize(window, &width, &height);
    EXPECT_EQ(height, 500);
    Do("window_set_min_width", {0});
    Do("window_set_max_height", {-1});
    SDL_GetWindowMinimumSize(window, &width, &height);
    // SDL may hold 0 or 1 for no minimum, and neither restricts the window.
    EXPECT_LE(width, 1);
    SDL_GetWindowMaximumSize(window, &width, &height);
    // With the limit taken back, the maximum has to be a very large height. A stored 0 or -1 would
    // fail here.
    EXPECT_GT(height, 16384);
}

TEST_F(WindowFunctions, VisibleRectanglesAreClippedToTheMonitor) {
    // The arguments are left, top, right and bottom. On the 1280 x 720 monitor, -10 is raised to 0
    // and 800 is cut to 720, which leaves 0, 20, 300, 720.
    VMValue inside = CallBuiltin("window_get_visible_rects", {-10.0, 20.0, 300.0, 800.0});
    VMValue outside = CallBuiltin("window_get_visible_rects", {2000.0, 0.0, 2100.0, 100.0});
    const double wantInside[8] = {0, 20, 300, 720, 0, 0, 1280, 720};
    // A rectangle wholly off the monitor gives four zeros, and the monitor's own rectangle still
    // follows.
    const double wantOutside[8] = {0, 0, 0, 0, 0, 0, 1280, 720};
    for (int i = 0; i < 8; ++i) {
        VMValue a, b;
        ASSERT_TRUE(Code_ReadIndexed(&a, &inside, i));
        ASSERT_TRUE(Code_ReadIndexed(&b, &outside, i));
        EXPECT_EQ(a.real, wantInside[i]) << i;
        EXPECT_EQ(b.real, wantOutside[i]) << i;
    }
    // The arrays are freed only after the loop, which reads its elements out of them.
    VMValue_Free(&inside);
    VMValue_Free(&outside);
}

// Levels are held between 0 and 1, so 2 reads back as 1 and -1 as 0. Wrong kinds and counts of
// arguments are reported as errors, which the test finds by a part of the message.
TEST_F(WindowFunctions, TheVectorSwitchesCheckTheirArgument) {
    Do("draw_set_swf_aa_level", {2});
    EXPECT_EQ(Call("draw_get_swf_aa_level"), 1.0);
    Do("draw_set_swf_aa_level", {-1});
    EXPECT_EQ(Call("draw_get_swf_aa_level"), 0.0);
    Do("draw_enable_swf_aa", {0.5});
    EXPECT_TRUE(Draw_GetVectorAntialias());

    VMValue text;
    // A text is refused even when it spells a number.
    VMValue_SetString(&text, "1");
    CallBuiltin("draw_enable_swf_aa", {&text});
    VMValue_Free(&text);
    EXPECT_NE(CodeErrorState.lastError.find("Illegal argument type"), std::string::npos);
    // Cleared between checks, so an earlier message cannot satisfy a later search.
    Code_Error_Reset();
    CallBuiltin("draw_set_swf_aa_level", std::vector<VMValue*>{});
    EXPECT_NE(CodeErrorState.lastError.find("Illegal argument count"), std::string::npos);

    // draw_enable_drawevent checks its argument the same way: a text turns nothing off.
    Code_Error_Reset();
    // Set on first, so that accepting the text "0" would show as a change.
    g_RunGlobals.drawEventsEnabled = true;
    VMValue off;
    VMValue_SetString(&off, "0");
    CallBuiltin("draw_enable_drawevent", {&off});
    VMValue_Free(&off);
    EXPECT_NE(CodeErrorState.lastError.find("Illegal argument type"), std::string::npos);
    EXPECT_TRUE(g_RunGlobals.drawEventsEnabled);
}

}  // namespace
