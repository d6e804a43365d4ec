// oYellowBall: where it lands and what hatches there, the boss it passes through, leaving the
// room, and the cap on its trail.
#include "game/resource_index.h"
#include "tests/game/creatures/creatures_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Throws a yellow ball with a chosen speed and checks whether it is gone and whether a creature
// has taken its place. Ball creates and launches it, and Hatched adds up the five kinds that can
// come out, so a test need not know which one was drawn. Tests that repeat a throw remove what it
// left before the next, because the counts cover the whole room.
class YellowBall : public CreaturesRoom {
protected:
    CObjectInstance* Ball(float x, float y, double xVel, double yVel) {
        CObjectInstance* ball = Create(oYellowBall, x, y);
        Set(ball, "xVel", xVel);
        Set(ball, "yVel", yVel);
        return ball;
    }
    int Hatched() {
        int n = 0;
        for (int kind : {oBat, oSpider, oSnake, oFrog, oFireFrog})
            n += InstanceCount(kind);
        return n;
    }
};

TEST_F(YellowBall, ItLandsWithItsCreatureUpAndLeftOfWhereItWasBeforeTheMove) {
    Cells(64, 96, {"######"});
    // Several seeds vary the draw, and the place must be the same whichever creature comes.
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        Call("random_set_seed", {double(seed)});
        Ball(100, 88, 2, 1);
        Frames(1);
        EXPECT_EQ(InstanceCount(oYellowBall), 0);
        ASSERT_EQ(Hatched(), 1) << seed;
        for (int kind : {oBat, oSpider, oSnake, oFrog, oFireFrog})
            if (CObjectInstance* c = First(kind)) {
                // 100 - 8 = 92 and 88 - 8 = 80. Measured after the move to (102, 89) it would be
                // 94 and 81.
                EXPECT_EQ(GetReal(c, "x"), 92) << kind;
                EXPECT_EQ(GetReal(c, "y"), 80) << kind;
                Remove({c});
            }
    }
}

TEST_F(YellowBall, ABallOverlappingTheHeadAndABlockFliesOn) {
    Cells(64, 96, {"######"});
    CObjectInstance* head = Create(oRorir, 40, 40);  // its box reaches x 102, y 103
    Set(head, "myGrav", 0);
    // The same throw that lands in the test above, so the head's overlap is what keeps the ball
    // flying.
    Ball(100, 88, 2, 1);
    Frames(1);
    EXPECT_EQ(InstanceCount(oYellowBall), 1);
    EXPECT_EQ(Hatched(), 0);
}

TEST_F(YellowBall, ABallLeavingTheRoomHatchesNothing) {
    Ball(630, 100, 6, 0);
    Frames(6);
    EXPECT_EQ(InstanceCount(oYellowBall), 0);
    EXPECT_EQ(Hatched(), 0);
}

TEST_F(YellowBall, WithTwelvePuffsAboutItMakesNoneButComesBackInFourSteps) {
    // Eleven puffs leave room for one more, twelve for none. The alarm is set to 4 in both cases.
    for (const auto& [existing, after] : {std::pair<int, int>{11, 12}, {12, 12}}) {
        for (int k = 0; k < existing; ++k)
            Create(oYellowTrail, 10, 10);
        CObjectInstance* ball = Ball(200, 100, 0, 0);
        Perform(ball, 2, 1);  // Alarm 1
        EXPECT_EQ(InstanceCount(oYellowTrail), after) << existing;
        EXPECT_EQ(GetReal(ball, "alarm", 1), 4);
        Remove({ball});
        RemoveAll(oYellowTrail);
    }
}

}  // namespace
}  // namespace game_test
