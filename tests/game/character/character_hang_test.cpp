// The grab and hang stages of the character step: taking hold of a ledge, of any wall with the
// gloves, of a stuck arrow; the drop, the jump-off and letting go of a missing wall.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"

namespace game_test {
namespace {

// The player at (100, 102) in the air; a block to its right whose top is 6 pixels above the
// origin (columns 105-120, rows 96-111), flush with the player's box.
class CharacterGrab : public CharacterStepRoom {
protected:
    void SetUp() override {
        StartStepRoom(100, 102);
        wall = Create(res::object::oBrick, 105, 96);
        Airborne();
    }
    void Airborne() {
        SetStates(kFalling);
        Set(c, "yVel", 2);
        Set(c, "hangCount", 0);
    }
    // The step up to the grab with right held, then the grab alone on what it left.
    void Grab(uint32_t held = kRightButton) {
        Step(held, ECharacterStage::kLookUp);
        Set(c, "xVel", 1.5);  // the wall statement stops the character; the grab keeps its speed
        Stages(ECharacterStage::kGrab, ECharacterStage::kGrab);
    }
    CObjectInstance* wall = nullptr;
};

TEST_F(CharacterGrab, FallingBesideALedgeTakesHoldOnTheEightPixelGrid) {
    Grab();
    EXPECT_EQ(GetReal(c, "state"), kHanging);
    EXPECT_EQ(int(GetReal(c, "y")) % 8, 0);
    EXPECT_EQ(GetReal(c, "y"), 104);
    EXPECT_EQ(GetReal(c, "x"), 100);
    for (const char* name : {"yVel", "yAcc", "grav"})
        EXPECT_EQ(GetReal(c, name), 0) << name;
    EXPECT_EQ(GetReal(c, "xVel"), 1.5);
}

TEST_F(CharacterGrab, TheLedgeTopMayAlsoBeFiveAbove) {
    Set(wall, "y", 97);
    Grab();
    EXPECT_EQ(GetReal(c, "state"), kHanging);
}

TEST_F(CharacterGrab, NoHoldWithoutTheKeyTheWallFlagOrTheDelayRunOut) {
    struct {
        const char* why;
        uint32_t held;
        double hangCount;
    } cases[] = {
        {"no key toward the wall", 0, 0},
        {"the key away from it", kLeftButton, 0},
        {"the re-grab delay", kRightButton, 1},
    };
    for (const auto& k : cases) {
        Airborne();
        Set(c, "hangCount", k.hangCount);
        Set(c, "y", 102);
        Grab(k.held);
        EXPECT_NE(GetReal(c, "state"), kHanging) << k.why;
    }
}

TEST_F(CharacterGrab, ACeilingPreventsEveryGrab) {
    Cells(96, 78, {"#"});  // rows 78-93, just over the box
    Grab();
    EXPECT_EQ(GetReal(c, "colTop"), 1);
    EXPECT_EQ(GetReal(c, "state"), kFalling);
}

TEST_F(CharacterGrab, AWallGoingOnUpHoldsOnlyWithTheGlovesWhileFalling) {
    Create(res::object::oBrick, 105, 80);  // the wall goes on above the ledge
    struct {
        double gloves, yVel;
        bool holds;
    } cases[] = {{0, 2, false}, {1, 2, true}, {1, -1, false}, {1, 0, false}};
    for (const auto& k : cases) {
        Give("hasGloves", k.gloves);
        Airborne();
        Set(c, "y", 102);
        Step(kRightButton, ECharacterStage::kLookUp);
        Set(c, "yVel", k.yVel);
        Stages(ECharacterStage::kGrab, ECharacterStage::kGrab);
        EXPECT_EQ(GetReal(c, "state") == kHanging, k.holds)
            << "gloves " << k.gloves << " yVel " << k.yVel;
    }
}

TEST_F(CharacterGrab, AStuckArrowOverheadHoldsWithoutMovingTheCharacter) {
    Set(wall, "x", 300);
    CObjectInstance* arrow = Create(res::object::oArrow, 100, 101);  // holds (100, 95.3)
    for (double stuck : {0.0, 1.0}) {
        Set(arrow, "stuck", stuck);
        Airborne();
        Set(c, "y", 100.3);
        const double y = GetReal(c, "y");  // as the position holds it
        Set(c, "obj", 0);
        Step(0, ECharacterStage::kGrab);
        EXPECT_EQ(GetReal(c, "obj"), GetReal(arrow, "id"));
        EXPECT_EQ(GetReal(c, "state"), stuck ? kHanging : kFalling) << "stuck " << stuck;
        EXPECT_EQ(GetReal(c, "y"), y);  // no snap to the grid
    }
    EXPECT_EQ(GetReal(c, "grav"), 0);
    EXPECT_EQ(GetReal(c, "yVel"), 0);
}

// A player hanging on the block at its right, its box as a step leaves it.
class CharacterHang : public CharacterGrab {
protected:
    void SetUp() override {
        CharacterGrab::SetUp();
        Grab();
        CallScript("setCollisionBounds", c, {-5, -6, 5, 8});
        for (const char* name : {"state0", "state1", "state2"})
            Set(c, name, kHanging);
        Set(c, "xVel", 0);
    }
    void Hang(uint32_t held) {
        Set(c, "yAcc", 0);
        Step(held, ECharacterStage::kHang);
    }
};

TEST_F(CharacterHang, HangingHoldsWhileTheWallIsThere) {
    Hang(kRightButton);
    EXPECT_EQ(GetReal(c, "state"), kHanging);
    EXPECT_EQ(GetReal(c, "grav"), 0);
    EXPECT_EQ(GetReal(c, "kJumped"), 0);
}

TEST_F(CharacterHang, DownAndJumpDropAndTheGrabWaitsOutTheDelay) {
    for (double gloves : {0.0, 1.0}) {
        Give("hasGloves", gloves);
        const int delay = gloves ? 10 : 5;
        Hang(kDownButton | kJumpButton);
        EXPECT_EQ(GetReal(c, "state"), kFalling);
        EXPECT_EQ(GetReal(c, "grav"), 1);
        EXPECT_EQ(GetReal(c, "yAcc"), -1);
        EXPECT_EQ(GetReal(c, "hangCount"), delay);
        int grabbedAfter = 0;
        for (int k = 1; k <= 12 && !grabbedAfter; ++k) {
            Set(c, "y", 102);
            Set(c, "yVel", 2);  // still falling beside the ledge, right held
            Step(kRightButton, ECharacterStage::kHang);
            if (GetReal(c, "state") == kHanging) grabbedAfter = k;
        }
        EXPECT_EQ(grabbedAfter, delay + 1) << "gloves " << gloves;
        CallScript("setCollisionBounds", c, {-5, -6, 5, 8});
    }
}

TEST_F(CharacterHang, AJumpOffFlushAtTheWallLosesItAtOnce) {
    Hang(kJumpButton);
    // The jump moves 2 pixels off the wall, so the wall test fails in the same step.
    EXPECT_EQ(GetReal(c, "state"), kFalling);
    EXPECT_EQ(GetReal(c, "yAcc"), -5);
    EXPECT_EQ(GetReal(c, "x"), 98);
    EXPECT_EQ(GetReal(c, "hangCount"), 4);
    EXPECT_EQ(GetReal(c, "grav"), 1);
}

TEST_F(CharacterHang, JumpWithTheKeyAwayFromTheWallLetsGo) {
    Hang(kLeftButton | kJumpButton);
    EXPECT_EQ(GetReal(c, "state"), kFalling);
    EXPECT_EQ(GetReal(c, "yAcc"), -1);
    EXPECT_EQ(GetReal(c, "x"), 100);
    EXPECT_EQ(GetReal(c, "hangCount"), 3);
}

TEST_F(CharacterHang, AWallThatGoesAwayIsLetGo) {
    Set(wall, "x", 300);
    Hang(0);
    EXPECT_EQ(GetReal(c, "state"), kFalling);
    EXPECT_EQ(GetReal(c, "yAcc"), -1);
    EXPECT_EQ(GetReal(c, "hangCount"), 4);
    EXPECT_EQ(GetReal(c, "grav"), 1);
}

TEST_F(CharacterHang, TheOwnCapeClosesWhileHanging) {
    CObjectInstance* cape = Create(res::object::oCape, 0, 0);
    Set(cape, "owner", GetReal(c, "id"));
    Set(cape, "open", 1);
    Set(c, "kJumped", 1);
    Hang(kRightButton);
    EXPECT_EQ(GetReal(cape, "open"), 0);
    EXPECT_EQ(GetReal(c, "kJumped"), 0);
}

}  // namespace
}  // namespace game_test
