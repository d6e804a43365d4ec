// Instance geometry: bounding boxes with their rounding, direction and speed coupling,
// friction, gravity, alarms and path following.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/object/instance_paths.h"
#include "engine/path/path_table.h"
#include "tests/object/object_fixture.h"

namespace {

class InstanceGeometry : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        SSpriteFacts square;  // a 16 x 16 mask, box (0, 0, 15, 15), origin (0, 0)
        square.bboxRight = square.bboxBottom = 15;
        square.width = square.height = 16;
        square.frameCount = 1;
        sprites.sprites[0] = square;
        SSpriteFacts centred = square;  // the same with its origin in the middle
        centred.xorigin = centred.yorigin = 8;
        centred.precise = true;
        sprites.sprites[1] = centred;
    }
};

struct SBoxCase {
    int sprite;
    float x, y, xscale, yscale, angle;
    int left, top, right, bottom;
};

TEST_F(InstanceGeometry, BoundingBoxesRoundTiesToEvenAndSwapNegativeScales) {
    const SBoxCase cases[] = {
        {-1, 10.7f, -3.2f, 1, 1, 0, 10, -3, 10, -3},  // no mask: the truncated position
        {0, 0.5f, 0, 1, 1, 0, 0, 0, 15, 15},          // 0.5 rounds to 0
        {0, 1.5f, 0, 1, 1, 0, 2, 0, 17, 15},          // 1.5 rounds to 2
        {0, 100, 0, -1, 1, 0, 84, 0, 99, 15},         // ends swap before the right is lowered
        {0, 0, 50, 1, -2, 0, 0, 18, 15, 49},          // the same vertically, twice as tall
        {1, 20, 20, 1, 1, 0, 12, 12, 27, 27},         // origin in the middle
        {1, 20, 20, 0.5f, 0.5f, 0, 16, 16, 23, 23},   // half size
        {0, 0, 0, 1, 1, 90, 0, -16, 15, -1},          // a quarter turn lifts it above
        {1, 0, 0, 1, 1, 180, -8, -8, 7, 7},           // half a turn about the origin
    };
    for (const SBoxCase& c : cases) {
        CObjectInstance instance(c.x, c.y, 100001, -1, false);
        instance.SetSpriteIndex(c.sprite);
        instance.SetImageXScale(c.xscale);
        instance.SetImageYScale(c.yscale);
        instance.SetImageAngle(c.angle);
        ASSERT_TRUE(instance.bboxDirty);
        instance.RefreshBoundingBox();
        EXPECT_FALSE(instance.bboxDirty);
        EXPECT_EQ(instance.bboxLeft, c.left) << c.x << "," << c.y << " angle " << c.angle;
        EXPECT_EQ(instance.bboxTop, c.top) << c.x << "," << c.y << " angle " << c.angle;
        EXPECT_EQ(instance.bboxRight, c.right) << c.x << "," << c.y << " angle " << c.angle;
        EXPECT_EQ(instance.bboxBottom, c.bottom) << c.x << "," << c.y << " angle " << c.angle;
        EXPECT_EQ(instance.preciseMask, c.sprite == 1);
    }
}

TEST_F(InstanceGeometry, TheMaskIndexWinsOverTheSpriteAndSettersOnlyDirtyOnChange) {
    CObjectInstance instance(0, 0, 100001, -1, false);
    instance.SetSpriteIndex(1);
    instance.SetMaskIndex(0);
    instance.RefreshBoundingBox();
    EXPECT_EQ(instance.bboxLeft, 0);
    instance.SetPosition(0, 0);  // unchanged
    instance.SetImageAngle(0);
    EXPECT_FALSE(instance.bboxDirty);
    instance.SetPosition(1, 0);
    EXPECT_TRUE(instance.bboxDirty);
}

struct SMotionCase {
    float hspeed, vspeed;
    float direction, speed;
};

