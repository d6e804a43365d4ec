// Local quick play through the real controller: two local slots, the game started at once in
// the next room, the world stepped once per lockstep frame, and a button published in the
// frame that sampled it.
#include "tests/game/netplay/netplay_fixture.h"

namespace game_test {
namespace {

using NetplayLocalPlay = NetplayTest;

constexpr int kJumpKey = 90, kJumpBit = 1 << 5;  // button 5, bound to z

TEST_F(NetplayLocalPlay, QuickPlayOfTwoSchemesStartsTheGameAtOnce) {
    StartMenu();
    Run(res::script::dp_scheme_copy, {1, 0});  // this game offers no second scheme
    gm::Set(Dp(), "schemes", 2);
    Run(res::script::dp_quickplay, {0, 1});
    EXPECT_EQ(Var("players"), 2);
    for (int slot : {0, 1}) {
        EXPECT_EQ(At("p_active", slot), 1) << slot;
        EXPECT_EQ(At("p_local", slot), 1) << slot;
        EXPECT_EQ(At("p_scheme", slot), slot) << slot;
        EXPECT_EQ(At("p_follow", slot), 1) << slot;
    }
    EXPECT_EQ(Var("delay"), 0);
    EXPECT_EQ(Var("ingame"), 1);
    EXPECT_EQ(Var("online"), 0);
    EXPECT_EQ(Var("mode"), 2);
    EXPECT_EQ(Var("ui_active"), 0);
    EXPECT_EQ(Cell("f_ready", 1, 0), 1);
    EXPECT_EQ(Cell("f_ready", 1, 1), 0);
    Frames(2);
    EXPECT_EQ(Var("room"), res::room::rIntro);
}

TEST_F(NetplayLocalPlay, AButtonSampledInAFrameIsPublishedInThatFrame) {
    StartMenu();
    Run(res::script::dp_quickplay, {0});
    FramesUntilLockstep(9);
    ASSERT_EQ(Var("frame"), 9);
    EXPECT_EQ(int(Cell("p_buttons_pressed", 0, 0)) & kJumpBit, 0);
    KeyDown(kJumpKey);
    FramesUntilLockstep(10);
    ASSERT_EQ(Var("frame"), 10);
    EXPECT_EQ(int(Cell("p_buttons_pressed", 0, 0)) & kJumpBit, kJumpBit);
    EXPECT_EQ(int(Cell("p_buttons_down", 0, 0)) & kJumpBit, kJumpBit);
    FramesUntilLockstep(11);
    EXPECT_EQ(int(Cell("p_buttons_pressed", 0, 0)) & kJumpBit, 0);
    EXPECT_EQ(int(Cell("p_buttons_down", 0, 0)) & kJumpBit, kJumpBit);
    KeyUp(kJumpKey);
}

TEST_F(NetplayLocalPlay, TheWorldStepsOncePerLockstepFrame) {
    StartMenu(true);
    Run(res::script::dp_quickplay, {0});
    const int before = probeSteps_;
    const double startFrame = Var("frame");
    for (int k = 0; k < 60; ++k)
        Step();
    EXPECT_EQ(probeSteps_ - before, Var("frame") - startFrame);
    EXPECT_GE(Var("frame") - startFrame, 10);
    EXPECT_EQ(probeMismatches_, 0);
    EXPECT_EQ(probeTwiceRunning_, 0);
}

}  // namespace
}  // namespace game_test
