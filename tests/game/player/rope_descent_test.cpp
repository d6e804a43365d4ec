// A rope hung down over a ledge and climbed to its foot, by keys alone in the game as it ships:
// the tutorial's rope ledge (feet at y 192, the floor below at 224), the rope thrown down its
// left side with down and the rope key, taken hold of from the floor with up, climbed to the
// top and down again with down held. A rope that reaches the floor leaves a short drop at its
// foot, so the climb down costs nothing: the fall count stays near 0 while climbing and the
// hearts are kept.
#include <algorithm>
#include <cmath>

#include "tests/game/play_driver.h"

namespace game_test {
namespace {

constexpr double kTitleTutorialDoor = 344;
constexpr int kDucking = 12, kClimbing = 14;
constexpr double kRopeLine = 408;  // the middle of the column left of the ledge

class RopeDescent : public PlayDriver {
protected:
    double Life() { return gm::GlobalReal("plife", 1); }
    double State() { return Player() ? Read(Player(), "state") : -1; }
    // From the tutorial's entrance along its top band, down the shaft and up the ladder onto
    // the rope's ledge, as the tutorial's own walk goes.
    void ToTheRopeLedge() {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        ASSERT_TRUE(EnterDoorAt(kTitleTutorialDoor, res::room::rTutorial)) << Room();
        UntilStill();
        DrawFrames(false);
        ASSERT_TRUE(ClimbSteps(kRight, 150)) << PlayerX();
        ASSERT_TRUE(WalkTo(184));
        ASSERT_TRUE(ClimbOverLedge(kRight)) << PlayerX() << ", " << PlayerY();
        ASSERT_TRUE(WalkTo(392));
        ASSERT_TRUE(ClimbSteps(kRight, 500)) << PlayerX() << ", " << PlayerY();
        ASSERT_TRUE(WalkTo(616)) << PlayerX() << ", " << PlayerY();
        ASSERT_TRUE(WalkTo(648));
        ASSERT_TRUE(Until([&] { return OnGround(); }, 60));
        ASSERT_TRUE(WalkTo(472));
        Hold(kUp);
        ASSERT_TRUE(Until([&] { return PlayerY() <= 198; }, 400));
        Release(kUp);
        Hold(kLeft);
        Tap(kJump, 3);
        ASSERT_TRUE(Until([&] { return OnGround(); }, 60)) << PlayerX() << ", " << PlayerY();
        Release(kLeft);
        ASSERT_EQ(PlayerY(), 184) << "on the rope's ledge";
        ASSERT_TRUE(WalkTo(424));
        Tap(kLeft);  // facing the edge
        UntilStill();
    }
};

TEST_F(RopeDescent, ClimbingDownToTheFootOfARopeThatReachesTheFloorCostsNoHeart) {
    ASSERT_NO_FATAL_FAILURE(ToTheRopeLedge());
    const double hearts = Life();
    Hold(kDown);
    Wait(4);
    Tap(kRope);
    Release(kDown);
    Wait(20);
    ASSERT_EQ(InstanceCount(res::object::oRope), 4) << "the rope hangs down to the floor";
    // Off the ledge onto the floor below, then to the rope's line and up it.
    Hold(kLeft);
    ASSERT_TRUE(Until([&] { return PlayerX() <= 400; }, 60));
    Release(kLeft);
    ASSERT_TRUE(Until([&] { return OnGround(); }, 60));
    ASSERT_TRUE(WalkTo(kRopeLine));
    for (int k = 0; k < 20 && std::fabs(PlayerX() - kRopeLine) > 1; ++k) {
        Tap(PlayerX() > kRopeLine ? kLeft : kRight);
        UntilStill();
    }
    const double at = PlayerX();
    ClimbUp();
    ASSERT_EQ(State(), kClimbing) << "from " << at << " at " << PlayerX() << ", " << PlayerY();
    const double top = PlayerY();
    EXPECT_LE(top, 196) << "up to the rope's top";

    Hold(kDown);
    double mostFall = 0;
    ASSERT_TRUE(Until(
        [&] {
            mostFall = std::max(mostFall, Read(Player(), "fallTimer"));
            return State() == kDucking;  // down still held on the floor
        },
        120))
        << "stuck at " << PlayerY() << ", state " << State();
    Release(kDown);
    Wait(30);
    EXPECT_EQ(PlayerY(), 216) << "at the rope's foot on the floor";
    EXPECT_LE(mostFall, 3) << "the climb counted as a fall";
    EXPECT_EQ(Read(Player(), "stunned"), 0);
    EXPECT_EQ(Life(), hearts);
}

}  // namespace
}  // namespace game_test