TEST_F(InstanceGeometry, DirectionAndSpeedFollowHspeedAndVspeedAndBack) {
    const SMotionCase fromComponents[] = {
        {0, 0, 0, 0}, {-1, 0, 180, 1}, {0, 2, 270, 2}, {0, -3, 90, 3}, {2, 2, 315, 2.828427f},
    };
    for (const SMotionCase& c : fromComponents) {
        CObjectInstance instance(0, 0, 100001, -1, false);
        instance.SetHspeed(c.hspeed);
        instance.SetVspeed(c.vspeed);
        EXPECT_EQ(instance.speed, c.speed) << c.hspeed << "," << c.vspeed;
        EXPECT_EQ(instance.direction, c.direction) << c.hspeed << "," << c.vspeed;
    }
    CObjectInstance diagonal(0, 0, 100001, -1, false);
    diagonal.SetHspeed(3);
    diagonal.SetVspeed(-4);
    EXPECT_NEAR(diagonal.direction, 53.1301f, 1e-3);
    EXPECT_EQ(diagonal.speed, 5.0f);

    CObjectInstance up(0, 0, 100001, -1, false);
    up.SetSpeed(1);
    up.SetDirection(90);
    EXPECT_EQ(up.hspeed, 0.0f);  // snapped exactly
    EXPECT_EQ(up.vspeed, -1.0f);

    CObjectInstance slanted(0, 0, 100001, -1, false);
    slanted.SetDirection(45);
    slanted.SetSpeed(std::sqrt(2.0f));
    EXPECT_EQ(slanted.hspeed, 1.0f);  // 0.99999994 snaps to 1
    EXPECT_EQ(slanted.vspeed, -1.0f);
}

TEST_F(InstanceGeometry, AnyDirectionIsBroughtIntoRangeAtOnce) {
    const struct {
        double given;
        float stored;
    } cases[] = {
        {-30, 330},
        {720, 0},
        {360, 0},
        {-360, 0},
        {725.5, 5.5f},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        CObjectInstance instance(0, 0, 100001, -1, false);
        instance.SetDirection(c.given);
        EXPECT_EQ(instance.direction, c.stored) << c.given;
        // A whole negative turn steps up to 0 itself, not to the negative zero of fmod.
        EXPECT_FALSE(std::signbit(instance.direction)) << c.given;
    }
    // Huge values take no time and land in range.
    for (double huge : {1e300, -1e300, 3.4e38, -1e20}) {
        CObjectInstance instance(0, 0, 100001, -1, false);
        instance.SetDirection(huge);
        EXPECT_GE(instance.direction, 0.0f) << huge;
        EXPECT_LT(instance.direction, 360.0f) << huge;
    }
}

TEST_F(InstanceGeometry, FrictionStopsWithoutReversingAndGravityAddsMotion) {
    CObjectInstance sliding(0, 0, 100001, -1, false);
    sliding.SetSpeed(0.2f);
    sliding.friction = 0.3f;
    sliding.ApplyFrictionGravity();
    EXPECT_EQ(sliding.speed, 0.0f);
    EXPECT_EQ(sliding.hspeed, 0.0f);
    sliding.ApplyFrictionGravity();  // friction on speed 0 does nothing
    EXPECT_EQ(sliding.speed, 0.0f);

    CObjectInstance slowing(0, 0, 100001, -1, false);
    slowing.SetSpeed(1);
    slowing.friction = 0.25f;
    slowing.ApplyFrictionGravity();
    EXPECT_EQ(slowing.speed, 0.75f);
    EXPECT_EQ(slowing.hspeed, 0.75f);

    // The new speed is formed in doubles: a friction that leaves the float speed as it was still
    // sets it, and hspeed and vspeed are taken again from direction and speed.
    CObjectInstance grazed(0, 0, 100001, -1, false);
    grazed.SetHspeed(0.6f);
    grazed.SetVspeed(0.8f);
    ASSERT_EQ(grazed.speed, 1.0f);
    CObjectInstance recomputed(0, 0, 100001, -1, false);
    recomputed.direction = grazed.direction;
    recomputed.speed = grazed.speed;
    recomputed.ComputeHVSpeed();
    ASSERT_NE(recomputed.hspeed, 0.6f) << "the case needs a recomputation that moves hspeed";
    grazed.friction = 1e-9f;
    grazed.ApplyFrictionGravity();
    EXPECT_EQ(grazed.speed, 1.0f);
    EXPECT_EQ(grazed.hspeed, recomputed.hspeed);
    EXPECT_EQ(grazed.vspeed, recomputed.vspeed);

    CObjectInstance falling(0, 0, 100001, -1, false);
    falling.gravity = 0.5f;
    falling.ApplyFrictionGravity();
    falling.ApplyFrictionGravity();
    EXPECT_NEAR(falling.hspeed, 0.0f, 1e-7);  // added motion is not snapped
    EXPECT_EQ(falling.vspeed, 1.0f);
    EXPECT_EQ(falling.direction, 270.0f);
    EXPECT_EQ(falling.speed, 1.0f);
}

