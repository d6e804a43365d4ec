// The thwomp, ceiling trap and idol door: the thwomp's trigger column, its wait and rise, the
// ceiling trap's creep and opening, the door's fall and depth, and what each leaves when
// removed.
#include "game/resource_index.h"
#include "tests/game/traps/trap_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Each test builds one dropping trap in the shared room, arms it by placing a player or by writing
// status and yVel directly, then steps until an exact status, speed or position is due. The four
// values are the status numbers read back from the traps: the thwomp passes through all of them,
// while the ceiling trap and the door are followed from drop to wait. The falls of the thwomp and
// the door are stepped with WorldFrames, because the world step belongs to their movement. The
// ceiling trap advances under plain Frames.
constexpr double kIdle = 0, kDrop = 1, kWait = 2, kReturn = 3;

class Droppers : public TrapRoom {
protected:
    void SetUp() override { StartRoom(); }
};

TEST_F(Droppers, AThwompDropsOnAPlayerBelowCloserThan8PxToItsCentreColumn) {
    CObjectInstance* thwomp = Create(oThwompTrap, 96, 64);
    CObjectInstance* player = Player(112, 100);  // 8 px right of x + 8
    Frames(2);
    EXPECT_EQ(Status(thwomp), kIdle);
    Set(player, "x", 96);  // 8 px left
    Frames(1);
    EXPECT_EQ(Status(thwomp), kIdle);
    // The centre column is 96 + 8 = 104, so 112 and 96 are both exactly 8 px away and fail, while
    // 111.9 is 7.9 px away and passes.
    Set(player, "x", 111.9);
    Frames(1);
    EXPECT_EQ(Status(thwomp), kDrop);
}

TEST_F(Droppers, APlayerLevelWithItOrOutOfReachDoesNotTriggerIt) {
    CObjectInstance* thwomp = Create(oThwompTrap, 96, 64);
    CObjectInstance* player = Player(104, 64);
    Frames(1);
    EXPECT_EQ(Status(thwomp), kIdle);
    Set(player, "y", 64 + 16 + 8 + 96);  // its box 96 px below the thwomp's
    Frames(1);
    EXPECT_EQ(Status(thwomp), kIdle);
}

TEST_F(Droppers, ALandedThwompWaits101StepsThenRisesAPixelAStep) {
    CObjectInstance* thwomp = Create(oThwompTrap, 96, 64);
    Cells(96, 96, {"#"});
    Set(thwomp, "status", kDrop);
    std::vector<double> speeds;
    // Landing ends the loop, and the cap of 20 only stops a thwomp that never lands from hanging
    // the test. The speed is stored after the step, so the landing step adds the closing 0.
    for (int k = 0; k < 20 && Status(thwomp) == kDrop; ++k) {
        WorldFrames(1);
        speeds.push_back(GetReal(thwomp, "yVel"));
    }
    EXPECT_EQ(speeds, (std::vector<double>{1, 2, 3, 4, 5, 6, 0}));
    ASSERT_EQ(Status(thwomp), kWait);
    EXPECT_EQ(GetReal(thwomp, "counter"), 100);
    WorldFrames(100);
    EXPECT_EQ(Status(thwomp), kWait);
    // The speeds 1 to 5 add up to 15 px, from 64 to 79, and the 6 carries it into the brick at 96.
    // Back at 79 its bottom edge is at 95, one pixel clear.
    EXPECT_EQ(GetReal(thwomp, "y"), 79);  // lifted out of the floor it fell into
    WorldFrames(1);
    EXPECT_EQ(Status(thwomp), kReturn);
    EXPECT_EQ(GetReal(thwomp, "y"), 78);
    WorldFrames(5);
    EXPECT_EQ(GetReal(thwomp, "y"), 73);
    EXPECT_EQ(GetReal(thwomp, "yVel"), -1);
}

TEST_F(Droppers, AStartedCeilingTrapCreepsAPixelPerFourStepsAndOpens) {
    CObjectInstance* trap = Create(oCeilingTrap, 96, 64);
    // The expected value is a float because 0.4 has no exact binary form: the double 0.4 would not
    // equal the stored single-precision number.
    EXPECT_EQ(GetReal(trap, "image_speed"), 0.4f);
    Set(trap, "status", kDrop);  // as the idol sets it
    Set(trap, "yVel", 0.5);
    Frames(1);
    EXPECT_EQ(Sprite(trap), sCeilingTrapS);
    EXPECT_EQ(GetReal(trap, "yVel"), 0);
    Frames(2);
    EXPECT_EQ(GetReal(trap, "y"), 64);
    // This is the fourth step since the drop began (1 + 2 + 1), so the first pixel is due now and
    // the second after four more.
    Frames(1);
    EXPECT_EQ(GetReal(trap, "y"), 65);
    Frames(4);
    EXPECT_EQ(GetReal(trap, "y"), 66);
    Frames(6);  // 14 steps after it started opening
    EXPECT_EQ(Sprite(trap), sCeilingTrapS);
    Frames(1);
    EXPECT_EQ(Sprite(trap), sCeilingTrap);
}

