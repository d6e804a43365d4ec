// The runner's window on a real X display under Xvfb: it opens at the header's size, shows
// the room colour, and after the user resizes it the device is reset to the new size, which
// letterboxes the application surface in the window colour.
#include "tests/test_paths.h"
#include "tests/tools/xvfb_fixture.h"
#include "tools/formpack/pack_game.h"

namespace {

using namespace xvfb_test;

constexpr int kWidth = 400, kHeight = 300;
constexpr uint32_t kRoomRgb = 0x3366cc;    // script colour 0xcc6633
constexpr uint32_t kWindowRgb = 0xff0000;  // script colour 0x0000ff
constexpr const char* kWindowCaption = "Window Check";

SPackGame WindowGame() {
    SPackGame game;
    game.header.fileName = "WindowCheck";
    game.header.gameName = "WindowCheck";
    game.header.displayName = kWindowCaption;
    game.header.windowWidth = kWidth;
    game.header.windowHeight = kHeight;
    game.header.infoFlags = 0x10;  // keep the aspect ratio of the application surface
    game.options.flags = 0xcc7a14;
    game.options.windowColour = 0x0000ff;
    SPackRoom room;
    room.name = "rOnly";
    room.width = kWidth;
    room.height = kHeight;
    room.colour = 0xcc6633;
    game.rooms.push_back(room);
    return game;
}

TEST_F(XvfbWindow, OpensAtTheHeaderSizeInTheRoomColourAndResetsTheDeviceOnAUserResize) {
    const std::vector<uint8_t> image = FormPack_Write(WindowGame());
    const fs::path game = dir_ / "game.win";
    std::ofstream(game, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    StartProgram("'" + std::string(DELVANIX_RUNNER) + "' -game '" + game.string() + "'");
    const std::string window = FindWindow(kWindowCaption);
    ASSERT_FALSE(window.empty()) << Log();

    SShot shot;
    ASSERT_TRUE(Eventually([&] {
        return Shot(window, shot) && shot.At(kWidth / 2, kHeight / 2) == kRoomRgb;
    })) << std::hex
        << "centre " << (shot.pixels.empty() ? 0 : shot.At(kWidth / 2, kHeight / 2)) << "\n"
        << Log();
    EXPECT_EQ(shot.width, kWidth);
    EXPECT_EQ(shot.height, kHeight);
    EXPECT_EQ(shot.At(0, 0), kRoomRgb) << "the surface fills a window of its own size";

    // Wider than the surface's aspect: after the reset the back buffer is 600 x 300 and the
    // 400 x 300 surface sits between two 100-pixel bars of the window colour.
    ASSERT_EQ(std::system(OnDisplay("xdotool windowsize " + window + " 600 300").c_str()), 0);
    const bool letterboxed = Eventually([&] {
        return Shot(window, shot) && shot.width == 600 && shot.At(50, 150) == kWindowRgb &&
               shot.At(99, 150) == kWindowRgb && shot.At(100, 150) == kRoomRgb &&
               shot.At(499, 150) == kRoomRgb && shot.At(500, 150) == kWindowRgb;
    });
    EXPECT_TRUE(letterboxed) << std::hex << "at 50: " << shot.At(50, 150)
                             << " at 300: " << shot.At(300, 150) << "\n"
                             << Log();
}

}  // namespace
