// Trees: pruning under jungle terrain, pieces falling in turn once their support is gone (only
// near a view when the freeze region is on), the leaves' looks and showers, the trunk's rubble,
// and the editor's look-alikes that never move.
#include "game/resource_index.h"
#include "tests/game/terrain/features_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

class Trees : public FeaturesRoom {
protected:
    // A tree at x 100 of five trunk pieces (y 200 at the bottom, on a block), made from the top
    // down, with a branch at the middle piece and leaves either side of the top one.
    void BuildTree() {
        Create(oBrick, 100, 216);
        for (int k = 4; k >= 0; --k)
            trunks_[k] = gm::Id(Create(oTree, 100, float(200 - 16 * k)));
        Create(oTreeBranch, 116, 168);
        Create(oLeaves, 84, 136);
        Create(oLeaves, 116, 136);
    }
    int32_t trunks_[5] = {};
};

TEST_F(Trees, ATrunkUnderJungleTerrainIsPrunedTwoStepsAfterCreation) {
    struct {
        float dx, dy;
        bool pruned;
    } const cases[] = {
        {0, -16, true}, {-16, -16, true}, {16, -16, true}, {-16, 0, false}, {0, -32, false}};
    StartRoom();
    Create(oBrick, 100, 116);
    for (const auto& c : cases) {
        CObjectInstance* lush = Create(oLush, 100 + c.dx, 100 + c.dy);
        const int32_t trunk = gm::Id(Create(oTree, 100, 100));
        Frames(1);
        EXPECT_TRUE(Exists(trunk)) << c.dx << ", " << c.dy;
        Frames(1);
        EXPECT_EQ(Exists(trunk), !c.pruned) << c.dx << ", " << c.dy;
        if (Exists(trunk)) Destroy(gm::Instance(trunk));
        Destroy(lush);
        Frames(1);
    }
}

TEST_F(Trees, AFelledTreeLosesEveryPieceAboveEachAtMostAStepAfterTheOneBelow) {
    StartRoom();
    BuildTree();
    Frames(3);  // past the pruning
    EXPECT_EQ(InstanceCount(oTree), 5);
    EXPECT_EQ(Sprite(All(oLeaves).at(1)), sLeavesRight);
    Destroy(gm::Instance(trunks_[0]));
    int goneAt[5] = {0, 0, 0, 0, 0};
    for (int frame = 1; frame <= 6; ++frame) {
        Frames(1);
        for (int k = 1; k < 5; ++k)
            if (!goneAt[k] && !Exists(trunks_[k])) goneAt[k] = frame;
    }
    for (int k = 1; k < 5; ++k) {
        ASSERT_GT(goneAt[k], 0) << k;
        EXPECT_LE(goneAt[k], goneAt[k - 1] + 1) << k;
    }
    EXPECT_EQ(InstanceCount(oTreeBranch), 0);
    EXPECT_EQ(InstanceCount(oLeaves), 0);
    // Five trunks' rubble, two leaves each from the leaves and one from the branch.
    EXPECT_EQ(InstanceCount(oRubble), 5);
    EXPECT_EQ(InstanceCount(oRubbleSmall), 10);
    EXPECT_EQ(InstanceCount(oLeaf), 5);
}

TEST_F(Trees, OutOfSightAFelledTreeStandsUntilAViewComesWithin16Pixels) {
    StartRoom();
    ViewAt(117, 0);  // the trunks' x of 100 lies 17 px left of the view
    BuildTree();
    Frames(3);
    Destroy(gm::Instance(trunks_[0]));
    Frames(5);
    EXPECT_EQ(InstanceCount(oTree), 4);
    EXPECT_EQ(InstanceCount(oTreeBranch), 1);
    EXPECT_EQ(InstanceCount(oLeaves), 2);
    ViewAt(115, 0);
    Frames(5);
    EXPECT_EQ(InstanceCount(oTree), 0);
    EXPECT_EQ(InstanceCount(oTreeBranch), 0);
    // The leaves on the left, at x 84, are still out of sight.
    EXPECT_EQ(InstanceCount(oLeaves), 1);
    ViewAt(0, 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oLeaves), 0);
}

TEST_F(Trees, AnySolidHoldsATrunkUp) {
    StartRoom();
    Create(oPushBlock, 100, 116);
    const int32_t onBlock = gm::Id(Create(oTree, 100, 100));
    const int32_t inAir = gm::Id(Create(oTree, 200, 100));
    Frames(5);
    EXPECT_TRUE(Exists(onBlock));
    EXPECT_FALSE(Exists(inAir));
    EXPECT_TRUE(gm::Get(gm::Instance(onBlock), "type").Is("Tree"));
}

