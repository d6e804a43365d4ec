// The game program on a real X display under Xvfb: the room it settles in after start-up,
// as its controller draws it (the menu over the room), fills the window exactly as the
// golden image shows.
// DELVANIX_UPDATE_GOLDENS=1 rewrites tests/fixtures/window/first_room.png.
#include "engine/graphics/device/png_io.h"
#include "tests/test_paths.h"
#include "tests/tools/xvfb_fixture.h"

namespace {

using namespace xvfb_test;

bool AnyLit(const std::vector<uint32_t>& area) {
    for (uint32_t pixel : area)
        if (pixel & 0xFFFFFF) return true;
    return false;
}

// The window's pixels at the game's size, each scaled-up block read once, as 0xFFRRGGBB;
// empty when the window is not a whole multiple of the game's size.
std::vector<uint32_t> GameArea(const SShot& shot) {
    const int scale = shot.width / kGameWidth;
    if (scale < 1 || shot.width != kGameWidth * scale || shot.height != kGameHeight * scale)
        return {};
    std::vector<uint32_t> area;
    for (int y = 0; y < kGameHeight; ++y)
        for (int x = 0; x < kGameWidth; ++x)
            area.push_back(0xFF000000u | shot.At(x * scale, y * scale));
    return area;
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

using FirstRoomXvfb = XvfbWindow;

TEST_F(FirstRoomXvfb, TheProgramShowsTheFirstRoomsSpritesInItsWindow) {
    const std::string golden = std::string(DELVANIX_TEST_FIXTURES) + "/window/first_room.png";
    StartProgram("'" + std::string(DELVANIX_EMBEDDED) + "'");
    const std::string window = FindWindow(kGameCaption);
    ASSERT_FALSE(window.empty()) << Log();

    SShot shot;
    std::vector<uint32_t> area;
    const char* update = std::getenv("DELVANIX_UPDATE_GOLDENS");
    if (update && *update && *update != '0') {
        // The room is drawn once two shots running agree and something shows.
        std::vector<uint32_t> previous;
        ASSERT_TRUE(Eventually([&] {
            if (!Shot(window, shot)) return false;
            area = GameArea(shot);
            const bool settled = AnyLit(area) && area == previous;
            previous = area;
            return settled;
        })) << "nothing showed\n"
            << Log();
        fs::create_directories(fs::path(golden).parent_path());
        ASSERT_TRUE(gfx::EncodePngFile(golden, area.data(), kGameWidth, kGameHeight)) << golden;
        return;
    }
    std::vector<uint32_t> want;
    int width = 0, height = 0;
    ASSERT_TRUE(gfx::DecodePngFile(golden, want, width, height))
        << "missing golden " << golden << " (DELVANIX_UPDATE_GOLDENS=1 writes it)";
    ASSERT_EQ(width, kGameWidth);
    ASSERT_EQ(height, kGameHeight);
    // The first frames may still be black: the window matches once the room is drawn.
    const bool matched = Eventually([&] {
        if (!Shot(window, shot)) return false;
        area = GameArea(shot);
        return Differing(area, want) == 0;
    });
    EXPECT_TRUE(matched) << "window " << shot.width << " x " << shot.height << ", "
                         << Differing(area, want) << " pixels differ from " << golden << "\n"
                         << Log();
}

}  // namespace
