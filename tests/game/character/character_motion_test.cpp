// Friction and motion in the character step: ground and ice friction, the slide decay, the
// acceleration limit, the move over flat ground and up a step, tiny speeds snapped to zero,
// and the ball and chain, between positions and between the sprites' boxes.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"

namespace game_test {
namespace {

// The player at (100, 104) on a row of blocks.
class CharacterMotion : public CharacterStepRoom {
protected:
    void SetUp() override {
        StartStepRoom(100, 104);
        Cells(48, 112, {"########"});
    }
    void Motion(uint32_t held = 0) { Step(held, ECharacterStage::kMotion); }
};

TEST_F(CharacterMotion, GroundFrictionTakesItsShareInTheStepAndIceKeepsMore) {
    SetStates(kRunning);
    Set(c, "xVel", 4);
    Motion();
    EXPECT_DOUBLE_EQ(GetReal(c, "xVel"), 2.4);
    EXPECT_EQ(GetReal(c, "xFric"), 0.6);

    Create(res::object::oIce, 96, 112);  // ice under the feet
    SetStates(kRunning);
    Set(c, "x", 100);
    Set(c, "xVel", 4);
    Set(c, "xVelLimit", 16);
    Press(kRunButton);  // the run key keeps the idle limit of 3 off
    Through(ECharacterStage::kMotion);
    EXPECT_DOUBLE_EQ(GetReal(c, "xVel"), 3.92);
    EXPECT_EQ(GetReal(c, "xFric"), 0.98);
}

TEST_F(CharacterMotion, TheAccelerationIsLimitedBeforeItIsAdded) {
    SetStates(kFalling);
    Set(c, "y", 60);    // in the air
    Set(c, "dead", 1);  // no damping and no speed limit: the sum shows as it is
    Set(c, "xAcc", 12);
    Motion();
    EXPECT_EQ(GetReal(c, "xVel"), 9);
    EXPECT_DOUBLE_EQ(GetReal(c, "yVel"), 0.6);  // a dead character just sinks
    EXPECT_EQ(GetReal(c, "xAcc"), 0);
    EXPECT_EQ(GetReal(c, "yAcc"), 0);
}

TEST_F(CharacterMotion, ASlideWithNoDirectionDecaysAndALeftSlideStopsAtOnce) {
    struct {
        double xVel, after;
    } cases[] = {{3, 2.4}, {2, 1.6}, {-3, 0}, {1.9, 1.9}};
    for (const auto& k : cases) {
        SetStates(kDucking);
        Set(c, "x", 100);
        Set(c, "xVel", k.xVel);
        Step(kDownButton, ECharacterStage::kStateMoves);
        EXPECT_DOUBLE_EQ(GetReal(c, "xVel"), k.after) << "xVel " << k.xVel;
        EXPECT_EQ(GetReal(c, "xFric"), 0.2);
        EXPECT_EQ(GetReal(c, "xVelLimit"), 3);
    }
}

TEST_F(CharacterMotion, RunningOnFlatGroundEndsAtTheStartingHeight) {
    SetStates(kRunning);
    Set(c, "xVel", 5);  // 3 after the friction and the idle limit
    Motion();
    EXPECT_EQ(GetReal(c, "x"), 103);
    EXPECT_EQ(GetReal(c, "y"), 104);
    EXPECT_EQ(GetReal(c, "slopeChangeInY"), 5);  // lifted one more than maxSlope, then down
    EXPECT_EQ(GetReal(c, "dist"), 3);
}

TEST_F(CharacterMotion, AFourPixelStepIsClimbedWithoutJumpingAtNineTenthsOfTheStep) {
    Create(res::object::oBrick, 106, 108);  // a step 4 pixels up, just ahead
    SetStates(kRunning);
    Set(c, "xVel", 5);
    Motion();
    EXPECT_EQ(GetReal(c, "y"), 100);
    EXPECT_EQ(GetReal(c, "state"), kRunning);
    // The first move went 3 across and 4 up: it is made again at 3 / 5 x 0.9 of its length.
    EXPECT_DOUBLE_EQ(GetReal(c, "ratio"), 3 / 5.0 * 0.9);
    EXPECT_EQ(GetReal(c, "x"), 102);
}

TEST_F(CharacterMotion, TinySpeedsSnapToZero) {
    SetStates(kFalling);
    Set(c, "y", 60);
    Set(c, "dead", 1);  // undamped
    Set(c, "xVel", 0.05);
    Motion();
    EXPECT_EQ(GetReal(c, "xVel"), 0);
    Set(c, "xVel", 0.1);  // the test is strict
    Motion();
    EXPECT_EQ(GetReal(c, "xVel"), 0.1);
}

// A ball chained to player 1; neither it nor the player has a box, so distances are between
// the positions.
class CharacterChain : public CharacterMotion {
protected:
    CObjectInstance* Ball(float x, float y) {
        CObjectInstance* ball = Create(res::object::oBall, x, y);
        Set(ball, "owner", 1);
        Set(ball, "sprite_index", -1);
        Set(c, "sprite_index", -1);
        return ball;
    }
};

TEST_F(CharacterChain, ABallThirtyPixelsLeftStopsARunToTheRight) {
    Ball(70, 104);
    SetStates(kRunning);
    Set(c, "xVel", 2);
    Motion(kRightButton);
    EXPECT_EQ(GetReal(c, "xVel"), 0);
    EXPECT_EQ(GetReal(c, "x"), 100);
}

TEST_F(CharacterChain, FallingBelowTheBallSwingsBackUnderIt) {
    Ball(90, 60);
    SetStates(kFalling);
    Set(c, "y", 96);      // 36 below the ball, in the air
    Set(c, "xVel", 2.5);  // 2 once the air friction has taken its share
    Set(c, "yVel", 1);
    Set(c, "fallTimer", 4);
    Motion();
    EXPECT_EQ(GetReal(c, "xVel"), -0.5);
    EXPECT_EQ(GetReal(c, "yVel"), 0);
    EXPECT_EQ(GetReal(c, "fallTimer"), 0);
}

// With their own sprites the ball (16 x 16 from (8, 10)) and the player (16 x 16 from (8, 8))
// measure the chain between their boxes: a ball 30 pixels off by position is still within
// reach of the chain, and only a gap of 24 pixels between the boxes makes it taut.
TEST_F(CharacterMotion, TheChainIsMeasuredBetweenTheBallsAndThePlayersBoxes) {
    struct Case {
        const char* name;
        float ballX, ballY, playerY;
        int state;
        bool taut;
    };
    const Case cases[] = {
        {"30 to the left, boxes 14 apart", 70, 104, 104, kRunning, false},
        {"45 to the left, boxes 29 apart", 55, 104, 104, kRunning, true},
        {"30 above, boxes 16 apart", 100.5f, 40, 70, kFalling, false},
        {"50 above, boxes 36 apart", 100.5f, 20, 70, kFalling, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CObjectInstance* ball = Create(res::object::oBall, k.ballX, k.ballY);
        Set(ball, "owner", 1);
        SetStates(k.state);
        Set(c, "x", 100);
        Set(c, "y", k.playerY);
        Set(c, "xVel", k.state == kRunning ? 2 : 0);
        Set(c, "yVel", k.state == kRunning ? 0 : 1);
        Set(c, "fallTimer", 4);
        Motion(k.state == kRunning ? kRightButton : 0);
        if (k.state == kRunning) {
            EXPECT_EQ(GetReal(c, "xVel") == 0, k.taut) << GetReal(c, "xVel");
        } else {
            EXPECT_EQ(GetReal(c, "x") == double(k.ballX), k.taut) << GetReal(c, "x");
            EXPECT_EQ(GetReal(c, "yVel") == 0, k.taut) << GetReal(c, "yVel");
            EXPECT_EQ(GetReal(c, "fallTimer") == 0, k.taut);
        }
        Set(ball, "owner", 0);  // out of the next case
    }
}

TEST_F(CharacterChain, AnotherPlayersBallDoesNothing) {
    CObjectInstance* ball = Ball(70, 104);
    Set(ball, "owner", 2);
    SetStates(kRunning);
    Set(c, "xVel", 5);
    Motion(kRightButton);
    EXPECT_EQ(GetReal(c, "xVel"), 3);
}

}  // namespace
}  // namespace game_test
