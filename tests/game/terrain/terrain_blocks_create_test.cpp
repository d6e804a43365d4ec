// The blocks' creation: gold veins by the draw, the gems and rare item a block may hide and
// where it may not, the intro's plain dark blocks, the city of gold, ice and the backdrops.
#include "game/resource_index.h"
#include "tests/game/terrain/terrain_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Creates terrain blocks in an emptied room with rand answered by the test, then checks the sprite
// each one took and what it hid. A block rolls its odds while it is being created, so a test
// queues its draws or sets randAnswer before calling Create. The fixture reads the recorded rand
// calls back by their upper ends, which tell one roll from the next. Finds are counted from the
// room and from the recorded scripts, and nothing resets that count within a test, so a later
// check includes what earlier blocks made.
class BlocksCreate : public TerrainRoom {
protected:
    // The upper ends of the rand calls made since the last look.
    std::vector<double> Highs() {
        std::vector<double> highs;
        const auto calls = CallsOf("rand");
        for (size_t k = seen_; k < calls.size(); ++k)
            highs.push_back(calls[k].arguments.at(1));
        // Moving the mark on means that a second look returns only newer calls, so a loop can
        // check one block at a time.
        seen_ = calls.size();
        return highs;
    }
    int Finds() {
        // scrGenerateItem is a recording stub here, so a rare item shows up as a call and not as
        // an instance.
        return InstanceCount(oSapphireBig) + InstanceCount(oEmeraldBig) + InstanceCount(oRubyBig) +
               int(CallsOf("scrGenerateItem").size());
    }
    size_t seen_ = 0;
};

TEST_F(BlocksCreate, ABricksVeinFollowsItsDraws) {
    StartRoom();
    // The second draw decides the vein at either first draw: the rows have 19 still small, 20 and
    // 29 big, and 30 no vein. Only then does the first draw show, where 1 gives sBrick2 and 2 or
    // 10 gives sBrick.
    const struct {
        double plain, n;
        int sprite;
    } cases[] = {{1, 5, sBrickGold},   {1, 25, sBrickGoldBig},  {1, 30, sBrick2},
                 {10, 19, sBrickGold}, {10, 20, sBrickGoldBig}, {10, 29, sBrickGoldBig},
                 {10, 30, sBrick},     {2, 100, sBrick}};
    for (const auto& c : cases) {
        Draws({c.plain, c.n});
        CObjectInstance* brick = Create(oBrick, 96, 96);
        EXPECT_EQ(GetReal(brick, "sprite_index"), c.sprite) << c.plain << ", " << c.n;
    }
}

// Every chance an area's block rolls, in order, when none comes up: the vein, then the
// sapphire, emerald and ruby odds, then the rare item.
TEST_F(BlocksCreate, EachAreaRollsItsOwnOddsInOrder) {
    StartRoom(res::room::rLevel);
    // Answering 50 to a roll out of 100 misses the vein, which ends at 29, and also misses a gem
    // whose odds happen to be 1 in 100, such as the brick's sapphire. Other rolls get their upper
    // end, which is not the winning 1.
    randAnswer = [](double, double high) { return high == 100 ? 50 : high; };
    const struct {
        int object;
        std::vector<double> highs;
    } cases[] = {{oBrick, {10, 100, 100, 120, 140, 1200}},
                 {oLush, {100, 80, 100, 120, 1200}},
                 {oDark, {100, 40, 60, 80, 1200}},
                 {oTemple, {100, 60, 80, 100, 1200}}};
    for (const auto& c : cases) {
        Create(c.object, 96, 96);
        EXPECT_EQ(Highs(), c.highs) << "object " << c.object;
    }
    EXPECT_EQ(Finds(), 0);
}

TEST_F(BlocksCreate, TheFirstFindThatComesUpIsMadeAtTheCentre) {
    StartRoom(res::room::rLevel);
    const struct {
        std::initializer_list<double> draws;
        int gem;  // -1: the rare item
    } cases[] = {{{10, 50, 1}, oSapphireBig},
                 {{10, 50, 2, 1}, oEmeraldBig},
                 {{10, 50, 2, 2, 1}, oRubyBig},
                 {{10, 50, 2, 2, 2, 1}, -1}};
    for (const auto& c : cases) {
        Draws(c.draws);
        // Takes over once the queued draws run out, so any roll after the listed ones misses.
        randAnswer = [](double, double high) { return high; };
        Create(oBrick, 96, 112);
        if (c.gem < 0) {
            const auto calls = CallsOf("scrGenerateItem");
            ASSERT_EQ(calls.size(), 1u);
            // The centre of a 16 x 16 block at (96, 112) is (96 + 8, 112 + 8). The recorded calls
            // cover the whole test, so a size of 1 also shows that the gem rows asked for no rare
            // item.
            EXPECT_EQ(calls[0].arguments, (std::vector<double>{104, 120, 2}));
            continue;
        }
        ASSERT_EQ(InstanceCount(c.gem), 1);
        EXPECT_EQ(GetReal(First(c.gem), "x"), 104);
        EXPECT_EQ(GetReal(First(c.gem), "y"), 120);
        Destroy(First(c.gem));
        Frames(1);
    }
}

