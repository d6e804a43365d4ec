// The ending scenes played through with no input but the presses they ask for. The fight in the
// boss room cannot be won by input here, and the boss room has no entrance for its exit door
// to replace yet, so the escape starts with the room change that door makes; the custom ending
// starts as the level loader starts it when a custom run has no next level (the road through
// the level editor is not played here). From there every room change is the game's own.
#include <string>
#include <vector>

#include "tests/game/rooms/scene_rooms.h"

namespace game_test {
namespace {

using namespace res::room;

class EndingsPlay : public SceneRoomsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        DrawFrames(false);  // the pictures draw their own frame
    }
    double Stage(int controller) { return ReadOn(controller, "drawStatus"); }
};

TEST_F(EndingsPlay, EveryEndingScenePlaysToItsEndOnItsOwn) {
    ASSERT_NO_FATAL_FAILURE(EnterRoom(rEnd));

    // The figure walks the temple floor to the platform and opens the chest; the lava carries
    // it away and the volcano follows.
    EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
    std::vector<std::string> faults;
    for (int k = 0; k < 400 && InstanceCount(res::object::oLavaSpray) == 0; ++k) {
        for (const std::string& fault : OverAir({res::object::oPDummy}))
            faults.push_back("frame " + std::to_string(k) + ": " + fault);
        Step();
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    ASSERT_GT(InstanceCount(res::object::oLavaSpray), 0);
    Wait(40);
    EXPECT_TRUE(Screenshot("rEnd"));
    ASSERT_TRUE(UntilRoom(rEnd2, 400)) << Room();
    Wait(60);
    EXPECT_TRUE(Screenshot("rEnd2"));
    ASSERT_TRUE(UntilRoom(rEnd3, 300)) << Room();

    // The hero falls onto the sand and the score screen counts up to its last stage, where it
    // waits for a press to fade and another to go on.
    ASSERT_TRUE(Until([&] { return Stage(res::object::oEnd3) == 7; }, 800));
    EXPECT_EQ(OverAir({res::object::oPDummy2}), std::vector<std::string>{});
    EXPECT_TRUE(Screenshot("rEnd3"));
    Tap(kAction);
    ASSERT_TRUE(Until([&] { return Stage(res::object::oEnd3) == 8; }, 30));
    Tap(kAction);
    ASSERT_TRUE(UntilRoom(rCredits2, 10)) << Room();

    // The credits roll to their end and hand over to the high-score room.
    ASSERT_TRUE(Until([&] { return Stage(res::object::oCredits2) == 3; }, 800));
    EXPECT_TRUE(Screenshot("rCredits2"));
    ASSERT_TRUE(UntilRoom(rHighscores, 2000)) << Room();
}

TEST_F(EndingsPlay, TheCustomEndingPlaysToTheHighScoreRoom) {
    gm::SetGlobal("customLevel", 1);
    gm::SetGlobal("nextCustomLevel", "no such level");
    ASSERT_NO_FATAL_FAILURE(EnterRoom(rLoadLevel));
    ASSERT_TRUE(UntilRoom(rEndCustom, 5)) << Room();
    Step();
    EXPECT_EQ(StandingOverAir(), std::vector<std::string>{});
    ASSERT_TRUE(Until([&] { return Stage(res::object::oEndCustom) == 7; }, 800));
    EXPECT_TRUE(Screenshot("rEndCustom"));
    Tap(kAction);
    ASSERT_TRUE(Until([&] { return Stage(res::object::oEndCustom) == 8; }, 30));
    Tap(kAction);
    ASSERT_TRUE(UntilRoom(rHighscores, 10)) << Room();
}

}  // namespace
}  // namespace game_test
