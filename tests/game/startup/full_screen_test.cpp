// The game on a full screen, as a player gets there: from the saved setting at the start and by
// Alt+Enter in a window. The presented frame shows the game's picture scaled over the
// letterboxed rectangle of the screen, the bars black, and it comes back to the window.
#include <cstdint>
#include <vector>

#include "engine/graphics/device/d3d_device.h"
#include "tests/game/play_driver.h"
#include "tests/graphics/target_pixel.h"

namespace game_test {
namespace {

constexpr int kDisplayWidth = 1280, kDisplayHeight = 1024;
// The 320 x 240 picture kept in shape on 1280 x 1024: four times, 32 rows of bar above.
constexpr int kScale = 4, kTop = 32;
constexpr int kAltKey = 18, kAlt = 2;  // the key, and its bit among the modifiers

class FullScreen : public PlayDriver {
protected:
    void SetUp() override {
        PlayDriver::SetUp();
        displayWidth = kDisplayWidth;
        displayHeight = kDisplayHeight;
    }
    // The presented frame's pixel as 0xRRGGBB.
    static uint32_t Shown(int x, int y) { return RenderTargetPixel(x, y) & 0xffffff; }
    // The game's composed picture (oScreen's surface) at (x, y) as 0xRRGGBB.
    uint32_t Picture(int x, int y) {
        CObjectInstance* screen = First(res::object::oScreen);
        const auto bgr = static_cast<uint32_t>(
            CallReal("surface_getpixel", {GetReal(screen, "screen"), double(x), double(y)}));
        return (bgr & 0xff) << 16 | (bgr & 0xff00) | (bgr >> 16 & 0xff);
    }
    // Every eighth pixel of the picture is shown at its place on the screen, and the menu's
    // picture is not all black.
    void ExpectThePictureFillsTheScreen() {
        ASSERT_EQ(CallReal("window_get_fullscreen"), 1);
        ASSERT_EQ(GR_D3D_State().screenWidth, kDisplayWidth);
        ASSERT_EQ(GR_D3D_State().screenHeight, kDisplayHeight);
        int lit = 0, shownLit = 0, wrong = 0;
        for (int y = 4; y < 240; y += 8)
            for (int x = 4; x < 320; x += 8) {
                const uint32_t want = Picture(x, y);
                const uint32_t shown = Shown(x * kScale + 1, kTop + y * kScale + 1);
                lit += want != 0;
                shownLit += shown != 0;
                wrong += shown != want;
            }
        EXPECT_GT(lit, 100) << "the menu's picture has its art and text";
        EXPECT_GT(shownLit, 100) << "the screen shows more than black";
        EXPECT_EQ(wrong, 0) << "of 1200 pixels of the picture";
        for (int x : {0, 640, 1279}) {
            EXPECT_EQ(Shown(x, 0), 0u) << x;
            EXPECT_EQ(Shown(x, kTop - 1), 0u) << x;
            EXPECT_EQ(Shown(x, kDisplayHeight - kTop), 0u) << x;
        }
    }
    void AltEnter() {
        Hold(kAltKey);
        KeyDown(kReturn, kAlt);
        Wait(1);
        KeyUp(kReturn, kAlt);
        Release(kAltKey);
        Wait(4);
    }
};

TEST_F(FullScreen, TheSavedSettingStartsWithThePictureScaledOverTheScreen) {
    WriteSaved("delvanix.ini", "[screen]\r\nscale=\"2\"\r\nfull=\"1\"\r\n");
    ASSERT_NO_FATAL_FAILURE(Boot());
    ExpectThePictureFillsTheScreen();
}

TEST_F(FullScreen, AltEnterShowsThePictureOverTheScreenAndBringsTheWindowBack) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_EQ(CallReal("window_get_width"), 640);
    AltEnter();
    ExpectThePictureFillsTheScreen();
    EXPECT_EQ(ReadSaved("delvanix.ini"), "[screen]\r\nfull=\"1\"\r\n");

    AltEnter();
    EXPECT_EQ(CallReal("window_get_fullscreen"), 0);
    EXPECT_EQ(CallReal("window_get_width"), 640);
    EXPECT_EQ(CallReal("window_get_height"), 480);
    // Twice the picture's size in the window, from its corner.
    int wrong = 0;
    for (int y = 4; y < 240; y += 16)
        for (int x = 4; x < 320; x += 16)
            wrong += Shown(x * 2, y * 2) != Picture(x, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ReadSaved("delvanix.ini"), "[screen]\r\nfull=\"0\"\r\n");
}

// The window a second start comes up in is the scale the first run settled on: F1 leaves the
// small window for the next start too; full screen and back, or F3 and F2, leave 640 x 480.
TEST_F(FullScreen, ASecondStartHasTheWindowOfTheFirstRunsLastScale) {
    constexpr int kF1 = 112, kF2 = 113, kF3 = 114;
    struct SCase {
        const char* name;
        std::vector<int> keys;  // 0 for Alt+Enter
        double width, height;
    } cases[] = {
        {"F1", {kF1}, 320, 240},
        {"Alt+Enter twice", {0, 0}, 640, 480},
        {"F3, F2", {kF3, kF2}, 640, 480},
    };
    for (const SCase& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Boot());
        for (int key : c.keys)
            if (key == 0) {
                AltEnter();
            } else {
                Tap(key);
                Wait(12);
            }
        Stop();
        ASSERT_NO_FATAL_FAILURE(Boot());
        EXPECT_EQ(CallReal("window_get_width"), c.width) << c.name;
        EXPECT_EQ(CallReal("window_get_height"), c.height) << c.name;
        Stop();
        RemoveSaveArea();
    }
}

}  // namespace
}  // namespace game_test
