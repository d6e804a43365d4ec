// The arrow and the fish bone: pointing along the flight, at rest and in the hands, the whip's
// bat, the bomb arrow's fuse, the moon room's target, and the fish bone's angle by quadrant.
#include <cmath>

#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Arrows and fish bones are put into a small room with chosen speeds, given one event or one
// frame, and then judged by the direction, scale, angle, speeds or place they are left with. Arrow
// sets up the speeds and Orient runs the event that turns them into a heading, so the speeds must
// be set before Orient is called. The whip, alarm and target tests run their own events directly.
// MoonArrow adds a stubbed room check on top of the same helpers.
constexpr int kOther = 7, kUserZero = 10, kAlarm = 2, kCollision = 4;

class ConcreteArrow : public EffectsRoom {
protected:
    CObjectInstance* Arrow(double xVel, double yVel) {
        CObjectInstance* arrow = Create(oArrow, 200, 100);
        Set(arrow, "xVel", xVel);
        Set(arrow, "yVel", yVel);
        return arrow;
    }
    void Orient(CObjectInstance* arrow) { Perform(arrow, kOther, kUserZero); }
};

TEST_F(ConcreteArrow, ItPointsAlongItsFlightAndMirrorsRatherThanTurnOver) {
    struct Case {
        double xVel, yVel, direction, xscale, angle;
    };
    // Directions count counterclockwise with y growing downward, so (0, 5) is 270. A mirrored
    // arrow has xscale -1 and its angle is the direction plus 180, not wrapped at 360: 270 becomes
    // 450. An arrow with no speed points up, at 90, and is mirrored too.
    for (const Case& c : {Case{0, 0, 90, -1, 270},
                          {-8, 0, 180, -1, 360},
                          {8, 0, 0, 1, 0},
                          {0, 5, 270, -1, 450},
                          {4, -4, 45, 1, 45}}) {
        CObjectInstance* arrow = Arrow(c.xVel, c.yVel);
        Orient(arrow);
        EXPECT_NEAR(GetReal(arrow, "direction"), c.direction, 1e-4) << c.xVel << " " << c.yVel;
        EXPECT_EQ(GetReal(arrow, "image_xscale"), c.xscale) << c.xVel << " " << c.yVel;
        EXPECT_NEAR(GetReal(arrow, "image_angle"), c.angle, 1e-4) << c.xVel << " " << c.yVel;
        gm::Call(arrow, arrow, "instance_destroy");
    }
}

TEST_F(ConcreteArrow, AtRestItKeepsItsLastSideAndInTheHandsItFacesAsTheHolder) {
    CObjectInstance* arrow = Arrow(-3, 0);
    Orient(arrow);
    // Both speeds are small but not zero, and the arrow counts as at rest. The 180 expected below
    // therefore comes from the earlier flight at -3, not from an angle worked out from (-0.05,
    // 0.05), which would be 225.
    Set(arrow, "xVel", -0.05);
    Set(arrow, "yVel", 0.05);
    Orient(arrow);
    EXPECT_EQ(GetReal(arrow, "xSign"), -1);
    EXPECT_EQ(GetReal(arrow, "direction"), 180);
    CObjectInstance* holder = Holder(200, 100);
    Hold(holder, arrow);
    // The speed points left while the holder faces right, so direction 0 shows that the holder's
    // side wins over the speed. The second half swaps both, with facing 18 giving 180 against a
    // speed of 6.
    Set(arrow, "xVel", -6);
    Orient(arrow);
    EXPECT_EQ(GetReal(arrow, "direction"), 0);
    EXPECT_EQ(GetReal(arrow, "image_xscale"), 1);
    Set(holder, "facing", 18);
    Set(arrow, "xVel", 6);
    Orient(arrow);
    EXPECT_EQ(GetReal(arrow, "direction"), 180);
}

TEST_F(ConcreteArrow, AWhippedArrowIsBattedAwayFromTheSwingingPlayer) {
    CObjectInstance* player = Holder(190, 90);  // to its left and above
    CObjectInstance* whip = Create(oWhip, 196, 96);
    // The whip's owner is the player's index, not the instance id.
    Set(whip, "owner", GetReal(player, "index"));
    struct Case {
        double xVel, yVel, batX, batY;
    };
    // Two different flights must end in the same (3, 1): the bat replaces the old speeds instead
    // of adding to them. Both signs are positive because the arrow at (200, 100) lies right of and
    // below the player at (190, 90).
    for (const Case& c : {Case{5, 0, 3, 1}, {-3, 4, 3, 1}}) {
        CObjectInstance* arrow = Arrow(c.xVel, c.yVel);
        gm::Call(arrow, whip, "event_perform", {kCollision, oWhip});
        EXPECT_DOUBLE_EQ(GetReal(arrow, "xVel"), c.batX) << c.xVel << " " << c.yVel;
        EXPECT_DOUBLE_EQ(GetReal(arrow, "yVel"), c.batY) << c.xVel << " " << c.yVel;
        gm::Call(arrow, arrow, "instance_destroy");
    }
}