TEST_F(InstanceGeometry, AlarmsOutsideTheTwelveReadOffAndAreNotWritten) {
    CObjectInstance instance(0, 0, 100001, -1, false);
    EXPECT_EQ(instance.GetAlarm(0), -1);
    EXPECT_EQ(instance.GetAlarm(12), -1);
    instance.SetAlarm(-1, 5);
    instance.SetAlarm(11, 5);
    EXPECT_EQ(instance.GetAlarm(11), 5);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(instance.GetAlarm(i), -1);
}

// Path 0: a straight line from (0, 0) to (100, 0); path 1 has length 0.
class LinePaths : public IInstancePaths {
public:
    bool Length(int32_t path, float* length) override {
        if (path == 0) *length = 100;
        if (path == 1) *length = 0;
        return path == 0 || path == 1;
    }
    SPathSample Position(int32_t, float t) override { return SPathSample{100 * t, 0, 100}; }
};

TEST_F(InstanceGeometry, PathsStartFollowAndReverse) {
    LinePaths paths;
    IInstancePaths* previous = Instance_SetPaths(&paths);
    CObjectInstance instance(30, 40, 100001, -1, false);

    instance.StartPath(1, 4, 1, 0, false, 0);  // length 0
    EXPECT_EQ(instance.pathIndex, -1);
    instance.StartPath(0, 4, -1, 0, false, 0);  // negative scale
    EXPECT_EQ(instance.pathIndex, -1);
    instance.StartPath(5, 4, 1, 0, false, 0);  // no such path
    EXPECT_EQ(instance.pathIndex, -1);

    instance.SetSpeed(3);
    instance.StartPath(0, 10, 1, 0, false, 3);
    EXPECT_EQ(instance.x, 0.0f);  // moved to the path's start
    EXPECT_FALSE(instance.AdvancePath());
    EXPECT_FLOAT_EQ(instance.pathPosition, 0.1f);
    EXPECT_FLOAT_EQ(instance.x, 10.0f);
    EXPECT_EQ(instance.speed, 0.0f);  // path motion leaves no own motion
    EXPECT_EQ(instance.hspeed, 0.0f);
    EXPECT_EQ(instance.direction, 0.0f);

    instance.pathPosition = 0.95f;  // the step crosses the end: reverse
    EXPECT_TRUE(instance.AdvancePath());
    EXPECT_FLOAT_EQ(instance.pathPosition, 0.95f);  // 2 - 1.05
    EXPECT_EQ(instance.pathSpeed, -10.0f);
    EXPECT_FLOAT_EQ(instance.x, 95.0f);

    instance.SetPathPosition(1.5f);
    EXPECT_EQ(instance.pathPosition, 1.0f);
    instance.SetPathPositionPrevious(-2);
    EXPECT_EQ(instance.pathPositionPrevious, 0.0f);

    instance.pathEndAction = 0;  // stop at the end
    instance.pathPosition = 0.05f;
    EXPECT_TRUE(instance.AdvancePath());
    EXPECT_EQ(instance.pathIndex, -1);
    Instance_SetPaths(previous);
}

