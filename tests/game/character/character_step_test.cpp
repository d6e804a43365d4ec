// The opening stages of the character step: held-step counts and walking acceleration, the
// run counter, the jump lock and the input freeze, with input from the stand-in dp.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"

namespace game_test {
namespace {

constexpr uint32_t kLeft = kLeftButton, kRight = kRightButton, kJump = kJumpButton,
                   kAttack = kAttackButton, kRun = kRunButton;

// The opening stages only: what the later ones do to the same variables is theirs to show.
class CharacterStep : public CharacterStepRoom {
protected:
    void SetUp() override { StartStepRoom(100, 100); }
    // Hides the base's Step, whose default runs on through kSprite: here a call is one frame of
    // input and then the stages up to and including kLadder.
    void Step(uint32_t held) { CharacterStepRoom::Step(held, ECharacterStage::kLadder); }
};

TEST_F(CharacterStep, HoldingLeftCountsStepsAndAcceleratesFromTheThird) {
    // Expected xAcc after each step: the first two held steps only count, and the third gives -3,
    // negative being left.
    const double xAcc[] = {0, 0, -3};
    for (int k = 0; k < 3; ++k) {
        Step(kLeft);
        EXPECT_EQ(GetReal(c, "kLeftPushedSteps"), k + 1);
        EXPECT_EQ(GetReal(c, "xAcc"), xAcc[k]) << "step " << k + 1;
        EXPECT_EQ(GetReal(c, "facing"), 18);
    }
    EXPECT_EQ(GetReal(c, "kLeft"), 1);
    EXPECT_EQ(GetReal(c, "colLeft"), 0);
    // -4 is the engine's "no instance" value: no ice was found below.
    EXPECT_EQ(GetReal(c, "colIceBot"), -4);
    EXPECT_EQ(GetReal(c, "wasOnGround"), 1);
    EXPECT_EQ(GetReal(c, "hangCountMax"), 3);
    // Press derives the release from the last frame's buttons, so kLeftReleased is set in this one
    // step, the same step that zeroes the count.
    Step(0);
    EXPECT_EQ(GetReal(c, "kLeftPushedSteps"), 0);
    EXPECT_EQ(GetReal(c, "kLeftReleased"), 1);
}

TEST_F(CharacterStep, RunAndAttackDriveTheRunCounterWhileADirectionIsHeld) {
    // With the run key the counter is at 100 from the first step and stays there, while attack
    // alone adds 1 a step.
    Step(kRight | kRun);
    EXPECT_EQ(GetReal(c, "runHeld"), 100);
    Step(kRight | kRun);
    EXPECT_EQ(GetReal(c, "runHeld"), 100);
    Step(0);  // nothing held: the counter starts again
    EXPECT_EQ(GetReal(c, "runHeld"), 0);
    for (int k = 1; k <= 3; ++k) {
        Step(kLeft | kAttack);
        EXPECT_EQ(GetReal(c, "runHeld"), k) << k;
    }
    // The counter stands at 3 here. Reading 101 and not 104 shows that the run key sets it to 100
    // before attack adds its 1.
    Step(kRight | kRun | kAttack);
    EXPECT_EQ(GetReal(c, "runHeld"), 101);
    EXPECT_EQ(GetReal(c, "runKey"), 1);
    // Both keys are still held, but without a direction the counter goes back to 0.
    Step(kRun | kAttack);
    EXPECT_EQ(GetReal(c, "runHeld"), 0);
}

TEST_F(CharacterStep, CantJumpClearsTheJumpFlagsForItsSteps) {
    Set(c, "cantJump", 2);
    Step(kJump);
    EXPECT_EQ(GetReal(c, "kJump"), 0);
    EXPECT_EQ(GetReal(c, "kJumpPressed"), 0);
    // The lock runs from 2 down to 0 in this step, yet the step is still blocked; the jump first
    // gets through in the third.
    Step(kJump);
    EXPECT_EQ(GetReal(c, "kJump"), 0);
    EXPECT_EQ(GetReal(c, "cantJump"), 0);
    Step(kJump);
    EXPECT_EQ(GetReal(c, "kJump"), 1);
    EXPECT_EQ(GetReal(c, "cantJump"), 0);
}

TEST_F(CharacterStep, AStunnedCharacterHasNoInputButCountsHeldSteps) {
    Set(c, "stunned", 1);
    // The second step matters because the buttons are then held and no longer newly pressed. The
    // counts rise although kLeft and kRight read 0, so they do not depend on the cleared flags.
    for (int k = 1; k <= 2; ++k) {
        Step(kLeft | kRight | kJump | kAttack);
        for (const char* flag :
             {"kLeft", "kLeftPressed", "kLeftReleased", "kRight", "kRightPressed", "kRightReleased",
              "kUp", "kDown", "kJump", "kJumpPressed", "kJumpReleased", "kAttack", "kAttackPressed",
              "kAttackReleased", "kItemPressed"})
            EXPECT_EQ(GetReal(c, flag), 0) << flag;
        EXPECT_EQ(GetReal(c, "kLeftPushedSteps"), k);
        EXPECT_EQ(GetReal(c, "kRightPushedSteps"), k);
    }
}

TEST_F(CharacterStep, ClimbingSnapsToTheLadderAndClosesTheCape) {
    CObjectInstance* ladder = Create(res::object::oLadderOrange, 90, 92);
    CObjectInstance* cape = Create(res::object::oCape, 0, 0);
    // The cape is tied to the character by instance id, not by player index.
    Set(cape, "owner", GetReal(c, "id"));
    Set(cape, "open", 1);
    Set(c, "state", 14);
    Step(kRight);
    // The middle of the 16 pixel wide ladder: 90 + 8.
    EXPECT_EQ(GetReal(c, "x"), 98);
    EXPECT_EQ(GetReal(c, "ladder"), GetReal(ladder, "id"));
    EXPECT_EQ(GetReal(c, "ladderTimer"), 10);
    EXPECT_EQ(GetReal(cape, "open"), 0);
    EXPECT_EQ(GetReal(c, "facing"), 19);
    EXPECT_EQ(GetReal(c, "xAcc"), 0);  // no walking while climbing
}

}  // namespace
}  // namespace game_test