TEST_F(ConcreteArrow, ABombArrowGoingOffInTheHandsIsLetGoAndLeavesAnExplosionAndFlames) {
    CObjectInstance* holder = Holder(200, 100);
    CObjectInstance* arrow = Arrow(0, 0);
    Hold(holder, arrow);
    // The id is kept because the arrow should be gone by the time it is looked up.
    const int32_t id = IdOf(arrow);
    const int flames = InstanceCount(oFlame);
    Perform(arrow, kAlarm, 1);
    EXPECT_EQ(GetReal(holder, "holdItem"), 0);
    EXPECT_EQ(InstanceCount(oExplosion), 1);
    EXPECT_EQ(InstanceCount(oFlame), flames + 3);
    Frames(1);
    EXPECT_EQ(Live(id), nullptr);
}

TEST_F(ConcreteArrow, AFishBonePointsTheWayItFliesAndFallingStraightDownAtZero) {
    struct Case {
        double xVel, yVel, low, high;
    };
    // Upward flight has a negative yVel, so (3, -4) belongs between 0 and 90. The last case has
    // equal bounds, which pins straight down to exactly 0 where the plain angle would be 270.
    for (const Case& c : {Case{3, 2, 270, 360},
                          {-3, 2, 180, 270},
                          {3, -4, 0, 90},
                          {-3, -4, 90, 180},
                          {0, 2, 0, 0}}) {
        CObjectInstance* bone = Create(oFishBone, 200, 60);
        EXPECT_EQ(gm::Get(bone, "type").Str(), "Fish Bone");
        Set(bone, "xVel", c.xVel);
        Set(bone, "yVel", c.yVel);
        Frames(1);
        const double direction = GetReal(bone, "direction");
        EXPECT_GE(direction, c.low) << c.xVel << " " << c.yVel;
        EXPECT_LE(direction, c.high) << c.xVel << " " << c.yVel;
        EXPECT_EQ(GetReal(bone, "image_angle"), direction);
        // The angle of the speeds the bone flies with after its move.
        if (c.xVel != 0) {
            const double vx = GetReal(bone, "xVel"), vy = GetReal(bone, "yVel");
            // The y speed is negated because the screen's y grows downward. Speeds of (3, 2) would
            // give about -33.7, which the next line brings to 326.3 to match a direction kept in 0
            // to 360.
            double expected = std::atan2(-vy, vx) * 180 / M_PI;
            if (expected < 0) expected += 360;
            EXPECT_NEAR(direction, expected, 1e-3) << c.xVel << " " << c.yVel;
        }
        gm::Call(bone, bone, "instance_destroy");
    }
}

class MoonArrow : public ConcreteArrow {
protected:
    void SetUp() override {
        // Only a call whose first text is rMoon answers 1; a call without texts answers 0 instead
        // of reading past the end. The stub goes in before the base SetUp so that it already
        // answers during it.
        StubScript("isRoom", [](const SStubCall& call) {
            return !call.texts.empty() && call.texts[0] == "rMoon" ? 1.0 : 0.0;
        });
        ConcreteArrow::SetUp();
    }
};

TEST_F(MoonArrow, AnArrowFromTheTargetsRightSideStaysInItOneFromTheLeftFliesOn) {
    CObjectInstance* target = Create(oTarget, 100, 100);
    Set(target, "x", 100);
    Set(target, "y", 100);
    struct Case {
        float x;
        bool stuck;
    };
    for (const Case& c : {Case{110, true}, {99, false}}) {
        CObjectInstance* arrow = Create(oArrow, c.x, 104);
        Set(arrow, "xVel", -0.01);  // too slow to matter; keeps it where it is
        // Event 3, 0 is the normal Step. Running it alone tests the target without the rest of a
        // frame.
        Perform(arrow, 3, 0);
        // Stuck means both moved to 104, four right of the target's x, and stopped. Neither arrow
        // starts at 104 or with zero speed, so neither half can hold by accident.
        EXPECT_EQ(GetReal(arrow, "x") == 104 && GetReal(arrow, "xVel") == 0, c.stuck) << c.x;
        gm::Call(arrow, arrow, "instance_destroy");
    }
}

}  // namespace
}  // namespace game_test
