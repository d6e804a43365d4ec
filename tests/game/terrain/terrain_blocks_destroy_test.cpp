// The blocks' destruction: rubble by area, vein gold, the clean flags, the city of gold's gold
// blocks and their treasure, broken ice, and the alien ship's hull.
#include <cmath>

#include "game/resource_index.h"
#include "tests/game/terrain/terrain_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Destroys blocks of known looks and counts what is left behind: gold, gems, rubble, drips and
// tiles. Each test starts in a new room that is not a level, where blocks hide no gems. Block()
// makes a block with every chance missed and then hands rand back, so draws made during
// destruction come from the test's queue or from the game. Flags and treasure are set between
// creation and Destroy, and results are read straight after it. Tests that loop clear the pieces
// and step a frame between rows, because the counts cover the whole room.
class BlocksDestroy : public TerrainRoom {
protected:
    void SetUp() override { StartRoom(); }
    // A block made plain (no vein, no find), then given the sprite when one is named.
    CObjectInstance* Block(int object, float x, float y, int sprite = -1) {
        // The upper end misses the vein and the finds: a vein roll of 100 out of 100 is far above
        // 29. Queued draws are answered ahead of randAnswer, so call this before Draws, or the
        // block's creation will use them up.
        randAnswer = [](double, double high) { return high; };
        CObjectInstance* block = Create(object, x, y);
        // Without this the destruction would also draw upper ends only, and the scatter would lose
        // its randomness.
        randAnswer = nullptr;
        // The sprite is what marks a vein at destruction, so changing it here is enough to turn a
        // plain block into a gold one.
        if (sprite >= 0) Set(block, "sprite_index", sprite);
        return block;
    }
    int Gold() { return InstanceCount(oGoldChunk) + InstanceCount(oGoldNugget); }
    // Small dark rubble is counted under oRubblePiece while large dark rubble is not, so the two
    // counts add up without overlap: one dark block gives 2 + 1 = 3.
    int Rubble() { return InstanceCount(oRubblePiece) + InstanceCount(oRubbleDark); }
    // Every piece of the object lies within `spread` of (cx, cy) and moves as gold is thrown.
    void ExpectThrownGold(int object, double cx, double cy, double spread) {
        // Passes when there are no pieces at all, so the caller has to check the count separately.
        for (CObjectInstance* piece : All(object)) {
            EXPECT_LE(std::fabs(GetReal(piece, "x") - cx), spread);
            EXPECT_LE(std::fabs(GetReal(piece, "y") - cy), spread);
            EXPECT_GE(GetReal(piece, "xVel"), -3);
            EXPECT_LE(GetReal(piece, "xVel"), 3);
            // y grows downward, so a positive yVel means that the gold starts out falling.
            EXPECT_GE(GetReal(piece, "yVel"), 2);
            EXPECT_LE(GetReal(piece, "yVel"), 4);
        }
    }
};

TEST_F(BlocksDestroy, VeinsGiveChunksAndABigVeinANuggetToo) {
    // A small vein gives three chunks and a big one adds a nugget. The last two rows give nothing:
    // sBrick2 is no vein, and oBrickSmooth ignores even a gold sprite.
    const struct {
        int object, sprite, chunks, nuggets;
    } cases[] = {{oBrick, sBrickGold, 3, 0},   {oBrick, sBrickGoldBig, 3, 1},
                 {oLush, sLushGold, 3, 0},     {oLush, sLushGoldBig, 3, 1},
                 {oDark, sDarkGold, 3, 0},     {oDark, sDarkGoldBig, 3, 1},
                 {oTemple, sTempleGold, 3, 0}, {oTemple, sTempleGoldBig, 3, 1},
                 {oBrick, sBrick2, 0, 0},      {oBrickSmooth, sBrickGold, 0, 0}};
    for (const auto& c : cases) {
        // The throw uses the game's own random draws here, so several rounds sample the allowed
        // ranges.
        for (int round = 0; round < 4; ++round) {
            Destroy(Block(c.object, 96, 96, c.sprite));
            EXPECT_EQ(InstanceCount(oGoldChunk), c.chunks) << c.object << " " << c.sprite;
            EXPECT_EQ(InstanceCount(oGoldNugget), c.nuggets) << c.object << " " << c.sprite;
            ExpectThrownGold(oGoldChunk, 104, 104, 4);
            ExpectThrownGold(oGoldNugget, 104, 104, 4);
            // Gold left over would be added to the next round's exact counts.
            for (int gold : {oGoldChunk, oGoldNugget})
                for (CObjectInstance* piece : All(gold))
                    Destroy(piece);
            Frames(1);
        }
    }
}

