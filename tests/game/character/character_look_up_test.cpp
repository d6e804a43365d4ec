// Looking up in the character step: up held at rest on the ground looks up, letting go
// stands, and a held value that does not truncate to 1 does neither.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"

namespace game_test {
namespace {

class CharacterLookUp : public CharacterStepRoom {
protected:
    void SetUp() override {
        StartStepRoom(100, 104);
        Cells(96, 112, {"#"});
    }
};

TEST_F(CharacterLookUp, UpAtRestLooksUpAndLettingGoStands) {
    Step(kUpButton, ECharacterStage::kLookUp);
    EXPECT_EQ(GetReal(c, "state"), kLookingUp);
    Step(kUpButton, ECharacterStage::kLookUp);
    EXPECT_EQ(GetReal(c, "state"), kLookingUp);
    Step(0, ECharacterStage::kLookUp);
    EXPECT_EQ(GetReal(c, "state"), kStanding);
}

TEST_F(CharacterLookUp, MovingOrAtALadderDoesNotLookUp) {
    Set(c, "xVel", 2);
    Step(kUpButton, ECharacterStage::kLookUp);
    EXPECT_EQ(GetReal(c, "state"), kStanding);
    Set(c, "xVel", 1e-10);  // within the epsilon: at rest
    Step(kUpButton, ECharacterStage::kLookUp);
    EXPECT_EQ(GetReal(c, "state"), kLookingUp);

    SetStates(kStanding);
    Set(c, "xVel", 0);
    Cells(96, 96, {"H"});
    Step(kUpButton, ECharacterStage::kLookUp);
    EXPECT_EQ(GetReal(c, "colLadder"), 1);
    EXPECT_EQ(GetReal(c, "state"), kStanding);
}

TEST_F(CharacterLookUp, UpAtSevenTenthsNeitherEntersNorLeaves) {
    for (int state : {kStanding, kLookingUp}) {
        SetStates(state);
        Step(0, ECharacterStage::kRunState);
        Set(c, "kUp", 0.7);
        Stages(ECharacterStage::kWalk, ECharacterStage::kLookUp);
        EXPECT_EQ(GetReal(c, "state"), state);
    }
}

TEST_F(CharacterLookUp, TheWholeStepLooksUpAsItsStagesDo) {
    Press(kUpButton);
    CallScript("characterStepEvent", c);
    EXPECT_EQ(GetReal(c, "hangCountMax"), 3);
    EXPECT_EQ(GetReal(c, "state"), kLookingUp);
}

}  // namespace
}  // namespace game_test
