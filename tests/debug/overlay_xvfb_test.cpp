// -debug on a real X display under Xvfb: the window shows the timing bars' quarter ticks and
// the outlined frame-rate line over the room, and a run of more than 100 frames ends with the
// frame-rate summary.
#include <cstdio>

#include "tests/test_paths.h"
#include "tests/tools/xvfb_fixture.h"
#include "tools/formpack/pack_game.h"

namespace {

using namespace xvfb_test;

constexpr int kWidth = 400, kHeight = 300;
constexpr uint32_t kRoomRgb = 0x3366cc;  // script colour 0xcc6633
constexpr const char* kCaption = "Overlay Check";

SPackGame OverlayGame() {
    SPackGame game;
    game.header.fileName = "OverlayCheck";
    game.header.gameName = "OverlayCheck";
    game.header.displayName = kCaption;
    game.header.windowWidth = kWidth;
    game.header.windowHeight = kHeight;
    SPackRoom room;
    room.name = "rOnly";
    room.width = kWidth;
    room.height = kHeight;
    room.speed = 60;
    room.colour = 0xcc6633;
    game.rooms.push_back(room);
    return game;
}

using OverlayXvfb = XvfbWindow;

TEST_F(OverlayXvfb, DebugDrawsTheTimingBarsAndTheFrameRateAndShutDownPrintsTheStatistics) {
    const std::vector<uint8_t> image = FormPack_Write(OverlayGame());
    const fs::path game = dir_ / "game.win";
    std::ofstream(game, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    StartProgram("'" + std::string(DELVANIX_RUNNER) + "' -debug -game '" + game.string() + "'");
    const std::string window = FindWindow(kCaption);
    ASSERT_FALSE(window.empty()) << Log();

    // The quarter ticks are white from y 8, above the bars; the frame-rate text is white on a
    // black outline in the top-left corner; the room shows below.
    const auto tickAt = [](const SShot& s, int x) {
        for (int dx = -1; dx <= 1; ++dx)
            if (s.At(x + dx, 9) == 0xffffff && s.At(x + dx, 19) == 0xffffff) return true;
        return false;
    };
    const auto textShown = [](const SShot& s) {
        bool white = false, black = false;
        for (int y = 0; y < 7; ++y)
            for (int x = 2; x < 60; ++x) {
                white = white || s.At(x, y) == 0xffffff;
                black = black || s.At(x, y) == 0x000000;
            }
        return white && black;
    };
    SShot shot;
    ASSERT_TRUE(Eventually([&] {
        return Shot(window, shot) && shot.width == kWidth && tickAt(shot, 100) &&
               tickAt(shot, 200) && tickAt(shot, 300) && textShown(shot);
    })) << Log();
    EXPECT_EQ(shot.At(kWidth / 2, kHeight / 2), kRoomRgb);
    EXPECT_EQ(shot.At(150, 40), kRoomRgb) << "nothing is drawn below the bars";

    // More than 100 frames at 60 a second, then a termination signal ends the run cleanly.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    kill(runner_, SIGTERM);
    waitpid(runner_, nullptr, 0);
    runner_ = -1;
    const std::string log = Log();
    const std::string header = "minFPS, maxFPS, avgFPS\n";
    const size_t at = log.find(header);
    ASSERT_NE(at, std::string::npos) << log;
    int minimum = 0, maximum = 0, average = 0;
    ASSERT_EQ(
        std::sscanf(log.c_str() + at + header.size(), "%d, %d, %d", &minimum, &maximum, &average),
        3)
        << log;
    EXPECT_GT(minimum, 0) << log;
    EXPECT_LE(minimum, maximum) << log;
    EXPECT_LT(maximum, 2147483647) << log;
}

}  // namespace