TEST_F(BlocksDestroy, EachAreaLeavesRubbleInItsColours) {
    const struct {
        int object, large, small, largeSprite, smallSprite;
    } cases[] = {
        {oBrick, oRubble, oRubbleSmall, -1, -1},  // their own, none
        {oBrickSmooth, oRubble, oRubbleSmall, sRubbleTan, sRubbleTanSmall},
        {oLush, oRubble, oRubbleSmall, sRubbleLush, sRubbleLushSmall},
        {oRed, oRubble, oRubbleSmall, sRubbleLush, sRubbleLushSmall},
        {oTemple, oRubble, oRubbleSmall, sRubbleLush, sRubbleLushSmall},
        {oBlock, oRubble, oRubbleSmall, sRubbleLush, sRubbleLushSmall},
        {oQueshBlock, oRubble, oRubbleSmall, sRubbleLush, sRubbleLushSmall},
        {oDark, oRubbleDark, oRubbleDarkSmall, sRubbleDark, sRubbleDarkSmall},
    };
    for (const auto& c : cases) {
        Destroy(Block(c.object, 96, 96));
        ASSERT_EQ(InstanceCount(c.large), 1) << c.object;
        EXPECT_EQ(GetReal(First(c.large), "sprite_index"), c.largeSprite) << c.object;
        ASSERT_EQ(InstanceCount(c.small), 2) << c.object;
        for (CObjectInstance* piece : All(c.small))
            EXPECT_EQ(GetReal(piece, "sprite_index"), c.smallSprite) << c.object;
        // With one large and two small pieces already found, a total of 3 rules out rubble of
        // another area's kind.
        EXPECT_EQ(Rubble(), 3) << c.object;
        EXPECT_EQ(Gold(), 0) << c.object;
        for (int kind : {oRubblePiece, oRubbleDark})
            for (CObjectInstance* piece : All(kind))
                Destroy(piece);
        Frames(1);
    }
}

// Rubble points are x + 8 + rand(0, 8) - rand(0, 8), y's draws first; dark rubble subtracts
// rand(0, -8).
TEST_F(BlocksDestroy, RubbleIsScatteredFromTheCentreYDrawnFirst) {
    CObjectInstance* brick = Block(oBrick, 96, 96);
    // Queued after Block so that creation does not consume them. The first two place the large
    // piece's y at 104 + 8 - 0 = 112, the next two its x at 104 + 1 - 3 = 102, and the small
    // pieces fall back to the game's draws.
    Draws({8, 0, 1, 3});
    Destroy(brick);
    CObjectInstance* large = First(oRubble);
    EXPECT_EQ(GetReal(large, "x"), 96 + 8 + 1 - 3);
    EXPECT_EQ(GetReal(large, "y"), 96 + 8 + 8 - 0);
    CObjectInstance* dark = Block(oDark, 96, 160);
    // Taken after Block, so the rolls of the dark block's creation are left out of the difference.
    const size_t before = CallsOf("rand").size();
    Destroy(dark);
    const auto after = CallsOf("rand");
    // Three pieces, two coordinates each and two draws for each coordinate make 12, alternating
    // between upper ends of 8 and -8.
    ASSERT_EQ(after.size() - before, 12u);
    for (size_t k = before; k < after.size(); ++k)
        EXPECT_EQ(after[k].arguments, (std::vector<double>{0, (k - before) % 2 == 0 ? 8.0 : -8.0}));
}

