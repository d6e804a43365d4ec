// The down and state-move stages of the character step: down on a platform onto a ladder or
// through it, the ladder grab by up with its centring, standing up from a duck, the standard
// box, and the duck-to-hang drop over a ledge edge with what it throws off.
#include <cmath>
#include <vector>

#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"

namespace game_test {
namespace {

class CharacterGroundMoves : public CharacterStepRoom {
protected:
    void SetUp() override {
        StubScript("scrDropItem");
        StartStepRoom(100, 104);
    }
    int DropCalls() const {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == "scrDropItem";
        return n;
    }
};

TEST_F(CharacterGroundMoves, DownOnAPlatformTakesALadderBelowOrDropsThrough) {
    Cells(96, 112, {"T"});  // the platform under the feet
    struct {
        double ladderX;  // NAN: no ladder below
        int state;
        double x, y;
    } cases[] = {
        {95, kClimbing, 103, 104},  // 3 px off its line: onto the ladder
        {96, kStanding, 100, 104},  // 4 px off: nothing
        {NAN, kFalling, 100, 105},  // no ladder: one pixel through
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "ladder at " << k.ladderX);
        CObjectInstance* ladder =
            std::isnan(k.ladderX) ? nullptr : Create(res::object::oLadderOrange, k.ladderX, 124);
        SetStates(kStanding);
        Set(c, "x", 100);
        Set(c, "y", 104);
        Set(c, "fallTimer", 2);
        Set(c, "xVel", 0.5);
        Set(c, "yAcc", 0);
        Step(kDownButton, ECharacterStage::kDown);
        EXPECT_EQ(GetReal(c, "state"), k.state);
        EXPECT_EQ(GetReal(c, "x"), k.x);
        EXPECT_EQ(GetReal(c, "y"), k.y);
        EXPECT_EQ(GetReal(c, "fallTimer"), 0);
        EXPECT_EQ(GetReal(c, "ladder"), ladder ? GetReal(ladder, "id") : -4);
        if (k.state == kClimbing) {
            for (const char* name : {"xVel", "yVel", "xAcc", "yAcc"})
                EXPECT_EQ(GetReal(c, name), 0) << name;
        }
        if (k.state == kFalling) {
            EXPECT_EQ(GetReal(c, "yAcc"), 1);
        }
        if (ladder) Set(ladder, "x", 400);  // out of the way of the next case
    }
}

TEST_F(CharacterGroundMoves, UpAtALadderGrabsItWithinFourPixelsOfItsLine) {
    struct {
        double ladderX;
        bool grabs;
    } cases[] = {{95.5, true}, {96, false}};
    for (const auto& k : cases) {
        CObjectInstance* ladder = Create(res::object::oLadderOrange, k.ladderX, 96);
        SetStates(kFalling);
        Set(c, "x", 100);
        Set(c, "y", 100);
        Set(c, "yVel", 0);
        Set(c, "xVel", 1);
        Step(kUpButton, ECharacterStage::kStateMoves);
        EXPECT_EQ(GetReal(c, "colPointLadder"), 1);
        EXPECT_EQ(GetReal(c, "state") == kClimbing, k.grabs) << "ladder at " << k.ladderX;
        EXPECT_EQ(GetReal(c, "x"), k.grabs ? 103.5 : 100);
        if (k.grabs) {
            EXPECT_EQ(GetReal(c, "xVel"), 0);
        }
        Set(ladder, "x", 400);
    }
}

TEST_F(CharacterGroundMoves, TheLadderTimerHoldsOffTheGrab) {
    Create(res::object::oLadderOrange, 95.5, 96);
    SetStates(kFalling);
    Set(c, "y", 100);
    Set(c, "yVel", 0);
    Set(c, "ladderTimer", 2);  // counted down to 1 in this step
    Step(kUpButton, ECharacterStage::kStateMoves);
    EXPECT_EQ(GetReal(c, "state"), kFalling);
}

TEST_F(CharacterGroundMoves, LettingGoOfDownStandsAndStopsTheSlide) {
    Cells(96, 112, {"#"});
    SetStates(kDucking);
    Set(c, "xVel", 1);
    Set(c, "xAcc", 1);
    Step(0, ECharacterStage::kStateMoves);
    EXPECT_EQ(GetReal(c, "state"), kStanding);
    EXPECT_EQ(GetReal(c, "xVel"), 0);
    EXPECT_EQ(GetReal(c, "xAcc"), 0);
    // Every path leaves the standard box, two pixels lower at the top than the created one.
    EXPECT_EQ(GetReal(c, "collisionBoundsOffsetTopY"), -6);
    EXPECT_EQ(GetReal(c, "collisionBoundsOffsetLeftX"), -5);
}

// The player ducking on a block whose left edge is under its x: nothing within 10 pixels
// beyond it to the left.
class CharacterDuckToHang : public CharacterGroundMoves {
protected:
    void SetUp() override {
        CharacterGroundMoves::SetUp();
        Create(res::object::oBrick, 100, 112);
        SetStates(kDucking);
    }
};

TEST_F(CharacterDuckToHang, DuckingAtALeftEdgeFacingAndHoldingLeftDropsOverIt) {
    Set(c, "xVel", 1);
    Set(c, "grav", 1);
    Step(kLeftButton | kDownButton, ECharacterStage::kStateMoves);
    EXPECT_EQ(GetReal(c, "state"), kDuckToHang);
    EXPECT_EQ(GetReal(c, "x"), 100);  // pinned where the step found it
    EXPECT_EQ(GetReal(c, "y"), 104);
    for (const char* name : {"xVel", "yVel", "xAcc", "yAcc", "grav"})
        EXPECT_EQ(GetReal(c, name), 0) << name;
    EXPECT_EQ(DropCalls(), 0);  // nothing carried
}

TEST_F(CharacterDuckToHang, NoDropFacingAwayOrWithGroundBeyond) {
    Set(c, "facing", kFacingRight);
    Step(kDownButton, ECharacterStage::kStateMoves);  // left not held: facing stays right
    Press(kLeftButton | kDownButton);
    Set(c, "facing", kFacingRight);
    Stages(ECharacterStage::kHangCountMax, ECharacterStage::kFreezeInput);
    Stages(ECharacterStage::kCollisions, ECharacterStage::kRunState);
    Stages(ECharacterStage::kLadder, ECharacterStage::kStateMoves);  // walking would turn it
    EXPECT_EQ(GetReal(c, "state"), kDucking);

    Create(res::object::oBrick, 80, 112);  // ground 10 pixels beyond the edge
    Step(kLeftButton | kDownButton, ECharacterStage::kStateMoves);
    EXPECT_EQ(GetReal(c, "state"), kDucking);
}

TEST_F(CharacterDuckToHang, TheDropLetsGoOfTheItemAndThrowsMonkeysOff) {
    struct {
        const char* type;
        double y, freedom;
    } items[] = {{"Arrow", 100, -8}, {"Gold Idol", 92, -12}};
    for (const auto& k : items) {
        SCOPED_TRACE(k.type);
        CObjectInstance* item = Create(res::object::oArrow, 100, 100);
        gm::Set(item, "type", k.type);
        CObjectInstance* clinging = Create(res::object::oMonkey, 60, 60);
        CObjectInstance* other = Create(res::object::oMonkey, 70, 60);
        Set(clinging, "status", 7);
        Set(other, "status", 3);
        SetStates(kDucking);
        Set(c, "x", 100);
        Set(c, "xVel", 0);
        Set(c, "holdItem", GetReal(item, "id"));
        const int before = DropCalls();
        Step(kLeftButton | kDownButton, ECharacterStage::kStateMoves);
        ASSERT_EQ(GetReal(c, "state"), kDuckToHang);
        EXPECT_EQ(GetReal(item, "y"), k.y);
        EXPECT_EQ(GetReal(item, "freedom"), k.freedom);
        ASSERT_EQ(DropCalls(), before + 1);
        EXPECT_EQ(StubCalls().back().arguments, (std::vector<double>{-1, -4}));
        EXPECT_EQ(GetReal(clinging, "xVel"), -1);
        EXPECT_EQ(GetReal(clinging, "yVel"), -4);
        EXPECT_EQ(GetReal(clinging, "status"), 1);
        EXPECT_EQ(GetReal(clinging, "vineCounter"), 20);
        EXPECT_EQ(GetReal(clinging, "grabCounter"), 60);
        EXPECT_EQ(GetReal(other, "status"), 3);
    }
}

}  // namespace
}  // namespace game_test
