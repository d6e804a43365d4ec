// The main window with the device presenting into it, on SDL's offscreen driver.
#include <gtest/gtest.h>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/host/window.h"

namespace {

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

    Window_MarkNotShown();
    ASSERT_TRUE(GR_D3D_BeginFrame());
    GR_D3D_Clear(0xFF00FF00u, 1.0f, 7);
    ASSERT_TRUE(GR_D3D_EndFrame(true));
    EXPECT_TRUE(Window_Get()->IsVisible());
    EXPECT_FALSE(Window_ShowFirstTime()) << "later frames do not show it again";
    EXPECT_EQ(Screen_GetPixel(10, 10), 0xFF00FF00u);

    GR_D3D_Shutdown();
    Window_Destroy();
    EXPECT_EQ(Window_Get(), nullptr);
}

}  // namespace
