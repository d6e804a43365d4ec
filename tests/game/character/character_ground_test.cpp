// Gravity and ground contact in the character step: walking off an edge, landing on blocks
// and platform tops, the ceiling and wall responses, and the kJumped flag with the own cape.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"

namespace game_test {
namespace {

// The player's box is (-5, -8, 5, 8) as created: at y 104 it rests on a row of cells at 112.
class CharacterGround : public CharacterStepRoom {
protected:
    void SetUp() override { StartStepRoom(100, 104); }
    void Contact() { Step(0, ECharacterStage::kGroundContact); }
};

TEST_F(CharacterGround, WalkingOffABlockEdgeFallsAndTheGlovesDelayTheGrab) {
    Cells(80, 112, {"#"});  // columns 80-95; the player's box starts at 95
    for (double gloves : {0.0, 1.0}) {
        Give("hasGloves", gloves);
        SetStates(kRunning);
        Set(c, "x", 101);
        Set(c, "yAcc", 0);
        Set(c, "kJumped", 0);
        Set(c, "hangCount", 0);
        Contact();
        EXPECT_EQ(GetReal(c, "state"), kFalling);
        EXPECT_EQ(GetReal(c, "yAcc"), 1);  // the walk-off's own step of gravity
        EXPECT_EQ(GetReal(c, "kJumped"), 1);
        EXPECT_EQ(GetReal(c, "hangCount"), gloves ? 5 : 0) << "gloves " << gloves;
    }
    // One pixel further left the block still holds the player up.
    SetStates(kRunning);
    Set(c, "x", 100);
    Contact();
    EXPECT_EQ(GetReal(c, "state"), kRunning);
}

TEST_F(CharacterGround, FallingOntoBlocksLandsButRisingDoesNot) {
    Cells(96, 112, {"#"});
    SetStates(kFalling);
    Set(c, "yVel", 2);
    Set(c, "jumps", 3);
    Contact();
    EXPECT_EQ(GetReal(c, "state"), kRunning);
    EXPECT_EQ(GetReal(c, "yVel"), 0);
    EXPECT_EQ(GetReal(c, "yAcc"), 0);  // the step's gravity is dropped as well
    EXPECT_EQ(GetReal(c, "jumps"), 0);

    SetStates(kJumping);
    Set(c, "yVel", -3);
    Contact();
    EXPECT_EQ(GetReal(c, "state"), kJumping);
    EXPECT_EQ(GetReal(c, "yAcc"), 1);
    EXPECT_EQ(GetReal(c, "yVel"), 0);  // the ground stop still acts
}

TEST_F(CharacterGround, APlatformTopLandsOnlyWhenNotOverlapped) {
    struct {
        float y;
        int state;
        double yVel;
    } cases[] = {
        {104, kRunning, 0},  // resting on the top
        {110, kFalling, 2},  // sunk into it: neither landing nor the ground stop
    };
    Cells(96, 112, {"T"});
    for (const auto& k : cases) {
        SetStates(kFalling);
        Set(c, "y", k.y);
        Set(c, "yVel", 2);
        Contact();
        EXPECT_EQ(GetReal(c, "state"), k.state) << "y " << k.y;
        EXPECT_EQ(GetReal(c, "yVel"), k.yVel) << "y " << k.y;
    }
}

TEST_F(CharacterGround, ACeilingSendsTheCharacterDown) {
    Cells(96, 80, {"#"});  // rows 80-95, just over the box
    struct {
        int state;
        int dead;
        double yVel, after;
    } cases[] = {
        {kJumping, 0, -10, 3}, {kJumping, 0, 4, 1.2},
        {kFalling, 1, -5, 4},  {kJumping, 1, -5, 4},  // the dead rebound wins over the jumping one
        {kFalling, 0, -5, -5},
    };
    for (const auto& k : cases) {
        SetStates(k.state);
        Set(c, "dead", k.dead);
        Set(c, "yVel", k.yVel);
        Contact();
        EXPECT_DOUBLE_EQ(GetReal(c, "yVel"), k.after) << "yVel " << k.yVel << " dead " << k.dead;
    }
}

TEST_F(CharacterGround, AWallTheCharacterFacesStopsItOrBouncesItWhenStunned) {
    Cells(80, 96, {"#"});  // columns 80-95: the wall just left of the box at x 101
    struct {
        int facing, stunned;
        double xVel, after;
    } cases[] = {
        {kFacingLeft, 1, -4, 2},
        {kFacingLeft, 1, 3, -1.5},
        {kFacingLeft, 0, -4, 0},
        {kFacingRight, 0, -4, -4},  // a wall behind does nothing
    };
    for (const auto& k : cases) {
        SetStates(kFalling);
        Set(c, "x", 101);
        Set(c, "facing", k.facing);
        Set(c, "stunned", k.stunned);
        Set(c, "xVel", k.xVel);
        Contact();
        EXPECT_EQ(GetReal(c, "xVel"), k.after) << "xVel " << k.xVel << " stunned " << k.stunned;
    }
}

TEST_F(CharacterGround, ReleasingJumpInTheAirSetsKJumpedAndLandingClearsItWithTheCape) {
    CObjectInstance* own = Create(res::object::oCape, 0, 0);
    CObjectInstance* others = Create(res::object::oCape, 0, 0);
    Set(own, "owner", GetReal(c, "id"));
    Set(others, "owner", GetReal(c, "id") + 1);
    Set(own, "open", 1);
    Set(others, "open", 1);
    SetStates(kFalling);
    Step(kJumpButton, ECharacterStage::kGroundContact);
    EXPECT_EQ(GetReal(c, "kJumped"), 0);
    Contact();  // released in the air
    EXPECT_EQ(GetReal(c, "kJumped"), 1);
    EXPECT_EQ(GetReal(own, "open"), 1);

    Cells(96, 112, {"#"});
    Set(c, "yVel", 1);
    Contact();  // lands
    EXPECT_EQ(GetReal(c, "state"), kRunning);
    EXPECT_EQ(GetReal(c, "kJumped"), 0);
    EXPECT_EQ(GetReal(own, "open"), 0);
    EXPECT_EQ(GetReal(others, "open"), 1);
}

TEST_F(CharacterGround, GravityInTheAirFollowsTheRunKeyForTheSpeedLimit) {
    SetStates(kFalling);
    Set(c, "gravityIntensity", 0.4);
    Step(0, ECharacterStage::kGravity);
    EXPECT_DOUBLE_EQ(GetReal(c, "yAcc"), 0.4);
    EXPECT_EQ(GetReal(c, "xVelLimit"), 3);
    Set(c, "yAcc", 0);
    Step(kRunButton, ECharacterStage::kGravity);
    EXPECT_DOUBLE_EQ(GetReal(c, "yAcc"), 0.4);
    EXPECT_EQ(GetReal(c, "xVelLimit"), 6);

    SetStates(kHanging);
    Set(c, "yAcc", 0);
    Set(c, "xVelLimit", 16);
    Step(0, ECharacterStage::kGravity);
    EXPECT_EQ(GetReal(c, "yAcc"), 0);
    EXPECT_EQ(GetReal(c, "xVelLimit"), 16);
}

}  // namespace
}  // namespace game_test