TEST_F(BlocksCreate, NoGemOnTheOuterRingInAVeinOrOutsideALevel) {
    StartRoom(res::room::rLevel);
    // Every chance but the vein comes up.
    randAnswer = [](double, double high) { return high == 100 ? 50 : 1; };
    // In the 320 x 240 room the last column starts at 320 - 16 = 304 and the last row at 240 - 16
    // = 224, so these four blocks each touch one edge.
    for (const auto& [x, y] : {std::pair{0, 96}, {304, 96}, {96, 0}, {96, 224}})
        Create(oLush, float(x), float(y));
    EXPECT_EQ(Finds(), 0);
    // A 5 makes the block a vein, and the gem odds, which would all be won or reached by a 1, must
    // then yield nothing.
    randAnswer = [](double, double high) { return high == 100 ? 5 : 1; };
    Create(oLush, 96, 96);
    EXPECT_EQ(Finds(), 0);
    // Just inside the ring.
    randAnswer = [](double, double high) { return high == 100 ? 50 : 1; };
    Create(oLush, 16, 208);
    EXPECT_EQ(Finds(), 1);
}

TEST_F(BlocksCreate, NoGemInARoomThatIsNotALevel) {
    StartRoom();
    randAnswer = [](double, double high) { return high == 100 ? 50 : 1; };
    for (int object : {oBrick, oLush, oDark, oTemple})
        Create(object, 96, 96);
    EXPECT_EQ(Finds(), 0);
}

TEST_F(BlocksCreate, TheIntrosDarkBlocksStayPlainThoughTheDrawIsMade) {
    StartRoom(res::room::rIntro);
    // A 5 out of 100 is within the small vein's range in other rooms, so the plain sprite comes
    // from the room and not from a missed draw.
    randAnswer = [](double, double) { return 5; };
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(GetReal(Create(oDark, 96 + 16 * k, 96), "sprite_index"), sDark);
    // One roll for each block: the vein's draw is made and the gem odds are not rolled at all.
    EXPECT_EQ(Highs(), (std::vector<double>{100, 100, 100}));
}

TEST_F(BlocksCreate, TheCityOfGoldGildsTemplesAndPlainBlocks) {
    StartRoom(res::room::rLevel);
    SetGlobal("cityOfGold", 1);
    randAnswer = [](double, double) { return 1; };  // a vein and every find would come up
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(GetReal(Create(oTemple, 96 + 16 * k, 96), "sprite_index"), sGTemple);
        EXPECT_EQ(GetReal(Create(oBlock, 96 + 16 * k, 128), "sprite_index"), sGoldBlock);
    }
    EXPECT_EQ(Finds(), 0);
    // Looked up when a block is created, so a block made after the flag is cleared has its
    // ordinary sprite again.
    SetGlobal("cityOfGold", 0);
    EXPECT_EQ(GetReal(Create(oBlock, 96, 160), "sprite_index"), sBlock);
}

TEST_F(BlocksCreate, IceHoldsAFrozenCavemanOneTimeIn80) {
    StartRoom();
    // Only a 1 out of 80 wins, so 2 is the nearest miss.
    Draws({2});
    Create(oIce, 96, 96);
    EXPECT_EQ(InstanceCount(oFrozenCaveman), 0);
    Draws({1});
    Create(oIce, 112, 96);
    ASSERT_EQ(InstanceCount(oFrozenCaveman), 1);
    // The caveman shares the ice's own origin, unlike a gem, which is placed at the block's
    // centre.
    EXPECT_EQ(GetReal(First(oFrozenCaveman), "x"), 112);
    EXPECT_EQ(GetReal(First(oFrozenCaveman), "y"), 96);
    EXPECT_EQ(Highs(), (std::vector<double>{80, 80}));
}

TEST_F(BlocksCreate, SpecialBlocksSetTheirFlagsAndTheBackdropPicksASprite) {
    StartRoom();
    for (int object : {oHardBlock, oMoai, oMoai2, oMoai3, oMoaiInside})
        EXPECT_EQ(GetReal(Create(object, 96, 96), "invincible"), 1) << object;
    CObjectInstance* quesh = Create(oQueshBlock, 96, 96);
    EXPECT_EQ(Text(quesh, "treasure"), "");
    EXPECT_EQ(GetReal(quesh, "cleanDeath"), 0);
    Draws({1, 2});
    EXPECT_EQ(GetReal(Create(oCaveBG, 0, 0), "sprite_index"), sCaveBG1);
    EXPECT_EQ(GetReal(Create(oCaveBG, 0, 0), "sprite_index"), sCaveBG2);
}

TEST_F(BlocksCreate, ATemplePictureBecomesATempleBlockOnceItsDoorIsGone) {
    StartRoom(res::room::rLevel);
    CObjectInstance* door = Create(oDoor, 96, 96);
    CObjectInstance* picture = Create(oTempleFake, 96, 96);
    Frames(3);
    EXPECT_TRUE(Exists(picture));
    EXPECT_EQ(InstanceCount(oTemple), 0);
    Destroy(door);
    // Set before the frame because the temple block is created during it and rolls its own vein
    // then. The 5 gives sTempleGold, which shows that the replacement goes through the usual
    // creation.
    randAnswer = [](double, double high) { return high == 100 ? 5 : high; };
    Frames(1);
    EXPECT_FALSE(Exists(picture));
    ASSERT_EQ(InstanceCount(oTemple), 1);
    CObjectInstance* temple = First(oTemple);
    EXPECT_EQ(GetReal(temple, "x"), 96);
    EXPECT_EQ(GetReal(temple, "y"), 96);
    EXPECT_EQ(GetReal(temple, "sprite_index"), sTempleGold);
}

}  // namespace
}  // namespace game_test
