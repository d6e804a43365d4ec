// The intro's narration, skips and fades with its explorer, and the title room's arrival,
// tunnels, trophy, view panning and fade to the credits.
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

// Button numbers as Press takes them, after the player's slot.
constexpr int kPause = 0, kAction = 6;

class IntroScene : public RunStateRoom {
protected:
    void Enter() {
        StartIn(res::room::rIntro, std::vector<SPackInstance>{{0, 0, res::object::oIntro, 300000}});
    }
    CObjectInstance* Intro() { return First(res::object::oIntro); }
    double Status() { return GetReal(Intro(), "drawStatus"); }
    // Returns how many frames were stepped until the condition held, or -1 at the limit, which
    // fails the tests' exact counts. The condition is looked at after each step, so one that
    // already holds still costs a frame, and successive calls count on from each other.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int k = 1; k <= limit; ++k) {
            Frames(1);
            if (done()) return k;
        }
        return -1;
    }
};

TEST_F(IntroScene, TheNarrationShowsThreeLinesThenClearsAndBringsTheExplorerIn) {
    Enter();
    ASSERT_NE(Intro(), nullptr);
    for (const char* line : {"str1", "str2", "str3"})
        EXPECT_NE(gm::Get(Intro(), line).Str(), "") << line;
    // The counts add up: the lines come at frames 20, 100 and 180, the clearing begins at 260 and
    // the explorer appears at 270.
    EXPECT_EQ(FramesUntil([&] { return Status() == 1; }, 40), 20);
    EXPECT_EQ(FramesUntil([&] { return Status() == 2; }, 100), 80);
    EXPECT_EQ(FramesUntil([&] { return Status() == 3; }, 100), 80);
    EXPECT_EQ(FramesUntil([&] { return Status() == -1; }, 100), 80);
    // That step began the clearing; it takes ten, and the explorer comes on the next.
    EXPECT_EQ(FramesUntil([&] { return First(res::object::oPDummy3) != nullptr; }, 30), 10);
    CObjectInstance* explorer = First(res::object::oPDummy3);
    EXPECT_EQ(GetReal(explorer, "x"), -32);
    EXPECT_EQ(GetReal(explorer, "y"), 184);
}

TEST_F(IntroScene, APressSkipsTheLinesAndASecondOnceTheExplorerIsInLeavesForTheTitle) {
    Enter();
    // The first line comes at frame 20, so after 30 the narration stands at its first line, with
    // two still to be skipped.
    Frames(30);
    ASSERT_EQ(Status(), 1);
    Press(0, kAction);
    EXPECT_EQ(Status(), -1);
    // Presses while the cover clears change nothing.
    Press(0, kPause);
    EXPECT_EQ(GetReal(Intro(), "fadeOut"), 0);
    // Outlasts the ten steps of clearing, so the explorer is in and the next press counts.
    Frames(12);
    ASSERT_NE(First(res::object::oPDummy3), nullptr);
    Press(0, kPause);
    EXPECT_EQ(GetReal(Intro(), "fadeOut"), 1);
    // Set to 1 first so that the 0 read below proves that leaving for the title resets it.
    SetGlobal("gameStart", 1);
    Frames(11);
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rTitle);
    EXPECT_EQ(GetGlobalReal("gameStart"), 0);
}

TEST_F(IntroScene, TheExplorerRunsToTheCaveThrowsARopeAndClimbsDownUntilTheFade) {
    Enter();
    // Clears the cover at once instead of waiting for the narration, so that the closing fade at
    // the end has its full ten steps to go.
    Set(Intro(), "fadeLevel", 0);
    // Placed just short of the cave, so the run takes 3 frames and stops at 904 instead of
    // crossing the whole picture from -32.
    CObjectInstance* explorer = Create(res::object::oPDummy3, 900, 184);
    auto status = [&] { return GetReal(explorer, "status"); };
    EXPECT_EQ(FramesUntil([&] { return status() == 1; }, 10), 3);
    EXPECT_EQ(GetReal(explorer, "x"), 904);
    // The rope goes 20 steps after the duck.
    EXPECT_EQ(FramesUntil([&] { return status() == 3; }, 40), 21);
    EXPECT_NE(First(res::object::oRopeThrow), nullptr);
    EXPECT_EQ(FramesUntil([&] { return status() == 4; }, 20), 8);
    EXPECT_EQ(GetReal(explorer, "x"), 920);
    // The climb takes the explorer from 184 down to 256, 72 pixels, before it starts the intro's
    // fade itself.
    EXPECT_EQ(FramesUntil([&] { return GetReal(Intro(), "fadeOut") == 1; }, 60), 37);
    EXPECT_EQ(GetReal(explorer, "y"), 256);
    // The cover, cleared before the explorer came, closes in ten steps (the first in the same
    // step, as the explorer steps first) before the title.
    EXPECT_EQ(FramesUntil([&] { return GetReal(Dp(), "room") == res::room::rTitle; }, 20), 10);
}

class TitleRoom : public RunStateRoom {
protected:
    // The globals, and whatever the caller's function sets, must be in place before GoTo, because
    // the title reads them as the room starts. They are set after StartRun, once the run's globals
    // exist.
    void Enter(double titleStart, const std::function<void()>& before = {}) {
        StartRun([](SPackGame& game) {
            for (SPackRoom& r : game.rooms)
                if (r.index == res::room::rTitle)
                    r.instances = {{96, 32, res::object::oTitle, 300000}};
        });
        SetGlobal("titleStart", titleStart);
        if (before) before();
        GoTo(res::room::rTitle);
    }
    CObjectInstance* Title() { return First(res::object::oTitle); }
    int Count(int object) { return int(CallReal("instance_number", {double(object)})); }
};

