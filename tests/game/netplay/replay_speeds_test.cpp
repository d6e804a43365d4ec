// A recording played back while the viewer clicks the playback strip's speed buttons keeps
// the world it recorded: a speed-up after a frame that carried time over, and a room start at a
// quarter speed, each once froze the frozen world a second time and lost every instance.
#include <map>
#include <utility>
#include <vector>

#include "tests/game/netplay/netplay_fixture.h"

namespace game_test {
namespace {

// The recording's keys, its length and the pointer's shape over a button.
constexpr int kSpeedsAction = 88, kSpeedsRight = 39, kSpeedsLeft = 37, kSpeedsJump = 90;
constexpr double kSpeedsFrames = 420;
constexpr int kHandCursor = -21;

class ReplaySpeeds : public NetplayTest {
protected:
    // One lockstep frame further, as many engine steps as it takes; its world noted.
    void NextFrame() {
        const double frame = Var("frame");
        FramesUntilLockstep(frame + 1, 400);
        if (Var("frame") != frame && Var("ingame") > 0.5) worlds_[Var("frame")] = WorldDigest();
    }
    // Whether the pointer at (x, y) is over a button of the strip once a frame has drawn it.
    bool OverButton(int x, int y) {
        MouseMove(x, y);
        NextFrame();
        return Var("ui_cursor") == kHandCursor;
    }
    // The strip's speed buttons by their centres, slowest first: found by moving the pointer
    // along the bottom of the view as a viewer would, the strip sliding in under it.
    std::vector<std::pair<int, int>> FindSpeedButtons() {
        const int width = int(Var("game_width")), height = int(Var("game_height"));
        for (int k = 0; k < 6; ++k)
            OverButton(width / 2, height - 1);
        int row = -1;
        for (int y = height - 1; y > height - 24 && row < 0; --y)
            if (OverButton(width / 2, y)) row = y;
        std::vector<std::pair<int, int>> centres;
        if (row < 0) return centres;
        int runStart = -1;
        for (int x = width / 2 - 90; x <= width / 2 + 90 && centres.size() < 5; x += 3) {
            const bool over = OverButton(x, row);
            if (over && runStart < 0) runStart = x;
            if (!over && runStart >= 0) {
                centres.push_back({(runStart + x - 3) / 2, row});
                runStart = -1;
            }
        }
        return centres;
    }
    void ClickAt(const std::pair<int, int>& at) {
        MouseMove(at.first, at.second);
        NextFrame();
        MouseButton(1, true);
        NextFrame();
        MouseButton(1, false);
        NextFrame();
        NextFrame();
    }
    std::map<double, uint64_t> worlds_;  // by lockstep frame
};

TEST_F(ReplaySpeeds, APlaybackWithSpeedChangesKeepsTheRecordedWorldFrameByFrame) {
    // The live game: the intro and the splash skipped, then a walk on the title floor.
    struct SHeld {
        double from, to;
        int key;
    } script[] = {{150, 153, kSpeedsAction}, {250, 253, kSpeedsAction}, {280, 330, kSpeedsRight},
                  {300, 304, kSpeedsJump},   {340, 380, kSpeedsLeft},   {360, 363, kSpeedsJump}};
    StartMenu();
    ASSERT_EQ(Run(res::script::dp_replay_save, {"speeds"}).Real(), 1);
    Run(res::script::dp_quickplay, {0});
    double rooms = 0, room = Var("room");
    for (int steps = 0; Var("frame") < kSpeedsFrames && steps < kSpeedsFrames * 20; ++steps) {
        const double frame = Var("frame");
        NextFrame();
        if (Var("frame") == frame) continue;
        if (Var("room") != room) ++rooms, room = Var("room");
        for (const SHeld& held : script) {
            if (Var("frame") == held.from) KeyDown(held.key);
            if (Var("frame") == held.to) KeyUp(held.key);
        }
    }
    const std::map<double, uint64_t> live = std::exchange(worlds_, {});
    ASSERT_GE(live.size(), size_t(kSpeedsFrames) - 1);
    ASSERT_GE(rooms, 2) << "the recording crosses room starts";
    Stop();

    StartMenu();
    ASSERT_EQ(Run(res::script::dp_replay_open, {"speeds.replay"}).Real(), 1);
    Run(res::script::dp_hoststart);
    std::vector<std::pair<int, int>> speeds;
    // Speeds by the frame they are clicked at (buttons slowest first): a quarter before the
    // intro's room start, four times after it, a half, twice, and back to one.
    const std::vector<std::pair<double, int>> clicks = {
        {120, 0}, {200, 4}, {270, 1}, {320, 3}, {390, 2}};
    size_t next = 0;
    const double base = Var("framerate") * Var("frequency");
    const double factors[] = {0.25, 0.5, 1, 2, 4};
    for (int steps = 0; Var("replay_in_pos") < kSpeedsFrames - 1 && steps < kSpeedsFrames * 40;
         ++steps) {
        if (speeds.empty() && Var("frame") > 2) {
            speeds = FindSpeedButtons();
            ASSERT_EQ(speeds.size(), 5u) << "the strip's speed buttons";
        }
        NextFrame();
        if (next == clicks.size() || Var("frame") < clicks[next].first) continue;
        const int button = clicks[next++].second;
        ClickAt(speeds[size_t(button)]);
        // The room speed is kept in whole steps a second.
        EXPECT_NEAR(Var("room_speed"), base * factors[button], 0.5) << "at " << Var("frame");
    }
    const std::map<double, uint64_t> played = std::exchange(worlds_, {});
    ASSERT_GE(played.size(), size_t(kSpeedsFrames) - 20);
    size_t compared = 0;
    for (const auto& [frame, digest] : played) {
        const auto recorded = live.find(frame);
        if (recorded == live.end()) continue;
        ++compared;
        ASSERT_EQ(digest, recorded->second) << "the world of frame " << frame;
    }
    EXPECT_GE(compared, size_t(kSpeedsFrames) - 20);
}

}  // namespace
}  // namespace game_test
