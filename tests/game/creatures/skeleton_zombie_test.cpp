// oSkeleton and oZombie: the skeleton's first facing, its stand and walk and its bones; the
// zombie's rest, its hop range, the swimming player it leaves alone and its walls.
#include "game/resource_index.h"
#include "tests/game/creatures/creatures_room.h"

namespace game_test {
namespace {

using namespace res::object;

class SkeletonZombie : public CreaturesRoom {};

TEST_F(SkeletonZombie, ANewSkeletonFacesRightForAPlayerOnItsCentreLine) {
    // The skeleton is created at x 100 and its centre line is at 108: a player on that line counts
    // as being to the right, one pixel less turns it left.
    for (const auto& [px, facing] : {std::pair<float, double>{108, 1}, {107, 0}}) {
        CObjectInstance* p = StandIn(px, 40);
        CObjectInstance* skeleton = Create(oSkeleton, 100, 100);
        EXPECT_EQ(GetReal(skeleton, "facing"), facing) << px;
        Remove({skeleton, p});
    }
    EXPECT_EQ(GetReal(Create(oSkeleton, 100, 100), "facing"), 1);  // nobody to face
}

TEST_F(SkeletonZombie, ASkeletonStandsTwentyStepsThenWalksAndTurnsAtAWall) {
    // The floor spans x 64 to 175 and the wall on it x 64 to 79, so a skeleton starting at 96 and
    // facing left has 16 free pixels before its cell meets the wall.
    Cells(64, 112, {"#######"});
    Cells(64, 96, {"#"});
    CObjectInstance* skeleton = Create(oSkeleton, 96, 96);
    Set(skeleton, "facing", 0);
    // Nineteen steps leave it standing, the twentieth changes the status, and speed and walking
    // sprite are checked one step after that.
    Frames(19);
    EXPECT_EQ(GetReal(skeleton, "status"), 0);
    EXPECT_EQ(GetReal(skeleton, "sprite_index"), res::sprite::sSkeletonLeft);
    Frames(1);
    EXPECT_EQ(GetReal(skeleton, "status"), 1);
    Frames(1);
    EXPECT_EQ(GetReal(skeleton, "xVel"), -1);
    EXPECT_EQ(GetReal(skeleton, "sprite_index"), res::sprite::sSkeletonWalkLeft);
    Frames(17);  // its box's left edge reaches 81, the wall ends at 79
    EXPECT_EQ(GetReal(skeleton, "facing"), 0);
    Frames(1);  // it touches the wall
    // From 96 to 78 is 18 pixels, one for each of the last 17 + 1 steps. The box starts 2 pixels
    // in from x, so its left edge is now at 80, right against the wall.
    EXPECT_EQ(GetReal(skeleton, "x"), 78);
    EXPECT_EQ(GetReal(skeleton, "facing"), 1);
    EXPECT_EQ(GetReal(skeleton, "xVel"), 1);
}

TEST_F(SkeletonZombie, ASkeletonInABlockFallsApartWithoutBlood) {
    Cells(96, 96, {"#"});
    Create(oSkeleton, 96, 96);
    Frames(1);
    EXPECT_EQ(InstanceCount(oSkeleton), 0);
    EXPECT_EQ(InstanceCount(oBone), 3);
    ASSERT_EQ(InstanceCount(oSkull), 1);
    // The skull appears 8 pixels right of the skeleton's x of 96.
    EXPECT_EQ(GetReal(First(oSkull), "x"), 104);
    EXPECT_EQ(InstanceCount(oBlood), 0);
    EXPECT_EQ(Tally("skeletons"), 1);
    // The skeletons tally goes up while this count stays at 0;
    // ADeadZombieLeavesBloodBonesAndASkull sets RealLevel() and sees its own count rise.
    EXPECT_EQ(Kills(5), 0);
}

TEST_F(SkeletonZombie, TheSkullsSidewaysTossSubtractsTheFirstDraw) {
    Cells(96, 96, {"#"});
    Call("random_set_seed", {11});
    Create(oSkeleton, 96, 96);
    Frames(1);
    ASSERT_EQ(InstanceCount(oSkull), 1);
    CObjectInstance* skull = First(oSkull);
    // Seeding again with the same number replays the random sequence from its start, so the draws
    // below must follow the exact order in which the death used them.
    Call("random_set_seed", {11});
    // The three bones fling themselves before the skull is tossed.
    for (int k = 0; k < 3; ++k)
        Create(oBone, 96, 96);
    // Each draw has its own statement because C++ does not fix the order in which the two sides of
    // a subtraction are evaluated. If the sideways draws were 1 and then 3, the skull would move
    // at 3 - 1 = 2; swapped, it would be -2.
    const double up = Run("rand", self_, {1, 3}).Real();
    const double subtracted = Run("rand", self_, {0, 3}).Real();
    const double added = Run("rand", self_, {0, 3}).Real();
    EXPECT_EQ(GetReal(skull, "yVel"), -up);
    EXPECT_EQ(GetReal(skull, "xVel"), added - subtracted);
}

TEST_F(SkeletonZombie, AZombieWaitsOutItsRestForAPlayerFiftyAwayButNotForOneAtForty) {
    Cells(64, 112, {"##########"});
    // At 50 the rest of 3 runs out first and the hop comes in the fourth step; at 40 it comes in
    // the first, with the counter still unspent.
    for (const auto& [gap, restSteps] : {std::pair<double, int>{50, 3}, {40, 0}}) {
        CObjectInstance* zombie = Create(oZombie, 96, 96);
        Set(zombie, "counter", 3);
        CObjectInstance* p = StandIn(300, 104);
        ASSERT_EQ(Apart(zombie, p, gap), gap);
        Frames(restSteps);
        EXPECT_EQ(GetReal(zombie, "status"), 0) << gap;
        Frames(1);
        EXPECT_EQ(GetReal(zombie, "status"), 1) << gap;
        Remove({zombie, p});
    }
    // One sound for each hop, so none was played while the first zombie rested.
    EXPECT_EQ(Sounds("playSoundAt"), (std::vector<double>{303, 303}));
}

TEST_F(SkeletonZombie, AZombieLeavesASwimmingPlayerAlone) {
    Cells(64, 112, {"##########"});
    CObjectInstance* zombie = Create(oZombie, 96, 96);
    CObjectInstance* p = StandIn(300, 104);
    // At 20 he is well inside the 40 that woke a resting zombie at once in the test above, so only
    // the swimming flag holds it back.
    Apart(zombie, p, 20);
    Set(p, "swimming", 1);
    Frames(3);
    EXPECT_EQ(GetReal(zombie, "status"), 0);
    EXPECT_TRUE(Sounds("playSoundAt").empty());
}

TEST_F(SkeletonZombie, AZombieBetweenTwoWallsGetsXVelOne) {
    // The blocks cover x 80 to 95 and 112 to 127, leaving a gap of one cell that the zombie at 96
    // stands in with a wall on either side.
    Cells(80, 80, {"#.#"});
    CObjectInstance* zombie = Create(oZombie, 96, 80);
    Set(zombie, "status", 2);  // RECOVER, in the air
    Frames(1);
    EXPECT_EQ(GetReal(zombie, "xVel"), 1);
    EXPECT_EQ(GetReal(zombie, "sprite_index"), res::sprite::sZombieJumpL);
}

TEST_F(SkeletonZombie, ADeadZombieLeavesBloodBonesAndASkull) {
    RealLevel() = true;
    CObjectInstance* zombie = Create(oZombie, 200, 100);
    Set(zombie, "hp", 0);
    Frames(1);
    // Unlike the skeleton, the zombie leaves blood along with its three bones and skull.
    EXPECT_EQ(InstanceCount(oBlood), 1);
    EXPECT_EQ(InstanceCount(oBone), 3);
    EXPECT_EQ(InstanceCount(oSkull), 1);
    EXPECT_EQ(Kills(6), 1);
    EXPECT_EQ(Tally("zombies"), 1);
}

}  // namespace
}  // namespace game_test
