// The tutorial's first ledge (its top at y 80, its left face at x 208, the floor two blocks
// below) played from a fresh boot: a rope let down over its edge and slid down with down held
// is a climb to the end, never a fall; and a hang reached by a jump at the wall lets go at down
// and a fresh z, whatever arrow is held, while a z still held from the jump does nothing.
#include <algorithm>
#include <string>

#include "tests/game/play_driver.h"

namespace game_test {
namespace {

class TutorialLedgeKeys : public PlayDriver {
protected:
    static constexpr int kDucking = 12, kClimbing = 14, kFalling = 16, kHanging = 23;
    static constexpr double kFloor = 104;  // the player's y standing on the floor below the ledge

    void ToFirstLedge() {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        ASSERT_TRUE(EnterDoorAt(344, res::room::rTutorial)) << Room();
        UntilStill();
        DrawFrames(false);
        ASSERT_TRUE(WalkTo(88));
        ASSERT_TRUE(ClimbSteps(kRight, 150)) << PlayerX();
        ASSERT_TRUE(WalkTo(184));
    }
    double State() { return Read(Player(), "state"); }
    // A jump at the ledge's face with right held: the hands take hold of its top.
    void JumpIntoHang(bool keepJumpHeld) {
        Hold(kRight);
        Hold(kJump);
        ASSERT_TRUE(Until([&] { return State() == kHanging; }, 30));
        Release(kRight);
        if (!keepJumpHeld) Release(kJump);
        Wait(10);
        ASSERT_EQ(State(), kHanging);
    }
};

// Up the rope from the floor to its top, then down held to its foot: the climb is under a pixel
// a step both ways and the fall count stays at 0 all along; at the foot the player lets go 4
// pixels over the floor and lands softly.
TEST_F(TutorialLedgeKeys, ARopeSlidDownToItsFootIsNotAFall) {
    ASSERT_NO_FATAL_FAILURE(ToFirstLedge());
    ASSERT_TRUE(ClimbOverLedge(kRight)) << PlayerX() << ", " << PlayerY();
    ASSERT_TRUE(WalkTo(214));  // at the ledge's left edge
    Hold(kDown);
    Wait(2);
    Tap(kRope, 2);  // down with a: the rope goes down over the edge
    Release(kDown);
    Hold(kLeft);
    ASSERT_TRUE(Until([&] { return PlayerX() <= 199; }, 20));
    Release(kLeft);
    ASSERT_TRUE(Until([&] { return OnGround(); }, 60));
    ASSERT_EQ(PlayerY(), kFloor);
    ASSERT_TRUE(WalkTo(197));  // under the rope's middle
    Hold(kUp);
    Wait(60);
    Release(kUp);
    ASSERT_EQ(State(), kClimbing);
    EXPECT_LT(PlayerY(), kFloor - 16) << "up the rope";
    Hold(kDown);
    double fastest = 0, mostFall = 0;
    bool hurt = false;
    for (int k = 0; k < 60 && State() == kClimbing; ++k) {
        Step();
        if (State() == kClimbing) fastest = std::max(fastest, Read(Player(), "yVel"));
        mostFall = std::max(mostFall, Read(Player(), "fallTimer"));
    }
    EXPECT_EQ(State(), kFalling) << "let go at the foot";
    EXPECT_LE(fastest, 1);
    EXPECT_EQ(mostFall, 0);
    for (int k = 0; k < 30; ++k) {
        Step();
        hurt = hurt || Read(Player(), "stunned") > 0;
    }
    Release(kDown);
    EXPECT_EQ(PlayerY(), kFloor);
    EXPECT_FALSE(hurt);
}

// Down held 6 frames, then z 5 frames, with no arrow, the arrow toward the wall or away from it:
// each lets go at the press and the player comes down on the floor below.
TEST_F(TutorialLedgeKeys, DownThenZLetsGoOfAJumpHangWithAnyArrow) {
    ASSERT_NO_FATAL_FAILURE(ToFirstLedge());
    for (const int arrow : {0, kRight, kLeft}) {
        SCOPED_TRACE("arrow " + std::to_string(arrow));
        ASSERT_TRUE(WalkTo(184));
        ASSERT_NO_FATAL_FAILURE(JumpIntoHang(false));
        if (arrow) Hold(arrow);
        Hold(kDown);
        Wait(6);
        Hold(kJump);
        Step();
        EXPECT_EQ(State(), kFalling) << "let go at the press";
        Wait(4);
        Release(kJump);
        if (arrow) Release(arrow);
        EXPECT_TRUE(Until([&] { return OnGround() || State() == kDucking; }, 60)) << State();
        Release(kDown);
        EXPECT_EQ(PlayerY(), kFloor);
    }
}

// The z of the jump still held when down comes is no press: the hang holds until z is let go
// and pressed again.
TEST_F(TutorialLedgeKeys, AZStillHeldFromTheJumpIsNoPressInAHang) {
    ASSERT_NO_FATAL_FAILURE(ToFirstLedge());
    ASSERT_NO_FATAL_FAILURE(JumpIntoHang(true));
    Hold(kDown);
    Wait(6);
    EXPECT_EQ(State(), kHanging);
    Release(kJump);
    Wait(1);
    Hold(kJump);
    Step();
    EXPECT_EQ(State(), kFalling);
    Release(kJump);
    Release(kDown);
    EXPECT_TRUE(Until([&] { return OnGround() || State() == kDucking; }, 60)) << State();
    EXPECT_EQ(PlayerY(), kFloor);
}

}  // namespace
}  // namespace game_test
