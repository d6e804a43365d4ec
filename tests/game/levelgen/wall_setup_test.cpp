// scrSetupWalls and scrCheckWaterTop: block sprites from their neighbours, the room-edge rules,
// ice and temple variants, decorations only with high graphics, push blocks, water, lava,
// vines and trees, and surfaces spreading along a row.
#include "tests/game/levelgen/level_room.h"

namespace game_test {
namespace {

using namespace res::object;
namespace spr = res::sprite;

class WallSetup : public LevelRoom {
protected:
    void Walls(double bottom = 528) { CallScript("scrSetupWalls", Game(), {bottom}); }
    double Sprite(CObjectInstance* i) { return GetReal(i, "sprite_index"); }
    CObjectInstance* Liquid(int object, double x, double y, const char* type) {
        CObjectInstance* w = Lay(object, x, y);
        gm::Set(w, "type", type);
        Set(w, "sprite_index", object == oLava ? spr::sLava : spr::sWater);
        return w;
    }
};

TEST_F(WallSetup, BrickFamilySpritesFromTheCellsAboveAndBelow) {
    Empty();
    SetGlobal("graphicsHigh", 0);
    // A lone brick, a column of three, a brick in the top row and one at the bottom limit.
    CObjectInstance* alone = Lay(oBrick, 160, 160);
    CObjectInstance* top = Lay(oBrick, 320, 160);
    CObjectInstance* middle = Lay(oBrick, 320, 176);
    CObjectInstance* bottom = Lay(oBrick, 320, 192);
    CObjectInstance* roof = Lay(oBrick, 400, 0);
    CObjectInstance* floor = Lay(oBrick, 400, 528);
    CObjectInstance* onHard = Lay(oBrick, 480, 160);
    Lay(oHardBlock, 480, 176);
    CObjectInstance* lushOnBrick = Lay(oLush, 560, 160);
    Lay(oBrick, 560, 176);
    CObjectInstance* dark = Lay(oDark, 96, 96);
    Walls();
    EXPECT_EQ(Sprite(alone), spr::sCaveUp2);
    EXPECT_EQ(Sprite(top), spr::sCaveUp);
    EXPECT_EQ(Sprite(middle), spr::sBrick);
    EXPECT_EQ(Sprite(bottom), spr::sBrickDown);
    EXPECT_EQ(Sprite(roof), spr::sBrickDown);
    EXPECT_EQ(Sprite(floor), spr::sCaveUp);
    EXPECT_EQ(Sprite(onHard), spr::sCaveUp);
    EXPECT_EQ(Sprite(lushOnBrick), spr::sLushUp2);
    EXPECT_EQ(Sprite(dark), spr::sDarkUp2);
}

TEST_F(WallSetup, IceTakesASpriteForEachSetOfOpenSides) {
    Empty();
    CObjectInstance* block = Lay(oIce, 160, 160);  // open all round
    CObjectInstance* ul = Lay(oIce, 320, 160);     // covered right and below
    Lay(oIce, 336, 160);
    Lay(oIce, 320, 176);
    Lay(oIce, 336, 176);
    CObjectInstance* roof = Lay(oIce, 480, 0);  // no top-row rule for ice
    Walls();
    EXPECT_EQ(Sprite(block), spr::sIceBlock);
    EXPECT_EQ(Sprite(ul), spr::sIceUL);
    EXPECT_EQ(Sprite(roof), spr::sIceBlock);
}

TEST_F(WallSetup, TempleTopsTakeTheirVariantByTheSidesAndBelow) {
    Empty();
    SetGlobal("cityOfGold", 0);
    SetGlobal("graphicsHigh", 0);
    CObjectInstance* up3 = Lay(oTemple, 160, 160);  // left 0, right 1, down 1
    Lay(oTemple, 176, 160);
    Lay(oTemple, 160, 176);
    CObjectInstance* kept = Lay(oTemple, 320, 160);  // left, right and below covered
    Lay(oTemple, 304, 160);
    Lay(oTempleFake, 336, 160);
    Lay(oTemple, 320, 176);
    CObjectInstance* under = Lay(oTemple, 480, 176);  // covered above, open below
    Lay(oTemple, 480, 160);
    CObjectInstance* fake = Lay(oTempleFake, 560, 528);  // the bottom limit does not cover it
    Lay(oTemple, 560, 512);
    Walls();
    EXPECT_EQ(Sprite(up3), spr::sTempleUp3);
    EXPECT_EQ(Sprite(kept), spr::sTempleUp);
    EXPECT_EQ(Sprite(under), spr::sTempleDown);
    EXPECT_EQ(Sprite(fake), spr::sTempleDown);
}

TEST_F(WallSetup, WithoutHighGraphicsNoTileAndOnlyIceDraws) {
    RandHigh();
    Empty();
    SetGlobal("graphicsHigh", 0);
    Lay(oBrick, 160, 160);
    Lay(oLush, 200, 160);
    Lay(oDark, 240, 160);
    Lay(oTemple, 280, 160);
    CObjectInstance* ice = Lay(oIce, 320, 160);
    Record({"tile_add"});
    Walls();
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(RandCalls(), 1);
    EXPECT_EQ(RandCalls(ice), 1);
}

TEST_F(WallSetup, WithHighGraphicsOpenTopsGetADecorationAbove) {
    RandLow();
    Empty();
    SetGlobal("graphicsHigh", 1);
    SetGlobal("cityOfGold", 0);
    Lay(oBrick, 160, 160);
    Lay(oTempleFake, 320, 160);  // plain fake temple: never decorated
    Record({"tile_add"});
    Walls();
    ASSERT_EQ(Recorded().size(), 1u);
    const std::vector<double> expected = {res::background::bgCaveTop, 0, 0, 16, 16, 160, 144, 3};
    EXPECT_EQ(Recorded()[0].args, expected);
}

TEST_F(WallSetup, BlocksOnBrickBecomePushBlocksAwayFromLava) {
    RandLow();
    Empty();
    SetGlobal("cleanSolids", 7);
    Lay(oBlock, 160, 160);
    Lay(oBrick, 160, 176);
    Lay(oBlock, 320, 160);
    Lay(oBrick, 320, 176);
    Liquid(oLava, 336, 160, "Lava");
    Lay(oBlock, 480, 160);
    Lay(oLush, 480, 176);
    Walls();
    EXPECT_TRUE(AnyAt(oPushBlock, 160, 160));
    EXPECT_FALSE(AnyAt(oBlock, 160, 160));
    EXPECT_TRUE(AnyAt(oBlock, 320, 160));
    EXPECT_TRUE(AnyAt(oBlock, 480, 160));
    EXPECT_EQ(InstanceCount(oPushBlock), 1);
    EXPECT_EQ(GetGlobalReal("cleanSolids"), 7);
}

TEST_F(WallSetup, WaterLavaVinesAndTrees) {
    RandLow();
    Empty();
    SetGlobal("cemetary", 0);
    CObjectInstance* surface = Liquid(oWater, 160, 160, "Water");
    CObjectInstance* tall1 = Liquid(oWater, 160, 176, "Water");
    CObjectInstance* tall2 = Liquid(oWater, 160, 192, "Water");
    Lay(oBrick, 160, 208);
    CObjectInstance* onLava = Liquid(oWater, 240, 160, "Water");
    Lay(oBrick, 240, 144);
    Liquid(oLava, 240, 176, "Lava");
    CObjectInstance* lavaTop = Liquid(oLava, 320, 160, "Lava");
    CObjectInstance* source = Lay(oVine, 400, 160);
    CObjectInstance* end = Lay(oVine, 400, 176);
    CObjectInstance* trunk = Lay(oTree, 480, 160);
    Lay(oTree, 480, 176);
    CObjectInstance* branch = Lay(oTreeBranch, 464, 176);
    Lay(oTreeBranch, 560, 176);
    Lay(oLeaves, 560, 160);
    Walls();
    EXPECT_EQ(Sprite(surface), spr::sWaterTop);
    EXPECT_EQ(Sprite(tall2), spr::sWaterBottomTall2);
    EXPECT_EQ(Sprite(tall1), spr::sWaterBottomTall1);
    EXPECT_EQ(Sprite(onLava), spr::sWater);
    EXPECT_EQ(Sprite(lavaTop), spr::sLavaTop);
    EXPECT_EQ(GetReal(lavaTop, "spurt"), 1);
    EXPECT_EQ(Sprite(source), spr::sVineSource);
    EXPECT_EQ(Sprite(end), spr::sVineBottom);
    EXPECT_EQ(Sprite(trunk), spr::sTreeTop);
    EXPECT_EQ(GetReal(trunk, "depth"), 1);
    EXPECT_EQ(Sprite(branch), spr::sTreeBranchLeft);
    EXPECT_FALSE(AnyAt(oTreeBranch, 560, 176));
}

TEST_F(WallSetup, ASurfaceSpreadsAlongItsRowUpToAGap) {
    Empty();
    CObjectInstance* top = Liquid(oWater, 160, 160, "Water");
    Set(top, "sprite_index", spr::sWaterTop);
    CObjectInstance* a = Liquid(oWater, 176, 160, "Water");
    CObjectInstance* lava = Liquid(oLava, 192, 160, "Lava");
    CObjectInstance* b = Liquid(oWater, 208, 160, "Water");
    CObjectInstance* left = Liquid(oWater, 144, 160, "Water");
    CObjectInstance* beyondGap = Liquid(oWater, 240, 160, "Water");
    CObjectInstance* below = Liquid(oWater, 176, 176, "Water");
    CallScript("scrCheckWaterTop", top);
    EXPECT_EQ(Sprite(a), spr::sWaterTop);
    EXPECT_EQ(Sprite(lava), spr::sLavaTop);
    EXPECT_EQ(Sprite(b), spr::sWaterTop);
    EXPECT_EQ(Sprite(left), spr::sWaterTop);
    EXPECT_EQ(Sprite(beyondGap), spr::sWater);
    EXPECT_EQ(Sprite(below), spr::sWater);
}

}  // namespace
}  // namespace game_test