// A path held still (speed 0) sits at its start, which counts as its end: the stop action
// leaves it there, an action the engine does not know stops it at the far end all the same,
// and neither reports an end reached.
TEST_F(InstanceGeometry, AStillPathStaysUnderStopAndEndsUnderAnUnknownAction) {
    LinePaths paths;
    IInstancePaths* previous = Instance_SetPaths(&paths);
    struct SCase {
        int32_t endAction;
        float speed;
        bool reached;
        int32_t pathIndex;
        float position, x;
    };
    const SCase cases[] = {
        {0, 0, false, 0, 0, 0},     // stop, held still: nothing changes
        {7, 0, false, -1, 1, 100},  // unknown, held still: stopped at the end
        {7, 10, true, -1, 1, 100},  // unknown, moving past the end: as stop
    };
    for (const SCase& c : cases) {
        CObjectInstance instance(30, 40, 100001, -1, false);
        instance.StartPath(0, c.speed, 1, 0, false, c.endAction);
        if (c.speed != 0) instance.pathPosition = 0.95f;  // the step crosses the far end
        EXPECT_EQ(instance.AdvancePath(), c.reached) << c.endAction << " at " << c.speed;
        EXPECT_EQ(instance.pathIndex, c.pathIndex) << c.endAction << " at " << c.speed;
        EXPECT_FLOAT_EQ(instance.pathPosition, c.position) << c.endAction << " at " << c.speed;
        EXPECT_FLOAT_EQ(instance.x, c.x) << c.endAction << " at " << c.speed;
    }
    Instance_SetPaths(previous);
}

// The path step is compared with hspeed as the real it is: 10.1f - 0.1f is 10 as a float but
// not as a real, so the step is taken and direction and speed follow it. A unit test of the
// step alone: hspeed, speed and direction are written by hand to a state only a script makes.
TEST_F(InstanceGeometry, APathStepIsComparedWithTheMotionAsAReal) {
    LinePaths paths;
    IInstancePaths* previous = Instance_SetPaths(&paths);
    CObjectInstance instance(0.1f, 40, 100001, -1, false);
    instance.StartPath(0, 10, 1, 0, true, 0);
    instance.hspeed = 10.0f;
    instance.speed = 0.0f;
    instance.direction = 45.0f;
    instance.AdvancePath();
    EXPECT_EQ(instance.x, 10.1f);
    EXPECT_EQ(instance.direction, 0.0f) << "the step's motion was taken";
    EXPECT_EQ(instance.hspeed, 0.0f);
    Instance_SetPaths(previous);
}

TEST_F(InstanceGeometry, InstancesFollowPathsOfThePathTable) {
    IInstancePaths* previous = Instance_Paths();
    Instance_InstallPathTable();
    const int path = Path_Add();
    CMotionPath* line = Path_Data(path);
    line->SetClosed(false);
    line->AddPoint(0, 0, 100);
    line->AddPoint(0, 50, 50);  // half speed at the far end
    CObjectInstance instance(30, 40, 100001, -1, false);
    instance.StartPath(path, 5, 1, 0, false, 0);
    EXPECT_EQ(instance.x, 0.0f);
    EXPECT_EQ(instance.y, 0.0f);
    instance.AdvancePath();
    EXPECT_FLOAT_EQ(instance.y, 5.0f);
    EXPECT_EQ(instance.direction, 270.0f);  // pointing down the path
    Path_FreeAll();
    Instance_SetPaths(previous);
}

}  // namespace
