// The linear and potential-field planners against a stand-in agent.
#include "engine/motion/motion_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/path/motion_path.h"

namespace {

constexpr double kThirtyDegrees = 3.14159265358979323846 / 6.0;

class CTestAgent : public IMotionAgent {
public:
    float X() const override { return x; }
    float Y() const override { return y; }
    float Direction() const override { return direction; }
    void SetPosition(float nx, float ny) override {
        x = nx;
        y = ny;
    }
    void SetDirection(float degrees) override { direction = degrees; }
    bool IsFree(float px, float py) override { return !blocked || !blocked(px, py); }

    float x = 0.0f;
    float y = 0.0f;
    float direction = 0.0f;
    std::function<bool(float, float)> blocked;
};

class MotionPlanner : public ::testing::Test {
protected:
    void SetUp() override { MP_ResetPotentialSettings(); }
    void TearDown() override { MP_ResetPotentialSettings(); }
};

TEST_F(MotionPlanner, PointDirection) {
    EXPECT_FLOAT_EQ(MP_PointDirection(0, 0, 10, -10), 45.0f);
    EXPECT_FLOAT_EQ(MP_PointDirection(0, 0, 0, 10), 270.0f);
    EXPECT_FLOAT_EQ(MP_PointDirection(0, 0, 0, -10), 90.0f);
    EXPECT_FLOAT_EQ(MP_PointDirection(0, 0, -10, 0), 180.0f);
    EXPECT_FLOAT_EQ(MP_PointDirection(0, 0, 10, 0), 0.0f);
    EXPECT_FLOAT_EQ(MP_PointDirection(3, 3, 3, 3), 0.0f);
}

TEST_F(MotionPlanner, LinearStepMovesOrReportsReachWithoutMoving) {
    CTestAgent agent;
    EXPECT_FALSE(MP_LinearStep(agent, 0, 100, 10));
    EXPECT_FLOAT_EQ(agent.y, 10.0f);
    EXPECT_FLOAT_EQ(agent.direction, 270.0f);

    // Within reach but the goal is blocked: reached, and the agent stays.
    agent.blocked = [](float, float py) { return py > 50.0f; };
    agent.y = 95.0f;
    EXPECT_TRUE(MP_LinearStep(agent, 0, 100, 10));
    EXPECT_FLOAT_EQ(agent.y, 95.0f);

    agent.x = 4.0f;
    agent.y = 2.0f;
    EXPECT_TRUE(MP_LinearStep(agent, 4, 2, 0));

    // The sum of squares is rounded to float once: to (4097, 59) the distance is 4097.4248,
    // so a speed of 4097.42432 (squares rounded one by one gave that) falls short of the goal.
    CTestAgent far;
    EXPECT_FALSE(MP_LinearStep(far, 4097, 59, 4097.42432f));
    EXPECT_LT(far.x, 4097.0f);
}

TEST_F(MotionPlanner, LinearPathRecordsStepsAndRestoresTheAgent) {
    CTestAgent agent;
    agent.direction = 33.0f;
    CMotionPath path;
    ASSERT_TRUE(MP_LinearPath(agent, &path, 25, 0, 10));
    ASSERT_EQ(path.GetNumber(), 4);
    EXPECT_FLOAT_EQ(path.GetPoint(1).x, 10.0f);
    EXPECT_FLOAT_EQ(path.GetPoint(2).x, 20.0f);
    EXPECT_FLOAT_EQ(path.GetPoint(3).x, 25.0f);
    EXPECT_FALSE(path.GetClosed());
    EXPECT_EQ(agent.x, 0.0f);
    EXPECT_EQ(agent.direction, 33.0f);

    agent.blocked = [](float px, float) { return px > 15.0f && px < 30.0f; };
    EXPECT_FALSE(MP_LinearPath(agent, &path, 50, 0, 10));
    EXPECT_EQ(agent.x, 0.0f);
    EXPECT_FALSE(MP_LinearPath(agent, nullptr, 50, 0, 10));
    EXPECT_FALSE(MP_LinearPath(agent, &path, 50, 0, 0));
}

TEST_F(MotionPlanner, PotentialStepKeepsWithinTheRotationLimit) {
    // Facing 0 with the goal at 90: the first direction the limit lets through is 30.
    CTestAgent agent;
    EXPECT_FALSE(MP_PotentialStep(agent, 0, -100, 10));
    EXPECT_FLOAT_EQ(agent.direction, 30.0f);
    EXPECT_NEAR(agent.x, 10.0f * std::cos(kThirtyDegrees), 1e-4);
    EXPECT_NEAR(agent.y, -10.0f * std::sin(kThirtyDegrees), 1e-4);

    // Everything blocked: the agent only turns on the spot.
    CTestAgent stuck;
    stuck.blocked = [](float, float) { return true; };
    EXPECT_FALSE(MP_PotentialStep(stuck, 0, -100, 10));
    EXPECT_FLOAT_EQ(stuck.direction, 30.0f);
    EXPECT_EQ(stuck.x, 0.0f);
    MP_PotentialSettings(30, 10, 3, false);
    EXPECT_FALSE(MP_PotentialStep(stuck, 0, -100, 10));
    EXPECT_FLOAT_EQ(stuck.direction, 30.0f);
}

TEST_F(MotionPlanner, PotentialStepLooksAhead) {
    // The straight way is free for one step but blocked three steps ahead.
    CTestAgent agent;
    agent.blocked = [](float px, float py) { return px > 20.0f && py > -5.0f && py < 5.0f; };
    EXPECT_FALSE(MP_PotentialStep(agent, 100, 0, 10));
    // 0 fails three steps ahead; d - m comes before d + m, so -10 is taken as given.
    EXPECT_FLOAT_EQ(agent.direction, -10.0f);
    EXPECT_GT(agent.y, 0.0f);
}

TEST_F(MotionPlanner, PotentialStepTriesWholeMultiplesOfTheRotationStep) {
    // Each try's look-ahead is refused until the seventh pair: the direction taken is 6 times
    // the step, as one float product, not six float additions of it (6.5999999).
    MP_PotentialSettings(180, 1.1f, 1, true);
    CTestAgent agent;
    int looks = 0;
    agent.blocked = [&looks](float, float) { return ++looks <= 12; };
    EXPECT_FALSE(MP_PotentialStep(agent, 100, 0, 2));
    EXPECT_EQ(agent.direction, -(6.0f * 1.1f));
}

TEST_F(MotionPlanner, SettingsAreRaisedToOne) {
    MP_PotentialSettings(0.0f, -5.0f, 0.5f, false);
    EXPECT_EQ(MP_GetPotentialSettings().maxRotation, 1.0f);
    EXPECT_EQ(MP_GetPotentialSettings().rotationStep, 1.0f);
    EXPECT_EQ(MP_GetPotentialSettings().ahead, 1.0f);
    EXPECT_FALSE(MP_GetPotentialSettings().rotateOnSpot);
}

TEST_F(MotionPlanner, PotentialPathFindsTheGoalOrGivesUp) {
    CTestAgent agent;
    CMotionPath path;
    ASSERT_TRUE(MP_PotentialPath(agent, &path, 35, 0, 10, 2));
    EXPECT_EQ(path.GetNumber(), 5);  // start, 10, 20, 30, goal
    EXPECT_FLOAT_EQ(path.GetPoint(4).x, 35.0f);
    EXPECT_EQ(agent.x, 0.0f);

    EXPECT_FALSE(MP_PotentialPath(agent, &path, 35, 0, 10, 0.5f));
    EXPECT_FALSE(MP_PotentialPath(agent, nullptr, 35, 0, 10, 2));

    // Walled in: the agent turns but never moves, and the search stops.
    agent.blocked = [](float px, float py) { return px != 0.0f || py != 0.0f; };
    EXPECT_FALSE(MP_PotentialPath(agent, &path, 100, 0, 10, 4));
    EXPECT_EQ(agent.direction, 0.0f);
}

}  // namespace
