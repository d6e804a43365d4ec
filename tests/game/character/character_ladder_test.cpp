// The ladder stage of the character step: climbing up a ladder with the climbing-sound alarm,
// climbing down off its end, the jump off and the re-grab delay that follows it.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"

namespace game_test {
namespace {

// Two ladder pieces at x 96, rows 80-111; the player beside their middle, climbing.
class CharacterLadder : public CharacterStepRoom {
protected:
    void SetUp() override {
        StartStepRoom(101, 100);
        Cells(96, 80, {"H", "H"});
        SetStates(kClimbing);
    }
};

TEST_F(CharacterLadder, UpClimbsTheLadderMiddleAndKeepsTheClimbingSoundGoing) {
    struct {
        int alarmBefore, alarmAfter;
    } cases[] = {{-1, 8}, {0, 8}, {1, 1}, {5, 5}};
    for (const auto& k : cases) {
        Set(c, "x", 101);
        Set(c, "yAcc", 0);
        Press(kUpButton);
        Set(c, "alarm", k.alarmBefore, 2);
        Through(ECharacterStage::kLadder);
        EXPECT_DOUBLE_EQ(GetReal(c, "yAcc"), -0.6);
        EXPECT_EQ(GetReal(c, "x"), 104);  // the ladder's x + 8
        EXPECT_EQ(GetReal(c, "alarm", 2), k.alarmAfter) << "alarm 2 was " << k.alarmBefore;
        EXPECT_EQ(GetReal(c, "state"), kClimbing);
        EXPECT_EQ(GetReal(c, "ladderTimer"), 10);
    }
}

TEST_F(CharacterLadder, AtTheTopUpDoesNothingAndDownOffTheEndFalls) {
    Set(c, "y", 84);  // the point 8 above is clear of the ladder
    Press(kUpButton);
    Set(c, "alarm", -1, 2);
    Through(ECharacterStage::kLadder);
    EXPECT_EQ(GetReal(c, "yAcc"), 0);
    EXPECT_EQ(GetReal(c, "alarm", 2), -1);
    EXPECT_EQ(GetReal(c, "state"), kClimbing);

    Set(c, "y", 106);  // the point 8 below is past the ladder's end, nothing beneath
    Step(kDownButton, ECharacterStage::kLadder);
    EXPECT_EQ(GetReal(c, "state"), kFalling);
    EXPECT_EQ(GetReal(c, "yAcc"), 0);
}

TEST_F(CharacterLadder, DownOntoTheGroundStands) {
    Cells(96, 112, {"#"});
    Set(c, "y", 104);  // on the brick: no ladder 8 below, the ground there instead
    Step(kDownButton, ECharacterStage::kLadder);
    EXPECT_EQ(GetReal(c, "state"), kStanding);
    EXPECT_EQ(GetReal(c, "yAcc"), 0);
}

TEST_F(CharacterLadder, AJumpOffGoesToTheSideHeldAndLocksTheLadderForFiveSteps) {
    Set(c, "runKey", 0);
    Step(kRightButton | kJumpButton, ECharacterStage::kLadder);
    EXPECT_EQ(GetReal(c, "xVel"), 4);
    EXPECT_EQ(GetReal(c, "yAcc"), -4);
    EXPECT_EQ(GetReal(c, "state"), kJumping);
    EXPECT_EQ(GetReal(c, "jumpTime"), 0);
    EXPECT_EQ(GetReal(c, "jumpButtonReleased"), 0);
    EXPECT_EQ(GetReal(c, "xVelLimit"), 3);
    EXPECT_EQ(GetReal(c, "facing"), kFacingRight);
    EXPECT_EQ(GetReal(c, "ladderTimer"), 5);
    for (int left = 4; left >= 0; --left) {
        Step(0, ECharacterStage::kLadder);
        EXPECT_EQ(GetReal(c, "ladderTimer"), left);
    }
    Step(0, ECharacterStage::kLadder);
    EXPECT_EQ(GetReal(c, "ladderTimer"), 0);  // never below 0
}

TEST_F(CharacterLadder, UpAndJumpTogetherClimbThenPushOff) {
    Step(kUpButton | kJumpButton | kRunButton, ECharacterStage::kLadder);
    EXPECT_DOUBLE_EQ(GetReal(c, "yAcc"), -4.6);
    EXPECT_EQ(GetReal(c, "xVel"), 0);  // no side held: straight up
    EXPECT_EQ(GetReal(c, "xVelLimit"), 6);
}

TEST_F(CharacterLadder, BothSidesJumpLeftAndWhippingRefusesTheJump) {
    Step(kLeftButton | kRightButton | kJumpButton, ECharacterStage::kLadder);
    EXPECT_EQ(GetReal(c, "xVel"), -4);
    EXPECT_EQ(GetReal(c, "facing"), kFacingLeft);

    SetStates(kClimbing);
    Set(c, "whipping", 1);
    Step(0, ECharacterStage::kLadder);
    Step(kJumpButton, ECharacterStage::kLadder);
    EXPECT_EQ(GetReal(c, "state"), kClimbing);
    EXPECT_EQ(GetReal(c, "ladderTimer"), 10);
}

}  // namespace
}  // namespace game_test
