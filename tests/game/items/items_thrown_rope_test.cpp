// oRopeThrow, oRope and oRopeTop: the 16 segments and the floor stop of the unrolling rope, the
// low ceiling that keeps a thrown rope from anchoring, and a segment burning away under a
// climber.
#include <algorithm>

#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;

class ThrownRope : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(160, 200, 400); }

    // A rope that has just stopped rising at (x, y), anchoring in its next step.
    CObjectInstance* StoppedRope(float x, float y) {
        CObjectInstance* rope = Create(oRopeThrow, x, y);
        Set(rope, "armed", 1);
        Set(rope, "px", x);
        Set(rope, "yVel", 0);
        return rope;
    }
    // The y of the lowest segment.
    double LowestSegment() {
        double lowest = -1e9;
        for (int k = 0; k < InstanceCount(oRope); ++k)
            lowest = std::max(lowest, GetReal(Nth(oRope, k), "y"));
        return lowest;
    }
};

TEST_F(ThrownRope, WithNoFloorInReachSixteenSegmentsAreMadeAndTheSeventeenthStepOnlyEndsIt) {
    CObjectInstance* rope = StoppedRope(232, 20);
    const int32_t id = gm::Id(rope);
    for (int k = 1; k <= 16; ++k) {
        Press(0);
        ASSERT_TRUE(Exists(id)) << "step " << k;
        EXPECT_EQ(InstanceCount(oRope), k);
        EXPECT_EQ(GetReal(rope, "fallCount"), k);
    }
    EXPECT_EQ(InstanceCount(oRopeTop), 1);
    // Snapped to 224 (232 is half way: to even), then away from the thrower standing on the
    // line; each segment 8 px below the last.
    CObjectInstance* top = First(oRopeTop);
    EXPECT_EQ(GetReal(top, "x"), 232);
    for (int k = 0; k < 16; ++k) {
        CObjectInstance* segment = Nth(oRope, k);
        EXPECT_EQ(GetReal(segment, "x"), GetReal(top, "x") - 8);
        EXPECT_EQ(GetReal(segment, "y"), GetReal(top, "y") + 8 * (k + 1));
    }
    Press(0);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(InstanceCount(oRope), 16);
}

TEST_F(ThrownRope, ReachingTheFloorItStopsTheFirstStepItStandsOnItWithNoSegmentThatStep) {
    // Anchored at 168, the floor's top at 208: segments at 176, 184, 192, 200; at 208 the
    // rope's box would be in the floor.
    CObjectInstance* rope = StoppedRope(232, 168);
    const int32_t id = gm::Id(rope);
    int steps = 0;
    while (Exists(id) && steps < 20) {
        const int before = InstanceCount(oRope);
        const double y = GetReal(rope, "y");
        Press(0);
        ++steps;
        if (!Exists(id)) {
            EXPECT_EQ(InstanceCount(oRope), before) << "a segment in the stopping step";
            EXPECT_EQ(LowestSegment(), y);
        }
    }
    EXPECT_FALSE(Exists(id));
    EXPECT_LT(steps, 17);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(InstanceCount(oRope), 4);
    EXPECT_EQ(InstanceCount(oRopeTop), 1);
    EXPECT_EQ(LowestSegment(), 200);
}

TEST_F(ThrownRope, ARopeThrownFromTheGroundUnderALowCeilingNeverAnchors) {
    // Bricks whose bottom is 24 px above the thrower's feet (and so above throwY).
    for (float bx = 144; bx <= 176; bx += 16)
        Create(oBrick, bx, 160);
    CObjectInstance* rope = InHands(oRopeThrow, "Rope");
    gm::Set(p, "pickupItemType", "");
    Use();
    ASSERT_EQ(GetReal(rope, "armed"), 1);
    EXPECT_EQ(GetReal(rope, "throwY"), 200);
    EXPECT_LT(GetReal(rope, "yVel"), 0);
    for (int k = 0; k < 40; ++k)
        Press(0);
    EXPECT_EQ(InstanceCount(oRopeTop), 0);
    EXPECT_EQ(InstanceCount(oRope), 0);
    ASSERT_EQ(InstanceCount(oRopeThrow), 1);
    EXPECT_EQ(GetReal(rope, "armed"), 0);
    EXPECT_EQ(GetReal(rope, "falling"), 0);
}

TEST_F(ThrownRope, ARopeWithNoThrowHeightAnchorsWhenTheCeilingTurnsItBack) {
    for (float bx = 144; bx <= 192; bx += 16)
        Create(oBrick, bx, 96);
    CObjectInstance* rope = Create(oRopeThrow, 168, 150);
    Set(rope, "armed", 1);
    Set(rope, "px", 150);
    Set(rope, "yVel", -6);
    for (int k = 0; k < 20 && InstanceCount(oRopeTop) == 0; ++k)
        Press(0);
    ASSERT_EQ(InstanceCount(oRopeTop), 1);
    // The thrower on the left: the rope hangs left of the grid line at 160.
    EXPECT_EQ(GetReal(First(oRopeTop), "x"), 152);
    EXPECT_GE(InstanceCount(oRope), 1);
}

TEST_F(ThrownRope, ASegmentBurntThroughGoesNextStepAndDropsOnlyAClimbingPlayer) {
    for (double state : {14.0, 0.0}) {
        SCOPED_TRACE(state);
        Stop();
        StartItems(160, 200, 400);
        // The segment's probe (x + 12, y + 4) is the player's origin.
        CObjectInstance* segment = Create(oRope, 160 - 12, 200 - 4);
        const int32_t id = gm::Id(segment);
        Set(segment, "burnTimer", 2);
        gm::Call(segment, segment, "event_perform", {3, 0});
        EXPECT_EQ(GetReal(segment, "burnTimer"), 1);
        ASSERT_TRUE(Exists(id));
        Set(p, "state", state);
        gm::Call(segment, segment, "event_perform", {3, 0});
        EXPECT_FALSE(Exists(id));
        EXPECT_EQ(GetReal(p, "state"), state == 14 ? 16 : state);
    }
}

}  // namespace
}  // namespace game_test
