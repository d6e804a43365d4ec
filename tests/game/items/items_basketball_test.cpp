// oBasketball: baskets worth 3 off a wall, 2 after the floor and 1 for a dunk, one score per
// pass through the rim, the rim edge's glances and their counter, and the dribble.
#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

constexpr float kRimX = 240, kRimY = 120;
constexpr float kEdgeX = 200, kEdgeY = 120;  // the rim edge; its centre is at x + 8
constexpr double kCentre = kEdgeX + 8;

class Basketball : public ItemUseRoom {
protected:
    void SetUp() override {
        // The room's score without its clock and countdown.
        editGame = [](SPackGame& game) { game.objects[size_t(oMoonRoom)].events.clear(); };
        StartItems(160, 200, 400);
        moon = Create(oMoonRoom, 0, 0);
        Set(moon, "baskets", 0);
    }
    CObjectInstance* Ball(double x, double y, double xVel = 0, double yVel = 0) {
        CObjectInstance* ball = Create(oBasketball, float(x), float(y));
        Place(ball, x, y, xVel, yVel);
        return ball;
    }
    void Place(CObjectInstance* ball, double x, double y, double xVel, double yVel) {
        Set(ball, "x", x);
        Set(ball, "y", y);
        Set(ball, "xVel", xVel);
        Set(ball, "yVel", yVel);
    }
    // Falling into the rim's top from just above it.
    void IntoTheRim(CObjectInstance* ball) { Place(ball, kRimX + 8, kRimY + 1, 0, 1); }
    double Baskets() { return GetReal(moon, "baskets"); }

    CObjectInstance* moon = nullptr;
};

TEST_F(Basketball, OffAWallItScoresThreeAndAfterTheFloorTwo) {
    Create(oRim, kRimX, kRimY);
    Create(oBrick, 336, 176);  // a wall standing in the air
    for (const bool floorBetween : {false, true}) {
        SCOPED_TRACE(floorBetween);
        CObjectInstance* ball = Ball(325, 184, 8, 0);
        Press(0);
        ASSERT_EQ(GetReal(ball, "wallBounce"), 1);
        if (floorBetween) {
            Place(ball, 280, 196, 0, 1);
            for (int k = 0; k < 10 && GetReal(ball, "colBot") != 1; ++k)
                Press(0);
            ASSERT_EQ(GetReal(ball, "colBot"), 1);
            EXPECT_EQ(GetReal(ball, "wallBounce"), 0);
        }
        const double before = Baskets();
        IntoTheRim(ball);
        Press(0);
        EXPECT_EQ(Baskets() - before, floorBetween ? 2 : 3);
        EXPECT_EQ(GetReal(ball, "goingIn"), 1);
        EXPECT_EQ(GetReal(ball, "xVel"), 0);
        EXPECT_EQ(GetReal(ball, "yVel"), 0);
        EXPECT_EQ(GetReal(moon, "alarm", 0), 20);
        gm::Call(ball, ball, "instance_destroy");
    }
}

TEST_F(Basketball, StayingInTheRimScoresOnceAndComingBackScoresAgain) {
    Create(oRim, kRimX, kRimY);
    CObjectInstance* net = Create(oBasket, kRimX, kRimY + 16);
    CObjectInstance* ball = Ball(kRimX + 8, kRimY + 1, 0, 1);
    Press(0);
    EXPECT_EQ(Baskets(), 2);
    EXPECT_EQ(GetReal(net, "sprite_index"), sBasketSwoosh);
    int inside = 0;
    while (GetReal(ball, "goingIn") == 1 && inside < 30) {
        Press(0);
        ++inside;
    }
    EXPECT_GE(inside, 4);  // it fell through the rim for several steps
    EXPECT_EQ(Baskets(), 2);
    IntoTheRim(ball);
    Press(0);
    EXPECT_EQ(Baskets(), 4);
}

TEST_F(Basketball, ABallRisingInTheRimScoresNothingButADunkScoresOne) {
    Create(oRim, kRimX, kRimY);
    CObjectInstance* rising = Ball(kRimX + 8, kRimY + 1, 0, -1);
    Press(0);
    EXPECT_EQ(Baskets(), 0);
    gm::Call(rising, rising, "instance_destroy");

    CObjectInstance* ball = InHands(oBasketball, "Basketball");
    Press(0);
    EXPECT_EQ(GetReal(ball, "held"), 1);
    // Over the ground the carried ball is dribbled; lifted, it is not.
    const bool low = CallReal("collision_point", {GetReal(ball, "x"), GetReal(ball, "y") + 6,
                                                  double(oSolid), 0, 0}) > 0.5;
    EXPECT_EQ(GetReal(ball, "sprite_index"), low ? sDribble : sBasketball);
    Set(p, "y", 150);
    Press(0);
    EXPECT_EQ(GetReal(ball, "sprite_index"), sBasketball);

    Create(oRim, float(GetReal(ball, "x") - 8), float(GetReal(ball, "y") - 8));
    Set(p, "state", 16);  // falling through the hoop with it
    Press(0);
    EXPECT_EQ(Baskets(), 1);
    EXPECT_EQ(GetReal(ball, "held"), 0);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(GetReal(ball, "goingIn"), 1);
}

TEST_F(Basketball, TheRimEdgeKicksOffItsSidesAndNudgesNearItsCentre) {
    Create(oRimDeflect, kEdgeX, kEdgeY);
    const double reflected = 0.6 * -0.8;  // the step's fall from rest, turned back
    struct Case {
        double offset, xVel;  // from the edge's centre; the ball's own speed
        double expectX, expectY;
    };
    const Case cases[] = {{-9, 0, -2, -0.5},
                          {-2, 0, 1, -0.5},
                          {0, 0, -0.2, -0.5},
                          {5, 0.5, 0.5, reflected},
                          {8, 0, 2, -0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        CObjectInstance* ball = Ball(kCentre + c.offset, kEdgeY - 4, c.xVel, 0);
        Press(0);
        EXPECT_EQ(GetReal(ball, "xVel"), c.expectX);
        EXPECT_EQ(GetReal(ball, "yVel"), c.expectY);
        EXPECT_EQ(GetReal(ball, "bounces"), 9);
        gm::Call(ball, ball, "instance_destroy");
    }
}

TEST_F(Basketball, MeetingTheEdgeEveryStepItGlancesFiveTimesThenRestsSixSteps) {
    Create(oRimDeflect, kEdgeX, kEdgeY);
    CObjectInstance* ball = Ball(kCentre - 9, kEdgeY - 4);
    const double counter[] = {9, 18, 27, 36, 45, 44, 43, 42, 41, 40, 39, 48};
    for (int step = 1; step <= 12; ++step) {
        Place(ball, kCentre - 9, kEdgeY - 4, 0, 0);
        Press(0);
        const bool glanced = step <= 5 || step == 12;
        EXPECT_EQ(GetReal(ball, "xVel"), glanced ? -2 : 0) << step;
        EXPECT_EQ(GetReal(ball, "bounces"), counter[step - 1]) << step;
    }
}

}  // namespace
}  // namespace game_test
