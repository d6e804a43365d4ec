// The title room played on foot from a fresh boot: each door entered from the floor it stands
// on, the left half reached by the ladder and the gap above the tutorial door with the view
// following, and the rope climbed out to the credits. Pictures of both halves are kept.
#include <algorithm>

#include "tests/game/play_driver.h"

namespace game_test {
namespace {

// The doors' middles on the right half's floor.
constexpr double kTutorialDoor = 344, kStartDoor = 392, kScoresDoor = 440, kLadder = 360;
constexpr double kShortcut5Door = 88;

class TitleOnFoot : public PlayDriver {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(BootToTitle()); }

    // The player's box lies at least partly inside view 0.
    bool PlayerInView() {
        const double x = PlayerX(), y = PlayerY(), vx = ViewX(0), vy = ViewY(0);
        return x + 5 > vx && x - 5 < vx + 320 && y + 8 > vy && y - 8 < vy + 240;
    }
    // One frame, counting the frames that show no player.
    void Watch() {
        Step();
        if (Player() && !PlayerInView()) ++outOfView_;
    }
    // Holds a key until `done`, watching the view every frame.
    bool HoldUntil(int key, const std::function<bool()>& done, int limit) {
        Hold(key);
        bool reached = false;
        for (int k = 0; k < limit && !(reached = done()); ++k)
            Watch();
        Release(key);
        return reached;
    }
    int outOfView_ = 0;
};

TEST_F(TitleOnFoot, TheStartDoorLeadsToLevel1) {
    ASSERT_TRUE(EnterDoorAt(kStartDoor, res::room::rLevel)) << Room();
    ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 200));
    EXPECT_EQ(Global("currLevel"), 1);
    CObjectInstance* entrance = First(res::object::oEntrance);
    ASSERT_NE(entrance, nullptr);
    EXPECT_NEAR(PlayerX(), Read(entrance, "x") + 8, 16);
    EXPECT_NEAR(PlayerY(), Read(entrance, "y") + 8, 16);
}

TEST_F(TitleOnFoot, TheTutorialDoorLeadsToTheTutorial) {
    ASSERT_TRUE(EnterDoorAt(kTutorialDoor, res::room::rTutorial)) << Room();
}

TEST_F(TitleOnFoot, TheScoresDoorLeadsToTheScores) {
    ASSERT_TRUE(EnterDoorAt(kScoresDoor, res::room::rHighscores)) << Room();
}

TEST_F(TitleOnFoot, TheLeftHalfAndTheShortcutDoorAreInView) {
    Wait(10);
    EXPECT_TRUE(Screenshot("title_right_half"));
    // Up the ladder at the tutorial door's side, off it to the left into the gap, and down
    // the steps into the shortcut house.
    ASSERT_TRUE(WalkTo(kLadder));
    ASSERT_TRUE(HoldUntil(
        kUp, [&] { return PlayerY() <= 104; }, 200))
        << "the ladder ends at y " << PlayerY();
    Hold(kLeft);
    Tap(kJump);
    ASSERT_TRUE(HoldUntil(
        kLeft, [&] { return PlayerX() <= 24; }, 400))
        << "stopped at " << PlayerX() << ", " << PlayerY();
    Release(kLeft);
    EXPECT_EQ(PlayerY(), 136) << "the shortcut house's floor";
    Wait(40);  // the view has slid to the left end
    EXPECT_EQ(ViewX(0), 0);
    EXPECT_TRUE(Screenshot("title_left_half"));
    ASSERT_TRUE(WalkTo(kShortcut5Door));
    CObjectInstance* door = First(res::object::oXShortcut5);
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(CallReal("collision_point",
                         {PlayerX(), PlayerY(), double(res::object::oXShortcut5), 0, 0}) >= 0)
        << "the player stands in the level 5 door";

    // Back: up the step and the platform with a jump each, through the gap onto the ladder
    // top, down the ladder and along the floor to the rope.
    Hold(kRight);
    for (int k = 0; k < 400 && PlayerX() < kLadder - 2; ++k) {
        // A jump where the floor (y 136) meets the step, and where the step (y 120) meets the
        // platform.
        if ((PlayerY() == 136 && PlayerX() > 222) || (PlayerY() == 120 && PlayerX() > 238)) {
            Hold(kJump);
            Watch();
            Release(kJump);
        }
        Watch();
    }
    Release(kRight);
    ASSERT_GE(PlayerX(), kLadder - 4) << PlayerY();
    UntilStill();
    ASSERT_TRUE(WalkTo(kLadder));
    ASSERT_TRUE(HoldUntil(
        kDown, [&] { return PlayerY() >= 184; }, 300))
        << PlayerY();
    ASSERT_TRUE(HoldUntil(
        kRight, [&] { return PlayerX() >= 600; }, 200));
    Release(kRight);
    UntilStill();
    EXPECT_EQ(outOfView_, 0) << "frames with the player outside the view";
    EXPECT_EQ(ViewX(0), 320);
}

TEST_F(TitleOnFoot, TheRopeLeadsToTheCredits) {
    // The arrival stands below the rope: a jump with Up held takes hold of its lower end.
    Hold(kUp);
    Tap(kJump);
    ASSERT_TRUE(Until([&] { return Player() && Read(Player(), "state") == 14; }, 30))
        << "no hold on the rope from y " << PlayerY();
    ClimbUp(600);
    EXPECT_EQ(Player(), nullptr) << "the climber left through the top";
    ASSERT_TRUE(UntilRoom(res::room::rCredits1, 600)) << Room();
}

}  // namespace
}  // namespace game_test