TEST_F(BlocksDestroy, TheCleanFlagsStopRubbleAndDropsButNotTheCleanUp) {
    const struct {
        int object, sprite;
        const char* treasure;
    } blocks[] = {{oBrick, sBrickGoldBig, ""},    {oLush, sLushGold, ""}, {oDark, sDarkGoldBig, ""},
                  {oTemple, sTemple, "Big Ruby"}, {oBlock, sBlock, ""},   {oColorBlock, sBlock, ""},
                  {oBrickSmooth, sCaveSmooth, ""}};
    // Either flag alone must be enough: cleanDeath marks one block, cleanSolids applies to blocks
    // in general.
    for (bool byInstance : {true, false}) {
        for (const auto& b : blocks) {
            // The tile sits in the cell just above the block and spans y 80 to 96. It has to go
            // even when the flags hold back everything else, which the point (104, 88) in its
            // middle checks.
            AddTile(96, 80, 3);
            CObjectInstance* block = Block(b.object, 96, 96, b.sprite);
            gm::Set(block, "treasure", b.treasure);
            if (byInstance)
                Set(block, "cleanDeath", 1);
            else
                SetGlobal("cleanSolids", 1);
            Destroy(block);
            // Reset at once, as the global would otherwise carry over into the next row.
            SetGlobal("cleanSolids", 0);
            EXPECT_FALSE(TileAt(3, 104, 88)) << b.object;
            EXPECT_EQ(Rubble(), 0) << b.object;
            EXPECT_EQ(Gold(), 0) << b.object;
            EXPECT_EQ(InstanceCount(oRubyBig), 0) << b.object;
        }
    }
}

TEST_F(BlocksDestroy, ATempleBlockDropsItsBigRubyAndGoldInTheCityOfGold) {
    CObjectInstance* ruby = Block(oTemple, 96, 96);
    gm::Set(ruby, "treasure", "Big Ruby");
    Destroy(ruby);
    ASSERT_EQ(InstanceCount(oRubyBig), 1);
    EXPECT_EQ(GetReal(First(oRubyBig), "x"), 104);
    EXPECT_EQ(GetReal(First(oRubyBig), "y"), 104);
    EXPECT_EQ(Gold(), 0);
    SetGlobal("cityOfGold", 1);
    Destroy(Block(oTemple, 128, 96));
    EXPECT_EQ(InstanceCount(oGoldChunk), 3);
    EXPECT_EQ(InstanceCount(oGoldNugget), 1);
    // The first temple's 3 pieces are still there, so the second added 3 of its own. Temple blocks
    // keep their rubble in the city of gold, unlike oBlock.
    EXPECT_EQ(Rubble(), 6);
}

TEST_F(BlocksDestroy, APlainBlockInTheCityOfGoldIsGoldWithoutRubble) {
    SetGlobal("cityOfGold", 1);
    Destroy(Block(oBlock, 96, 96));
    EXPECT_EQ(InstanceCount(oGoldChunk), 3);
    EXPECT_EQ(InstanceCount(oGoldNugget), 1);
    EXPECT_EQ(Rubble(), 0);
    ExpectThrownGold(oGoldChunk, 104, 104, 4);
}

