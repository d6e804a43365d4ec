// The main window with the device presenting into it, on SDL's offscreen driver.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/sdl_presenter.h"
#include "engine/host/window.h"

namespace {

// Checks presenting at two levels: this test goes through the main window and the device, the
// later ones drive a presenter directly on small windows of their own. In the direct tests a frame
// is handed over as 32-bit pixels and read back from SDL's window surface, with the top byte
// masked off because only the colour is compared. The main window has to exist before the device
// and is destroyed after it.
TEST(MainWindowPresent, FirstPresentShowsTheWindowAndFramesReachIt) {
    SWindowConfig config;
    config.headerFlags = kGfxFlagShowCursor;
    config.gameWidth = 320, config.gameHeight = 240;
    config.caption = "Present test";
    ASSERT_TRUE(Window_Create(320, 240, config));
    ASSERT_NE(Window_Get(), nullptr);
    EXPECT_FALSE(Window_Get()->IsVisible()) << "shown only at the first present";
    ASSERT_TRUE(GR_D3D_Init(Window_Get(), 320, 240, 0));
    EXPECT_EQ(Window_GetCaption(), "Present test");

    // Puts the window in its not-yet-shown state, so that the present below is the one that has to
    // show it.
    Window_MarkNotShown();
    ASSERT_TRUE(GR_D3D_BeginFrame());
    GR_D3D_Clear(0xFF00FF00u, 1.0f, 7);
    // This frame is presented, which is what makes the hidden window visible.
    ASSERT_TRUE(GR_D3D_EndFrame(true));
    EXPECT_TRUE(Window_Get()->IsVisible());
    EXPECT_FALSE(Window_ShowFirstTime()) << "later frames do not show it again";
    EXPECT_EQ(Screen_GetPixel(10, 10), 0xFF00FF00u);

    GR_D3D_Shutdown();
    Window_Destroy();
    EXPECT_EQ(Window_Get(), nullptr);
}

// A window apart from the main one, owned by the caller. The check here is an EXPECT because
// googletest's ASSERT macros work only in functions returning void, so a null can come back and
// each caller has to assert on it.
std::unique_ptr<host::Window> PlainWindow(int width, int height) {
    host::WindowOptions options;
    options.width = width, options.height = height;
    options.title = "Present test";
    std::string error;
    auto window = host::Window::Create(options, &error);
    EXPECT_NE(window, nullptr) << error;
    return window;
}

// Clearing the window's surface by hand makes a redraw visible: black means the repeat left the
// window alone, green means it drew the frame again.
TEST(MainWindowPresent, ARepeatedFrameIsShownAgainOnlyWhenTheWindowLostIt) {
    auto window = PlainWindow(8, 8);
    ASSERT_NE(window, nullptr);
    gfx::SdlPresenter presenter(window->Native(), true);
    ASSERT_TRUE(presenter.Ok());
    SDL_Surface* shown = SDL_GetWindowSurface(window->Native());
    ASSERT_NE(shown, nullptr);
    auto corner = [&] { return *static_cast<const uint32_t*>(shown->pixels) & 0xFFFFFFu; };
    const std::vector<uint32_t> green(64, 0xFF00FF00u);

    // The last argument is the length of a row in bytes: 8 pixels of 4 bytes are 32.
    ASSERT_TRUE(presenter.PresentFrame(green.data(), 8, 8, 32));
    EXPECT_EQ(corner(), 0x00FF00u);
    SDL_FillRect(shown, nullptr, 0);  // as an uncovered window is before it is drawn again
    ASSERT_TRUE(presenter.PresentRepeat(green.data(), 8, 8, 32));
    EXPECT_EQ(corner(), 0u) << "a repeat redraws a window that still shows the frame";

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    // The event names this window by its id, as an expose event from SDL itself would.
    exposed.window.windowID = SDL_GetWindowID(window->Native());
    SDL_PushEvent(&exposed);
    ASSERT_TRUE(presenter.PresentRepeat(green.data(), 8, 8, 32));
    EXPECT_EQ(corner(), 0x00FF00u) << "an exposed window gets the frame again";
    // Takes any window events still queued out again, so they do not reach a later test.
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

// Each frame pixel covers its block of a window that is a whole multiple of the frame, at
// every scale across and down; any other window still gets the frame stretched over it.
TEST(MainWindowPresent, AFrameFillsTheWindowEachPixelOverItsOwnBlock) {
    constexpr int kH = 6;
    // Past the last group of eight pixels, and of four; and past groups of 32 too.
    for (const int kW : {22, 75}) {
        std::vector<uint32_t> frame(kW * kH);
        // Red changes with the column and green with the row, so a pixel taken from the wrong
        // place shows. At width 75, x * 11 passes 255 and spills into the top byte, but its low
        // byte still differs in every column.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)  // alpha varies too: the window shows none of it
                frame[y * kW + x] =
                    uint32_t(x * 7) << 24 | uint32_t(x * 11) << 16 | uint32_t(y * 40) << 8 | 0x5A;
        struct SCase {
            int width, height;
            bool whole;
        };
        // The scales across and down are 1 x 1, 2 x 1, 2 x 2, 4 x 3 and 3 x 4, so the two are also
        // tested apart. The last case is about one and a half times the frame and has to be
        // stretched.
        for (const SCase c : {SCase{kW, 6, true},
                              {2 * kW, 6, true},
                              {2 * kW, 12, true},
                              {4 * kW, 18, true},
                              {3 * kW, 24, true},
                              {kW * 3 / 2, 9, false}}) {
            auto window = PlainWindow(c.width, c.height);
            ASSERT_NE(window, nullptr);
            // Declared after the window, so it is destroyed before the window it draws into at the
            // end of each pass.
            gfx::SdlPresenter presenter(window->Native(), true);
            ASSERT_TRUE(presenter.Ok());
            ASSERT_TRUE(presenter.PresentFrame(frame.data(), kW, kH, kW * 4));
            SDL_Surface* shown = SDL_GetWindowSurface(window->Native());
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->w, c.width);
            const auto at = [&](int x, int y) {
                // The pitch is in bytes and may be longer than the visible row, so rows are
                // stepped by it and not by the width.
                return static_cast<const uint32_t*>(shown->pixels)[y * shown->pitch / 4 + x] &
                       0xFFFFFFu;
            };
            const auto source = [&](int x, int y) { return frame[y * kW + x] & 0xFFFFFFu; };
            // Pixels in between depend on how the stretch samples, so only two opposite corners
            // are checked: they show that the frame reaches across the whole window.
            if (!c.whole) {
                EXPECT_EQ(at(0, 0), source(0, 0));
                EXPECT_EQ(at(c.width - 1, c.height - 1), source(kW - 1, kH - 1));
                continue;
            }
            // Counted and checked once, so a wrong scale gives one failure with a number and not
            // one for each pixel. At twice the width, window column 5 belongs to frame column 5 *
            // 22 / 44 = 2.
            int wrong = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    wrong += at(x, y) != source(x * kW / c.width, y * kH / c.height);
            EXPECT_EQ(wrong, 0) << c.width << " x " << c.height;
        }
    }
}

}  // namespace
