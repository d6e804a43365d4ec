// oTreasure's Create, Step (fall, bounce, slide, depth, lava) and the whip's hop.
#include <tuple>

#include "game/resource_index.h"
#include "tests/game/terrain/bases_room.h"

namespace game_test {
namespace {

using namespace res::object;

class TreasureBase : public BasesRoom {
protected:
    void SetUp() override {
        StartRoom();
        gm::SetGlobal("freezeRegion", 1);
        gm::SetGlobal("hasSpectacles", 0);
        gm::SetGlobal("hasUdjatEye", 0);
        Cells(0, 160, {"##########"});
    }
    // A gold chunk resting on the floor (its 4 x 4 box is centred on its origin).
    CObjectInstance* Chunk(float x, double xVel = 0, double yVel = 0) {
        CObjectInstance* chunk = Create(oGoldChunk, x, 158);
        Bounds(chunk);
        Set(chunk, "xVel", xVel);
        Set(chunk, "yVel", yVel);
        return chunk;
    }
};

TEST_F(TreasureBase, APieceLandsBouncesAndSlidesToRest) {
    CObjectInstance* chunk = Chunk(40);
    EXPECT_EQ(GetReal(chunk, "state"), 1);
    EXPECT_EQ(GetReal(chunk, "canCollect"), 1);  // gold's own Create: collectable at once
    struct Case {
        double yVel, after;
    };
    for (const Case& c : {Case{1.5, 0}, Case{4, -2}, Case{1, 0}, Case{12, -4}}) {
        CObjectInstance* piece = Chunk(80, 0, c.yVel);
        Frames(1);
        EXPECT_EQ(GetReal(piece, "yVel"), c.after) << c.yVel;
        gm::Call(piece, piece, "instance_destroy");
    }
    CObjectInstance* sliding = Chunk(120, 0.2);
    Frames(1);
    EXPECT_NEAR(GetReal(sliding, "xVel"), 0.06, 1e-9);
    Frames(1);
    EXPECT_EQ(GetReal(sliding, "xVel"), 0);

    // A piece a descendant has taken out of the active state stays where it is.
    Set(chunk, "state", 0);
    Set(chunk, "yVel", -3);
    Frames(1);
    EXPECT_EQ(GetReal(chunk, "y"), 158);
    EXPECT_EQ(GetReal(chunk, "yVel"), -3);
}

// After its move a piece tests the ceiling only while rising, and a wall on the side it moves
// to; its box is left where it then stands whether or not a test was made.
TEST_F(TreasureBase, ARisingPieceBouncesOffTheCeilingAndAMovingOneOffAWall) {
    Cells(0, 129, {"##########"});  // a ceiling: rows 129-144
    Cells(160, 144, {"#"});         // a wall right of the floor's end: columns 160-175
    CObjectInstance* rising = Chunk(40, 0, -3);
    Set(rising, "y", 150);
    CObjectInstance* falling = Chunk(80, 0, 2);
    Set(falling, "y", 150);
    CObjectInstance* sliding = Chunk(156, 2);
    Set(sliding, "y", 150);
    Frames(1);
    // Up three pixels to the ceiling, slowed by gravity and turned back by it.
    EXPECT_EQ(GetReal(rising, "y"), 147);
    EXPECT_NEAR(GetReal(rising, "yVel"), 2.4 * 0.8, 1e-9);
    EXPECT_EQ(GetReal(rising, "tb"), 145);
    // Falling, the ceiling is not asked; gravity alone.
    EXPECT_EQ(GetReal(falling, "y"), 152);
    EXPECT_NEAR(GetReal(falling, "yVel"), 2.6, 1e-9);
    EXPECT_EQ(GetReal(falling, "tb"), 150);
    // Into the wall: stopped at it, its speed turned back and halved.
    EXPECT_EQ(GetReal(sliding, "x"), 158);
    EXPECT_EQ(GetReal(sliding, "xVel"), -1);
    EXPECT_EQ(GetReal(sliding, "rb"), 160);
}

TEST_F(TreasureBase, SpectaclesOrTheEyeBringEveryPieceToTheFront) {
    CObjectInstance* chunk = Chunk(40);
    for (const auto& [spectacles, eye, depth] :
         {std::tuple<double, double, double>{1, 0, 0}, {0, 1, 0}, {0, 0, 101}}) {
        gm::SetGlobal("hasSpectacles", spectacles);
        gm::SetGlobal("hasUdjatEye", eye);
        Frames(1);
        EXPECT_EQ(GetReal(chunk, "depth"), depth);
    }
}

TEST_F(TreasureBase, APieceInLavaSinksUntilItIsCovered) {
    Create(oLava, 96, 100);
    CObjectInstance* chunk = Create(oGoldChunk, 104, 98);  // its square meets the lava
    Bounds(chunk);
    Frames(1);
    EXPECT_NEAR(GetReal(chunk, "y"), 98.05, 1e-4);
    EXPECT_EQ(GetReal(chunk, "yVel"), 0);
    Frames(1);
    EXPECT_NEAR(GetReal(chunk, "y"), 98.1, 1e-4);
    Set(chunk, "y", 104.9);
    Frames(1);
    EXPECT_EQ(InstanceCount(oGoldChunk), 1);  // 5 px above it is not yet in the lava
    Frames(1);
    EXPECT_EQ(InstanceCount(oGoldChunk), 0);
}

TEST_F(TreasureBase, AWhipMakesARestingPieceHopAwayFromTheSwinger) {
    Holder(60, 150);
    CObjectInstance* chunk = Chunk(40);
    // A whip follows its owner; a sprite of neither side keeps it over the chunk.
    CObjectInstance* whip = Create(oWhip, 40, 156);
    Set(whip, "owner", 1);
    Set(whip, "sprite_index", res::sprite::sWhipPreR);
    Frames(1);
    EXPECT_EQ(GetReal(chunk, "xVel"), -0.8);
    EXPECT_EQ(GetReal(chunk, "yVel"), -2);
    EXPECT_EQ(GetReal(chunk, "y"), 157);
    gm::Call(whip, whip, "instance_destroy");

    // Moving, or embedded in a block, it is not knocked.
    CObjectInstance* moving = Chunk(100, 0.5);
    CObjectInstance* embedded = Create(oGoldChunk, 140, 170);
    Bounds(embedded);
    Set(embedded, "xVel", 0);
    Set(embedded, "yVel", 0);
    for (float x : {100.0f, 140.0f}) {
        CObjectInstance* held = Create(oWhip, x, 160);
        Set(held, "owner", 1);
        Set(held, "sprite_index", res::sprite::sWhipPreR);
    }
    Frames(1);
    EXPECT_GE(GetReal(moving, "yVel"), 0);
    EXPECT_GE(GetReal(embedded, "yVel"), 0);
}

}  // namespace
}  // namespace game_test
