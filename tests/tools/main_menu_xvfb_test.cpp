// The game program under Xvfb opens on the netplay menu room with the game's
// five main-menu entries drawn, and a click on SINGLE leaves that room for the
// game.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <thread>

#include "tests/test_paths.h"
#include "tests/tools/xvfb_fixture.h"

namespace {

using namespace xvfb_test;

struct SEntry {
    const char* label;
    int x, y, width;  // in game pixels; 16 high
};
constexpr SEntry kEntries[] = {{"SINGLE", 112, 80, 96},
                               {"JOIN", 128, 100, 64},
                               {"HOST", 128, 120, 64},
                               {"CONTROLS", 96, 140, 128},
                               {"REPLAY", 112, 160, 96}};

// Lit pixels in the entry's box, below the title picture (which ends at y 88).
int LitIn(const SShot& shot, const SEntry& entry) {
    const int scale = shot.width / kGameWidth;
    int n = 0;
    for (int y = std::max(entry.y, 88) * scale; y < (entry.y + 16) * scale && y < shot.height; ++y)
        for (int x = entry.x * scale; x < (entry.x + entry.width) * scale && x < shot.width; ++x)
            n += (shot.At(x, y) & 0xC0C0C0) != 0;
    return n;
}

// The pixels of the boxes of every entry but SINGLE, which the pointer lights
// up.
std::vector<uint32_t> OtherBoxes(const SShot& shot) {
    const int scale = shot.width / kGameWidth;
    std::vector<uint32_t> pixels;
    for (size_t k = 1; k < std::size(kEntries); ++k)
        for (int y = kEntries[k].y * scale; y < (kEntries[k].y + 16) * scale && y < shot.height;
             ++y)
            for (int x = kEntries[k].x * scale;
                 x < (kEntries[k].x + kEntries[k].width) * scale && x < shot.width; ++x)
                pixels.push_back(shot.At(x, y));
    return pixels;
}

using MainMenuXvfb = XvfbWindow;

TEST_F(MainMenuXvfb, TheProgramShowsTheFiveEntriesAndSingleLeavesTheMenuRoom) {
    StartProgram("'" + std::string(DELVANIX_EMBEDDED) + "'");
    const std::string window = FindWindow(kGameCaption);
    ASSERT_FALSE(window.empty()) << Log();
    SShot shot;
    const bool shown = Eventually([&] {
        if (!Shot(window, shot) || shot.width < kGameWidth) return false;
        for (const SEntry& entry : kEntries)
            if (LitIn(shot, entry) < 20) return false;
        return true;
    });
    ASSERT_TRUE(shown) << "window " << shot.width << " x " << shot.height << "\n" << Log();
    const int scale = shot.width / kGameWidth;
    // Held for a while: the interface samples the button once a frame. A loaded machine can
    // run a frame slower than the hold, so the click is tried again while the menu shows.
    const std::string click =
        "xdotool mousemove --window " + window + " " + std::to_string((kEntries[0].x + 8) * scale) +
        " " + std::to_string((kEntries[0].y + 8) * scale) + " mousedown 1 sleep 0.5 mouseup 1";
    const std::vector<uint32_t> menu = OtherBoxes(shot);
    bool left = false;
    for (int attempt = 0; attempt < 4 && !left; ++attempt) {
        ASSERT_EQ(std::system(OnDisplay(click).c_str()), 0);
        for (int wait = 0; wait < 60 && !left; ++wait) {
            left = Shot(window, shot) && OtherBoxes(shot) != menu;
            if (!left) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    EXPECT_TRUE(left) << "the menu still shows\n" << Log();
}

}  // namespace