TEST_F(Droppers, ACeilingTrapStopsOnASolidUnderItsMiddle) {
    CObjectInstance* trap = Create(oCeilingTrap, 96, 64);
    // At y 64 the probe is at 81, just above the brick's top row. At y 65 it is at 82 and touches.
    Create(oBrick, 104, 82);  // under its middle at y + 17 once it is 1 px lower
    Set(trap, "status", kDrop);
    Frames(4);
    EXPECT_EQ(GetReal(trap, "y"), 65);
    EXPECT_EQ(Status(trap), kWait);
    // Eight steps would be two more pixels at the creeping rate, so an unchanged y proves the
    // stop.
    Frames(8);
    EXPECT_EQ(GetReal(trap, "y"), 65);
}

TEST_F(Droppers, TheDoorFallsFasterUpTo6AndLandsInFront) {
    CObjectInstance* door = Create(oDoor, 96, 32);
    Cells(96, 160, {"#"});
    EXPECT_EQ(GetReal(door, "depth"), 9000);
    Set(door, "status", kDrop);  // as the idol sets it
    Set(door, "yVel", 1);
    std::vector<double> speeds;
    for (int k = 0; k < 40 && Status(door) == kDrop; ++k) {
        WorldFrames(1);
        speeds.push_back(GetReal(door, "yVel"));
    }
    // The range below reads six entries and the landing adds one more, so a shorter list must end
    // the test here.
    ASSERT_GE(speeds.size(), 7u);
    EXPECT_EQ(std::vector<double>(speeds.begin(), speeds.begin() + 6),
              (std::vector<double>{2, 3, 4, 5, 6, 6}));
    EXPECT_EQ(speeds.back(), 0);
    EXPECT_EQ(Status(door), kWait);
    EXPECT_EQ(GetReal(door, "depth"), 100);
    EXPECT_EQ(GetReal(door, "counter"), 100);
    WorldFrames(10);
    EXPECT_EQ(GetReal(door, "y") + 32, 159);  // lifted out of the floor it fell into
}

TEST_F(Droppers, RemovedTheDoorAlwaysLeavesTwoPiecesTheCeilingTrapOnlyWhenNotClean) {
    SetGlobal("cleanSolids", 1);
    CObjectInstance* door = Create(oDoor, 96, 32);
    // With the draws fixed, the pieces land at known offsets from the door's (96, 32): 12 right
    // and 16 down, then 4 right and level.
    Draws({8, 0, 4, 0, 0, 8, 0, 4});
    Destroy(door);
    const std::vector<CObjectInstance*> pieces = All(oRubbleSmall);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(Sprite(pieces[0]), sRubbleTanSmall);
    EXPECT_EQ(GetReal(pieces[0], "x"), 108);
    EXPECT_EQ(GetReal(pieces[0], "y"), 48);
    EXPECT_EQ(GetReal(pieces[1], "x"), 100);
    EXPECT_EQ(GetReal(pieces[1], "y"), 32);
    EXPECT_EQ(InstanceCount(oRubble), 0);
    // The door's two pieces must go first, or the last count of small rubble would be 4 instead of
    // 2.
    Each(oRubblePiece, [&](CObjectInstance* piece) { Destroy(piece); });
    Destroy(Create(oCeilingTrap, 96, 64));
    EXPECT_EQ(InstanceCount(oRubblePiece), 0);
    SetGlobal("cleanSolids", 0);
    Destroy(Create(oCeilingTrap, 96, 64));
    EXPECT_EQ(InstanceCount(oRubble), 1);
    EXPECT_EQ(InstanceCount(oRubbleSmall), 2);
}

TEST_F(Droppers, AThwompGoesByTheSolidBasesDestroy) {
    Destroy(Create(oThwompTrap, 96, 64));
    EXPECT_EQ(GetGlobalReal("checkWater"), 1);
    EXPECT_EQ(InstanceCount(oRubblePiece), 0);
}

}  // namespace
}  // namespace game_test
