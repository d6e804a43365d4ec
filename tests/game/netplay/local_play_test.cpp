// Local quick play through the real controller: two local slots, the game started at once in
// the next room, the world stepped once per lockstep frame, a button published in the frame
// that sampled it, and chat texts carried one a frame.
#include "engine/code/code_error.h"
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

// Texts queued in one step reach the frames one a frame, oldest first, whoever sent them; a
// text for a slot that is not an active one of this machine ends the run and queues nothing.
TEST_F(NetplayLocalPlay, ChatTextsTravelOneAFrameAndOnlyForActiveLocalPlayers) {
    StartMenu();
    Run(res::script::dp_scheme_copy, {1, 0});
    gm::Set(Dp(), "schemes", 2);
    Run(res::script::dp_quickplay, {0, 1});
    FramesUntilLockstep(3);
    for (const auto& [slot, text] : {std::pair{0, "one"}, {1, "two"}, {0, ""}, {0, "four"}})
        Run(res::script::dp_text_send, {slot, text});
    std::vector<std::string> seen;
    for (double frame = Var("frame") + 1; seen.size() < 6; ++frame) {
        FramesUntilLockstep(frame);
        ASSERT_EQ(Var("frame"), frame);
        const gm::Value first = Run(res::script::dp_text_get, {0});
        const gm::Value second = Run(res::script::dp_text_get, {1.7});
        seen.push_back(first.Str() + "|" + second.Str());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"one|", "|two", "|", "four|", "|", "|"}));
    EXPECT_EQ(Var("chat_qlength"), 0);  // drained, then emptied
    for (double outside : {-1.0, -0.5, 2.0}) {
        const gm::Value none = Run(res::script::dp_text_get, {outside});
        EXPECT_TRUE(none.IsNumber() && none.Real() == 0) << outside;
    }

    // The flags are written by hand here, as another machine's seat and a freed one would be.
    const struct {
        const char* flag;
        const char* message;
    } refusals[] = {{"p_local", "Can't send messages on behalf of remote players."},
                    {"p_active", "Can't send messages on behalf of inactive players."}};
    for (const auto& refusal : refusals) {
        gm::Set(Dp(), refusal.flag, 0, 1);
        CodeErrorState.lastError.clear();
        Run(res::script::dp_text_send, {1, "no"});
        EXPECT_TRUE(CodeErrorState.aborting) << refusal.flag;
        EXPECT_NE(CodeErrorState.lastError.find(refusal.message), std::string::npos)
            << CodeErrorState.lastError;
        EXPECT_EQ(Var("chat_qlength"), 0);
        CodeErrorState.aborting = false;  // the rest of this process runs other tests
    }
}

}  // namespace
}  // namespace game_test
