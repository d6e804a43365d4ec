// The push block: sinking in lava with its stack, standing on a floor in lava, breaking when
// it leaves the room, and its gold in the city of gold.
#include "game/resource_index.h"
#include "tests/game/terrain/terrain_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Places push blocks in lava, outside the room and in the city of gold, then checks how they move
// or what they break into. SetUp starts the room, so a test can create instances at once. The
// sinking tests let frames pass, while the gold and clean-flag tests call Destroy directly and
// look at the pieces straight away.
class PushBlock : public TerrainRoom {
protected:
    void SetUp() override { StartRoom(); }
};

TEST_F(PushBlock, InLavaWithNothingUnderItSinksWithItsStack) {
    Create(oLava, 64, 90);  // covers (72, 94) and (72, 97)
    CObjectInstance* block = Create(oPushBlock, 64, 80);
    CObjectInstance* top = Create(oPushBlock, 64, 64);
    EXPECT_EQ(GetReal(block, "myGrav"), 0.6);
    // The pair sinks about 0.05 px a frame, so 20 frames make 1 px and 40 make 2. These are sums
    // of fractions, hence the tolerance. The zero gravity and speed show that this is not a fall.
    Frames(20);
    EXPECT_NEAR(GetReal(block, "y"), 81, 1e-3);
    EXPECT_NEAR(GetReal(top, "y"), 65, 1e-3);
    EXPECT_EQ(GetReal(block, "myGrav"), 0);
    EXPECT_EQ(GetReal(block, "yVel"), 0);
    Frames(20);
    EXPECT_NEAR(GetReal(block, "y"), 82, 1e-3);
    EXPECT_NEAR(GetReal(top, "y"), 66, 1e-3);
}

TEST_F(PushBlock, OnAFloorInLavaItStays) {
    Create(oLava, 64, 90);
    Create(oBrick, 64, 97);  // solid at (72, 97)
    CObjectInstance* block = Create(oPushBlock, 64, 80);
    // Sinking would have moved the block about half a pixel by now, which the exact comparison
    // with 80 would catch.
    Frames(10);
    EXPECT_EQ(GetReal(block, "y"), 80);
    EXPECT_EQ(GetReal(block, "myGrav"), 0.6);
}

TEST_F(PushBlock, LeavingTheRoomBreaksItIntoLushRubbleAndLeavesTheRest) {
    CObjectInstance* block = Create(oPushBlock, 96, 96);
    AddTile(96, 80, 3);
    CObjectInstance* lamp = Create(oLamp, 96, 112);
    Set(block, "x", -40);
    // The lamp and a tile are put outside as well, to show that only the block breaks there.
    Set(lamp, "x", -40);
    AddTile(-40, 80, 3);
    Frames(1);
    EXPECT_FALSE(Exists(block));
    ASSERT_EQ(InstanceCount(oRubble), 1);
    EXPECT_EQ(GetReal(First(oRubble), "sprite_index"), sRubbleLush);
    ASSERT_EQ(InstanceCount(oRubbleSmall), 2);
    EXPECT_EQ(GetReal(First(oRubbleSmall), "sprite_index"), sRubbleLushSmall);
    EXPECT_TRUE(Exists(lamp));
    EXPECT_TRUE(TileAt(3, -32, 88));
    EXPECT_EQ(InstanceCount(oGoldChunk), 0);
}

TEST_F(PushBlock, InTheCityOfGoldItIsGoldAndBreaksIntoGold) {
    // Set before Create, because the block already has its gold sprite when it is created.
    SetGlobal("cityOfGold", 1);
    CObjectInstance* block = Create(oPushBlock, 96, 96);
    EXPECT_EQ(GetReal(block, "sprite_index"), sGoldPushBlock);
    Destroy(block);
    EXPECT_EQ(InstanceCount(oGoldChunk), 3);
    EXPECT_EQ(InstanceCount(oGoldNugget), 1);
    EXPECT_EQ(InstanceCount(oRubblePiece), 0);
}

TEST_F(PushBlock, TheCleanFlagsLeaveNothing) {
    for (bool byInstance : {true, false}) {
        CObjectInstance* block = Create(oPushBlock, 96, 96);
        if (byInstance)
            Set(block, "cleanDeath", 1);
        else
            SetGlobal("cleanSolids", 1);
        Destroy(block);
        SetGlobal("cleanSolids", 0);
        EXPECT_EQ(InstanceCount(oRubblePiece), 0);
    }
}

}  // namespace
}  // namespace game_test
