// The ball and chain: the 24-pixel slack, the pull and kick of a taut ball, its links on the
// line to the player, and the scenes' ball and links.
#include <cmath>

#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;

class BallChain : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(160, 200, 400); }

    // A ball of `object` at (x, y); owner 0 finds nobody, so it only falls and settles.
    CObjectInstance* Ball(float x, float y, int object = oBall) {
        CObjectInstance* ball = Create(object, x, y);
        Set(ball, "owner", 0);
        return ball;
    }
    CObjectInstance* Settled(float x) {
        CObjectInstance* ball = Ball(x, 190);
        for (int k = 0; k < 20; ++k)
            Press(0);
        EXPECT_EQ(GetReal(ball, "colBot"), 1);
        EXPECT_EQ(GetReal(ball, "xVel"), 0);
        return ball;
    }
    double Gap(CObjectInstance* ball) {
        return gm::Call(ball, ball, "distance_to_object", {gm::Id(p)}).Real();
    }
    // Moves a ball left of the player until the gap between their boxes is `gap` (a few
    // rounds when the boxes do not overlap in height and the gap is a diagonal).
    void AtGap(CObjectInstance* ball, double gap) {
        for (int round = 0; round < 60 && std::fabs(Gap(ball) - gap) > 1e-6; ++round)
            Set(ball, "x", GetReal(ball, "x") - (gap - Gap(ball)));
        ASSERT_NEAR(Gap(ball), gap, 0.15);  // positions are kept in single precision
    }
    CObjectInstance* Link(int object, CObjectInstance* ball, double linkVal, float x, float y) {
        CObjectInstance* link = Create(object, x, y);
        Set(link, "ball", gm::Id(ball));
        Set(link, "linkVal", linkVal);
        return link;
    }
};

TEST_F(BallChain, WithinTheSlackABallOnlyStopsOnTheGroundAndAt24ThePullStarts) {
    CObjectInstance* ball = Settled(130);
    Set(ball, "owner", 1);
    AtGap(ball, 23);
    Set(ball, "xVel", 0.5);  // the floor alone would leave 0.15
    Press(0);
    EXPECT_EQ(GetReal(ball, "xVel"), 0);
    AtGap(ball, 24.1);
    Press(0);
    EXPECT_EQ(GetReal(ball, "xVel"), 2);
}

TEST_F(BallChain, ATautBallIsKickedTurnedBackOrTakesTheWalkersSpeed) {
    struct Case {
        float y;          // the ball's start; the player stands at 200
        double xVel;      // the ball's
        double walking;   // the player's
        double expected;  // the ball's after one step
    };
    const Case cases[] = {
        {190, 0, 0, 2},      // at rest: kicked toward him
        {190, -3, 0, 1.5},   // moving away in the air: turned back at half speed
        {200, 0, 1.5, 1.5},  // level with a player walking away: his speed
        {186, 0, 1.5, 2},    // higher than him: only the kick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.xVel << " " << c.walking);
        CObjectInstance* ball = Ball(100, c.y);
        Set(ball, "owner", 1);
        AtGap(ball, 30);
        Set(ball, "xVel", c.xVel);
        Set(p, "xVel", c.walking);
        Press(0);
        EXPECT_EQ(GetReal(ball, "xVel"), c.expected);
        gm::Call(ball, ball, "instance_destroy");
    }
}

TEST_F(BallChain, WhileThePlayerIsFarAboveATautBallItsFallIsHeld) {
    CObjectInstance* ball = Ball(160, 150);
    Set(ball, "owner", 1);
    Set(p, "y", 100);
    for (int k = 0; k < 3; ++k) {
        Press(0);
        EXPECT_EQ(GetReal(ball, "yVel"), 0);
    }
}

TEST_F(BallChain, TheLinksSitAtQuartersOfTheWayToThePlayerAndGoWithTheBall) {
    Run("scrPlayerChains", p);
    ASSERT_EQ(InstanceCount(oBall), 1);
    ASSERT_EQ(InstanceCount(oChain), 4);
    CObjectInstance* ball = First(oBall);
    EXPECT_EQ(GetReal(ball, "owner"), 1);
    Set(ball, "x", 100);
    Press(0);
    const double bx = GetReal(ball, "x"), by = GetReal(ball, "y");
    const double px = GetReal(p, "x"), py = GetReal(p, "y");
    for (int k = 0; k < 4; ++k) {
        CObjectInstance* link = Nth(oChain, k);
        const double part = GetReal(link, "linkVal") / 4;
        EXPECT_EQ(GetReal(link, "x"), std::nearbyint(bx + (px - bx) * part)) << part;
        EXPECT_EQ(GetReal(link, "y"), std::nearbyint(by + (py - by) * part)) << part;
    }
    gm::Call(ball, ball, "instance_destroy");
    Press(0);
    EXPECT_EQ(InstanceCount(oChain), 0);
}

TEST_F(BallChain, WithNobodyFoundTheLinksFreezeAndTheScenesLinksHangTowardAFixedPoint) {
    CObjectInstance* ball = Ball(100, 201);
    CObjectInstance* link = Link(oChain, ball, 2, 50, 60);
    CObjectInstance* ball2 = Ball(240, 201, oBall2);
    CObjectInstance* links2[4];
    for (int k = 0; k < 4; ++k)
        links2[k] = Link(oChain2, ball2, k + 1, 10, 10);
    Press(0);
    EXPECT_EQ(GetReal(link, "x"), 50);
    EXPECT_EQ(GetReal(link, "y"), 60);
    const double bx = GetReal(ball2, "x"), by = GetReal(ball2, "y");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(GetReal(links2[k], "x"), std::nearbyint((280 - bx) * (k + 1) * 0.25 + bx)) << k;
        EXPECT_EQ(GetReal(links2[k], "y"), std::nearbyint((184 - by) * (k + 1) * 0.25 + by)) << k;
    }
    EXPECT_EQ(GetReal(links2[3], "x"), 280);
    EXPECT_EQ(GetReal(links2[3], "y"), 184);
}

TEST_F(BallChain, TheScenesBallTrailsAWalkingFigureByAtMost24) {
    for (const auto& [start, after] : {std::pair<float, double>{120, 136}, {150, 150}}) {
        CObjectInstance* ball = Ball(start, 201, oBall2);
        Set(ball, "owner", 1);
        Press(0);
        EXPECT_EQ(GetReal(ball, "x"), after) << start;
        gm::Call(ball, ball, "instance_destroy");
    }
}

}  // namespace
}  // namespace game_test