TEST_F(BlocksDestroy, AGoldBlockReleasesItsTreasureOnlyInTheCityOfGold) {
    // Treasure names match by exact case, so "diamond" frees no gem but the block still gives its
    // gold. cleanSolids changes nothing for this block, in the city or outside it, while
    // cleanDeath stops gems, gold and rubble alike.
    const struct {
        bool city;
        const char* treasure;
        double cleanDeath, cleanSolids;
        int gem, gems, gold, rubble;
    } cases[] = {
        {true, "Diamond", 0, 0, oDiamond, 2, 4, 0},
        {true, "Ruby", 0, 0, oRubyBig, 2, 4, 0},
        {true, "Sapphire", 0, 0, oSapphireBig, 2, 4, 0},
        {true, "Emerald", 0, 0, oEmeraldBig, 2, 4, 0},
        {true, "diamond", 0, 0, oDiamond, 0, 4, 0},
        {true, "Diamond", 0, 1, oDiamond, 2, 4, 0},
        {false, "Diamond", 0, 0, oDiamond, 0, 0, 3},
        {false, "Diamond", 0, 1, oDiamond, 0, 0, 3},
        {true, "Diamond", 1, 0, oDiamond, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SetGlobal("cityOfGold", c.city);
        AddTile(96, 96, 99);  // the wall picture's piece over the block
        CObjectInstance* block = Block(oQueshBlock, 96, 96);
        gm::Set(block, "treasure", c.treasure);
        Set(block, "cleanDeath", c.cleanDeath);
        SetGlobal("cleanSolids", c.cleanSolids);
        Destroy(block);
        SetGlobal("cleanSolids", 0);
        const std::string label = std::string(c.treasure) + (c.city ? " in the city" : "") +
                                  (c.cleanDeath > 0 ? " clean" : "") +
                                  (c.cleanSolids > 0 ? " clearing" : "");
        // Expected in each row, so the tile goes even when cleanDeath is set.
        EXPECT_FALSE(TileAt(99, 100, 100)) << label;
        EXPECT_EQ(InstanceCount(c.gem), c.gems) << label;
        EXPECT_EQ(Gold(), c.gold) << label;
        if (c.gold > 0) {
            // One nugget among the 4 pieces of gold leaves three chunks, the same as from a big
            // vein.
            EXPECT_EQ(InstanceCount(oGoldNugget), 1) << label;
        }
        EXPECT_EQ(Rubble(), c.rubble) << label;
        // oTreasure takes in the gems as well as the gold. Diamonds left from the first row could
        // spoil the later rows that expect none.
        for (int kind : {oTreasure, oRubblePiece})
            for (CObjectInstance* piece : All(kind))
                Destroy(piece);
        Frames(1);
    }
}

TEST_F(BlocksDestroy, BrokenIceLeavesDripsAndFreesItsCavemanOnly) {
    AddTile(96, 80, 3);
    Create(oSpikes, 96, 80);
    // Block answers the ice's 1 in 80 roll with 80, so no caveman comes with it and the one
    // created next is the only one.
    CObjectInstance* ice = Block(oIce, 96, 96);
    CObjectInstance* caveman = Create(oFrozenCaveman, 96, 96);
    Destroy(ice);
    EXPECT_FALSE(Exists(caveman));
    ASSERT_EQ(InstanceCount(oDrip), 3);
    for (CObjectInstance* drip : All(oDrip)) {
        EXPECT_GE(GetReal(drip, "x"), 96);
        EXPECT_LE(GetReal(drip, "x"), 112);
        EXPECT_GE(GetReal(drip, "y"), 96);
        EXPECT_LE(GetReal(drip, "y"), 112);
    }
    // Ice leaves the tile and the spikes above it alone, whereas the blocks in the clean flags
    // test take that tile with them.
    EXPECT_TRUE(TileAt(3, 104, 88));
    EXPECT_EQ(InstanceCount(oSpikes), 1);
    EXPECT_EQ(GetGlobalReal("checkWater"), 0);

    CObjectInstance* clean = Block(oIce, 160, 96);
    CObjectInstance* kept = Create(oFrozenCaveman, 160, 96);
    Set(clean, "cleanDeath", 1);
    Destroy(clean);
    EXPECT_TRUE(Exists(kept));
    // Still the three drips of the first ice: a clean removal adds none and leaves the caveman in
    // place.
    EXPECT_EQ(InstanceCount(oDrip), 3);
}

TEST_F(BlocksDestroy, TheAlienHullAlwaysLeavesDarkRubbleNearItsCentre) {
    // Both flags are set, the global here and the instance's own below, and the hull must leave
    // its rubble regardless.
    SetGlobal("cleanSolids", 1);
    for (int object : {oAlienShip, oAlienShipFloor}) {
        CObjectInstance* hull = Block(object, 96, 96);
        Set(hull, "cleanDeath", 1);
        Destroy(hull);
        EXPECT_EQ(InstanceCount(oRubbleDark), 1) << object;
        EXPECT_EQ(InstanceCount(oRubbleDarkSmall), 2) << object;
        for (int kind : {oRubbleDark, oRubbleDarkSmall})
            for (CObjectInstance* piece : All(kind)) {
                EXPECT_LE(std::fabs(GetReal(piece, "x") - 104), 8) << object;
                EXPECT_LE(std::fabs(GetReal(piece, "y") - 104), 8) << object;
                Destroy(piece);
            }
        Frames(1);
    }
}

}  // namespace
}  // namespace game_test