TEST_F(Trees, LeavesLookTowardTheirSupportAndDeadOnesShedNothing) {
    struct {
        bool cemetery, trunkLeft, trunkRight;
        int look;    // after the first step
        int leaves;  // shed when destroyed
    } const cases[] = {
        {false, false, true, sLeaves, 2},    {false, true, false, sLeavesRight, 2},
        {true, false, true, sLeavesDead, 0}, {true, true, false, sLeavesDeadR, 0},
        {false, true, true, sLeavesTop, 2},  {true, true, true, sLeavesTop, 2},
    };
    StartRoom();
    for (const auto& c : cases) {
        SetGlobal("cemetary", c.cemetery);
        Create(oBrick, 84, 116);
        Create(oBrick, 116, 116);
        if (c.trunkLeft) Create(oTree, 84, 100);
        if (c.trunkRight) Create(oTree, 116, 100);
        CObjectInstance* leaves = Create(oLeaves, 100, 100);
        Frames(1);
        EXPECT_EQ(Sprite(leaves), c.look) << c.cemetery << c.trunkLeft << c.trunkRight;
        Destroy(leaves);
        EXPECT_EQ(InstanceCount(oLeaf), c.leaves) << c.cemetery << c.trunkLeft << c.trunkRight;
        SetGlobal("cleanSolids", 1);  // the trunks go without rubble
        for (int object : {oLeaf, oTree, oBrick})
            Each(object, [&](CObjectInstance* i) { Destroy(i); });
        SetGlobal("cleanSolids", 0);
        Frames(1);
    }
    EXPECT_EQ(InstanceCount(oRubblePiece), 0);
}

TEST_F(Trees, BranchesNeedATrunkBesideThemAndDeadOnesShedNothing) {
    StartRoom();
    Create(oBrick, 100, 116);
    Create(oTree, 100, 100);
    const int32_t held = gm::Id(Create(oTreeBranch, 116, 100));
    const int32_t loose = gm::Id(Create(oTreeBranch, 200, 100));
    Frames(1);
    EXPECT_TRUE(Exists(held));
    EXPECT_FALSE(Exists(loose));
    EXPECT_EQ(InstanceCount(oLeaf), 1);
    EXPECT_EQ(Sprite(gm::Instance(held)), sTreeBranchRight);

    SetGlobal("cemetary", 1);
    CObjectInstance* dead = Create(oTreeBranch, 300, 100);
    EXPECT_EQ(Sprite(dead), sTreeBranchDeadR);
    Frames(1);
    EXPECT_EQ(InstanceCount(oLeaf), 1);
}

TEST_F(Trees, ACleanlyRemovedTrunkLeavesNoRubble) {
    StartRoom();
    CObjectInstance* marked = Create(oTree, 100, 100);
    Set(marked, "cleanDeath", 1);
    Destroy(marked);
    SetGlobal("cleanSolids", 1);
    Destroy(Create(oTree, 100, 100));
    EXPECT_EQ(InstanceCount(oRubblePiece), 0);
    SetGlobal("cleanSolids", 0);
    Destroy(Create(oTree, 100, 100));
    EXPECT_EQ(InstanceCount(oRubble), 1);
    EXPECT_EQ(InstanceCount(oRubbleSmall), 2);
}

TEST_F(Trees, TheEditorsPiecesStayWhateverHappensAroundThem) {
    StartRoom();
    Create(oTree, 84, 100);
    const int32_t trunk = gm::Id(Create(oTreeTile, 200, 100));
    CObjectInstance* leaves = Create(oLeavesTile, 100, 100);
    const int32_t branch = gm::Id(Create(oTreeBranchTile, 300, 100));
    EXPECT_TRUE(gm::Get(leaves, "type").Is("Tree Leaves"));
    EXPECT_EQ(Sprite(leaves), sLeavesRight);
    const int32_t leavesId = gm::Id(leaves);
    Frames(5);  // the oTree falls; nothing holds the editor's pieces, and they stay
    for (int32_t id : {trunk, leavesId, branch})
        EXPECT_TRUE(Exists(id));
    EXPECT_TRUE(gm::Get(gm::Instance(trunk), "type").Is("Tree"));
    EXPECT_TRUE(gm::Get(gm::Instance(branch), "type").Is("Tree Branch"));
    EXPECT_EQ(InstanceCount(oTree), 0);
}

}  // namespace
}  // namespace game_test
