// oSnake: the floor fix at creation, the turns at walls and ledge edges, and the kill's tallies.
#include "game/resource_index.h"
#include "tests/game/creatures/creatures_room.h"

namespace game_test {
namespace {

using namespace res::object;

class Snake : public CreaturesRoom {
protected:
    CObjectInstance* Walking(float x, float y, double facing) {
        CObjectInstance* snake = CreateIn(oSnake, x, y, 1);  // WALK
        Set(snake, "facing", facing);
        // Starting without speed means that a speed seen after a step was set by the walk itself.
        Set(snake, "xVel", 0);
        return snake;
    }
};

TEST_F(Snake, ASnakeSunkIntoTheFloorRisesOutOfItOnlyWhenTheLineFourPixelsUpIsFree) {
    Cells(64, 112, {"####"});
    struct Case {
        float y;
        // The height expected straight after creation; no step is run, so the correction belongs
        // to the creation itself.
        double after;
    };
    // Its bottom line (y + 15) meets the floor from 97 on; 4 pixels up it meets it from 101.
    for (const Case& c : {Case{96, 96}, Case{97, 96}, Case{100, 96}, Case{101, 101}}) {
        // At y 100 the bottom line is 115, inside the floor, and 4 pixels up it is 111, which is
        // free, so the snake is set on the floor at 96. At 101 the raised line is 112, still in
        // the floor, and it stays put.
        CObjectInstance* snake = Create(oSnake, 80, c.y);
        EXPECT_EQ(GetReal(snake, "y"), c.after) << c.y;
        Remove({snake});
    }
}

TEST_F(Snake, AWallAheadWithFloorBehindTurnsIt) {
    // The wall covers x 64 to 79 above a floor from 64 to 127, so the snake at 80 faces it
    // directly and has open floor behind.
    Cells(64, 96, {"#...", "####"});
    CObjectInstance* snake = Walking(80, 96, 0);
    Frames(1);
    // A walking snake may pause at random. Stopping here tells that case apart from a failed turn.
    ASSERT_EQ(GetReal(snake, "status"), 1) << "paused by chance";
    EXPECT_EQ(GetReal(snake, "facing"), 1);
    EXPECT_EQ(GetReal(snake, "xVel"), 1);
    EXPECT_EQ(GetReal(snake, "sprite_index"), res::sprite::sSnakeWalkL);
    EXPECT_FLOAT_EQ(GetReal(snake, "image_speed"), 0.4);
}

TEST_F(Snake, OnAOneBlockLedgeItStopsAndKeepsItsFacing) {
    // The block is exactly as wide as the snake's cell, so there is no floor to either side and
    // turning would not help.
    Cells(96, 112, {"#"});
    for (double facing : {0.0, 1.0}) {
        CObjectInstance* snake = Walking(96, 96, facing);
        Frames(1);
        EXPECT_EQ(GetReal(snake, "xVel"), 0) << facing;
        EXPECT_EQ(GetReal(snake, "facing"), facing);
        // Half the image speed of the walking snake in the test above.
        EXPECT_FLOAT_EQ(GetReal(snake, "image_speed"), 0.2);
        Remove({snake});
    }
}

TEST_F(Snake, AKillCountsInEnemyKillsOnlyInARealLevel) {
    struct Case {
        bool real, counts;
        // What one kill adds: entry to Kills(1), tally to both the snakes and the kills tallies.
        double entry, tally;
    };
    // Counts carry over from case to case, so the sums are compared: entry goes 0, 1, 1 and tally
    // 1, 2, 2.
    double entry = 0, tally = 0;
    for (const Case& c :
         {Case{false, true, 0, 1}, Case{true, true, 1, 1}, Case{true, false, 0, 0}}) {
        RealLevel() = c.real;
        CObjectInstance* snake = Create(oSnake, 200, 100);
        Set(snake, "hp", 0);
        Set(snake, "countsAsKill", c.counts);
        Frames(1);
        entry += c.entry;
        tally += c.tally;
        EXPECT_EQ(InstanceCount(oSnake), 0);
        EXPECT_EQ(Kills(1), entry) << c.real << c.counts;
        EXPECT_EQ(Tally("snakes"), tally);
        EXPECT_EQ(Tally("kills"), tally);
    }
    // Three for each of the three deaths, including the one that does not count as a kill.
    EXPECT_EQ(InstanceCount(oBlood), 9);
}

TEST_F(Snake, OutOfSightItNeitherMovesNorDies) {
    gm::SetGlobal("freezeRegion", 1);
    CObjectInstance* snake = Create(oSnake, 500, 400);
    // With no hit points a snake in view is gone after one step; this one is left alone for three,
    // and no kill is tallied.
    Set(snake, "hp", 0);
    Frames(3);
    EXPECT_EQ(GetReal(snake, "x"), 500);
    EXPECT_EQ(GetReal(snake, "y"), 400);
    EXPECT_EQ(Tally("snakes"), 0);
}

}  // namespace
}  // namespace game_test