// A titleStart and where the player should then stand; an x of 0 means that no player is expected.
struct SArrival {
    double start, x, y, facing;
};

class TitleArrival : public TitleRoom, public testing::WithParamInterface<SArrival> {};

TEST_P(TitleArrival, PlacesThePlayerByWhereItComesFrom) {
    const SArrival& c = GetParam();
    Enter(c.start);
    CObjectInstance* player = First(res::object::oPlayer1);
    if (c.x == 0) {
        EXPECT_EQ(player, nullptr);
    } else {
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(GetReal(player, "x"), c.x);
        EXPECT_EQ(GetReal(player, "y"), c.y);
        EXPECT_EQ(GetReal(player, "facing"), c.facing);
    }
    // These hold for every start, with a player or without.
    EXPECT_EQ(Count(res::object::oFlare), 1);
    EXPECT_EQ(GetGlobalReal("keepScore"), 1);
    EXPECT_EQ(GetReal(Title(), "view_xview", 1), 320);
}

// Start 7 brings no player, which is why the tunnel and trophy tests enter with it.
INSTANTIATE_TEST_SUITE_P(Starts, TitleArrival,
                         testing::Values(SArrival{1, 440, 184, 19}, SArrival{2, 600, 184, 18},
                                         SArrival{3, 344, 184, 19}, SArrival{7, 0, 0, 0}));

// The two tunnel counters, then the numbers of instances expected for them: the tunnel's own
// ladders, each shortcut door and the bricks that close the way.
struct STunnels {
    double tunnel1, tunnel2;
    int ladders, door9, door13, bricks;
};

class TitleTunnels : public TitleRoom, public testing::WithParamInterface<STunnels> {};

TEST_P(TitleTunnels, OpenTheLadderAndShortcutDoorsOrCloseTheWay) {
    const STunnels& c = GetParam();
    Enter(7, [&] {
        SetGlobal("tunnel1", c.tunnel1);
        SetGlobal("tunnel2", c.tunnel2);
    });
    // Every door binds an invisible ladder under itself besides the tunnel's ladder.
    EXPECT_EQ(Count(res::object::oLadderOrange), c.ladders + c.door9 + c.door13);
    EXPECT_EQ(Count(res::object::oXShortcut9), c.door9);
    EXPECT_EQ(Count(res::object::oXShortcut13), c.door13);
    EXPECT_EQ(Count(res::object::oBrick), c.bricks);
}

// With both counters at 0 there are 5 ladders and 2 doors, so 7 of oLadderOrange are counted; with
// the first at 5 the second door is gone and 6 remain. A first counter of -1, or both at 5, leaves
// no ladder and 2 bricks.
INSTANTIATE_TEST_SUITE_P(Counters, TitleTunnels,
                         testing::Values(STunnels{0, 0, 5, 1, 1, 0}, STunnels{5, 0, 5, 1, 0, 0},
                                         STunnels{-1, 0, 0, 0, 0, 2}, STunnels{5, 5, 0, 0, 0, 2}));

class TitleTrophy : public TitleRoom, public testing::WithParamInterface<double> {};

// Money 200,000, 120 kills and 8 saves with the time record given: a best time of 0 never
// earns the trophy.
TEST_P(TitleTrophy, StrongRecordsShowTheTrophyElseTheTunnelMan) {
    const double time = GetParam();
    Enter(7, [&] {
        // Emptied first, so the four records added here are the ones the title judges.
        CallReal("highscore_clear");
        // Each record's kind is carried in its millions: 9200000 is 200,000 of money, 7000120 is
        // 120 kills and 6000008 is 8 saves.
        for (double value : {9200000.0, time, 7000120.0, 6000008.0})
            CallReal("highscore_add", {value}, "me");
    });
    // A time of 8000600 is a best time of 600 and earns the trophy; 8000000 is a time of 0 and
    // brings the tunnel man instead.
    const bool shown = time > 8000000;
    EXPECT_EQ(Count(res::object::oMultiTrophy), shown ? 1 : 0);
    EXPECT_EQ(Count(res::object::oXChange2), shown ? 1 : 0);
    EXPECT_EQ(Count(res::object::oTunnelMan), shown ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(BestTimes, TitleTrophy, testing::Values(8000600.0, 8000000.0));

TEST_F(TitleRoom, TheViewSlidesToTheLeftHalfAndTheFadeEndsInTheCredits) {
    Enter(2);
    CObjectInstance* player = First(res::object::oPlayer1);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(GetReal(Title(), "view_xview", 0), 320);
    // Start 2 puts the player at 600 with the view on the right half. Moved to 320 and stopped, it
    // draws the view left by 8 in one frame, from 320 to 312.
    Set(player, "x", 320);
    Set(player, "xVel", 0);
    Frames(1);
    EXPECT_EQ(GetReal(Title(), "view_xview", 0), 312);
    Set(Title(), "fadeOut", 1);
    for (int k = 0; k < 10; ++k) {
        // Put back before each frame, so the player's own movement has no say in the fade.
        Set(player, "x", 320);
        Frames(1);
    }
    // Compared with a tolerance, as a sum of fractional steps need not be exactly 1. The picture
    // is fully dark after ten frames, but the room changes on the eleventh.
    EXPECT_NEAR(GetReal(Title(), "darkness"), 1, 1e-9);
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rTitle);
    Frames(1);
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rCredits1);
}

}  // namespace
}  // namespace game_test
