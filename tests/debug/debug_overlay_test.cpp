// The overlay's frame-rate measure and statistics on a fake clock, and its tap gestures, with
// no flag that draws: the statistics advance whether anything is drawn or not.
#include "engine/debug/debug_overlay.h"

#include <cmath>
#include <string>

#include "engine/base/debug_flags.h"
#include "engine/debug/timing_bars.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/frame.h"
#include "engine/io/window_input.h"
#include "engine/platform/console_log.h"
#include "engine/run/game_loop.h"
#include "tests/io/io_fixture.h"

namespace {

// Microseconds shown to the overlay as the time. The value carries over from one test to the next,
// so tests rely on the time that Frame adds and not on the reading itself.
int64_t g_now = 0;

class DebugOverlay : public IOTest {
protected:
    void SetUp() override {
        IOTest::SetUp();
        TimingBar_SetClock([] { return g_now; });
        Debug_ResetFrameStats();
        Debug_Flags() = 0;
        saved_ = {GR_D3D_State().windowedWidth, GR_D3D_State().windowedHeight};
        GR_D3D_State().windowedWidth = 400;
        GR_D3D_State().windowedHeight = 300;
        RunnerConsole().SetSink([this](std::string_view line) { log_ += line; });
        RunnerConsole().SetEchoToStdout(false);
    }
    void TearDown() override {
        RunnerConsole().SetSink(nullptr);
        RunnerConsole().SetEchoToStdout(true);
        GR_D3D_State().windowedWidth = saved_.first;
        GR_D3D_State().windowedHeight = saved_.second;
        Debug_Flags() = 0;
        TimingBar_SetClock(nullptr);
        IOTest::TearDown();
    }
    // The clock moves between the reset and the draw, so `micros` is what the overlay sees as the
    // frame's work.
    static void Frame(int64_t micros) {
        TimingBar_Reset();
        g_now += micros;
        Debug_DrawOverlay();
    }
    // The first Step comes before the overlay is asked, so that it finds the press and release;
    // the second ends them, so that the next tap counts as a new one.
    static void Tap(int x, int y) {
        IO_OnMouseMove(x, y);
        IO_OnMouseDown(1, x, y);
        IO_OnMouseUp(1, x, y);
        Step();
        Debug_HandleOverlayInput();
        Step();
    }
    std::pair<int, int> saved_;
    std::string log_;
};

TEST_F(DebugOverlay, AFrameTheClockDidNotSeeCountsOneMicrosecond) {
    // With no time passed, a plain division would give an infinite rate.
    Frame(0);
    EXPECT_TRUE(std::isfinite(Debug_FrameStats().fps));
    EXPECT_GT(Debug_FrameStats().fps, 0);
    EXPECT_EQ(g_GameLoop.fpsReal, Debug_FrameStats().fps);
}

TEST_F(DebugOverlay, StatisticsLeaveOutTheFirst101Frames) {
    // Present time is counted on top of the work, so it is taken off here: each frame comes to
    // 10000 microseconds, or 100 FPS.
    for (int i = 0; i < 101; ++i)
        Frame(10000 - GR_D3D_PresentMicroseconds());
    Debug_PrintFPSStats();
    EXPECT_EQ(log_.find("minFPS"), std::string::npos) << "nothing measured yet: " << log_;
    // One frame at 50 FPS, then one at 100. Had the 101 frames before them counted, the average
    // would not start from 30.
    Frame(20000 - GR_D3D_PresentMicroseconds());
    Frame(10000 - GR_D3D_PresentMicroseconds());
    log_.clear();
    Debug_PrintFPSStats();
    // Averages halve towards each new frame: (30 + 50) / 2, then (40 + 100) / 2.
    EXPECT_NE(log_.find("minFPS, maxFPS, avgFPS\n50, 100, 70\n"), std::string::npos) << log_;
}

TEST_F(DebugOverlay, TapGesturesOpenThePanelAndTheMenuAndCloseHidesBoth) {
    // Cells of a 10 x 10 grid over the 400 x 300 window: corners and the centre.
    const int left = 10, right = 390, top = 10, bottom = 290, cx = 200, cy = 150;
    // Cells are 40 by 30 pixels: (10, 10) is in cell (0, 0), (390, 290) in (9, 9) and (200, 150)
    // in (5, 5).
    Tap(left, top);
    Tap(cx, cy);
    Tap(left, bottom);  // wrong: the gesture starts over
    for (auto [x, y] :
         {std::pair{left, top}, {cx, cy}, {right, top}, {cx, cy}, {right, bottom}, {cx, cy}})
        Tap(x, y);
    // Six right taps do not open the panel; the seventh, at the bottom left, does.
    EXPECT_EQ(Debug_Flags() & kDebugFlagInfoPanel, 0);
    Tap(left, bottom);
    EXPECT_NE(Debug_Flags() & kDebugFlagInfoPanel, 0);
    // The menu's gesture taps each corner twice, clockwise from the top left.
    for (auto [x, y] : {std::pair{left, top},
                        {left, top},
                        {right, top},
                        {right, top},
                        {right, bottom},
                        {right, bottom},
                        {left, bottom},
                        {left, bottom}})
        Tap(x, y);
    EXPECT_NE(Debug_Flags() & kDebugFlagTouchMenu, 0);
    Tap(40, 18);  // the FPS toggle
    EXPECT_NE(Debug_Flags() & kDebugFlagTimingBars, 0);
    Tap(400 - 50, 88);  // CLOSE
    // Equality shows that the panel and menu bits are both gone while the toggle set from the menu
    // stays.
    EXPECT_EQ(Debug_Flags(), kDebugFlagTimingBars);
}

int g_audioViewCalls = 0;
// Starts at -1 so that the 0 expected after the first frame must come from a call.
int g_audioViewFlags = -1;

TEST_F(DebugOverlay, TheAudioViewsAreAskedEveryFrameWithTheFlagsAsSet) {
    Debug_SetAudioViewDrawer([] {
        ++g_audioViewCalls;
        g_audioViewFlags = Debug_Flags();
    });
    Frame(10000);
    EXPECT_EQ(g_audioViewCalls, 1);
    EXPECT_EQ(g_audioViewFlags, 0);  // asked with nothing shown: it stops recording
    Debug_Flags() = 16;
    Frame(10000);
    Debug_Flags() = 32;
    Frame(10000);
    EXPECT_EQ(g_audioViewCalls, 3);
    EXPECT_EQ(g_audioViewFlags, 32);
    // The drawer is taken away so that frames of later tests do not reach it.
    Debug_SetAudioViewDrawer(nullptr);
}

}  // namespace
