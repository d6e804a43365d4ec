// scrEntityGen: the mines' skipped blocks, the giant spider, arrow traps around the entrance,
// the locked chest and its key; graves, torches and the market entrance in the lush area; the
// ice caves' height limit and spring traps; the temple's gold door and tomb lord; flare crates.
#include "tests/game/levelgen/level_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Builds a nearly empty room, sets the globals a level would have after its rolls, lays a few
// blocks and runs scrEntityGen on them. Area comes before the blocks, because it empties the room
// and resets the flags, and a test's own flags come after it. The rolls are mostly forced: low
// ones win and high ones fail, so a result follows from the placement rules and not from luck.
// scrTreasureGen is stubbed, and its recorded calls show which blocks were offered treasure.
class EntityGen : public LevelRoom {
protected:
    // An empty room of the area with the entry flags a level has after its rolls.
    void Area(int level, int room = res::room::rLevel) {
        Empty(room);
        SetGlobal("currLevel", level);
        // Four levels to an area: 4 gives 0, 5 gives 1, 12 gives 2 and 13 gives 3. Level 16 would
        // also give 3 here, so its test writes 4 afterwards.
        SetGlobal("levelType", level <= 4 ? 0 : level <= 8 ? 1 : level <= 12 ? 2 : 3);
        for (const char* flag : {"darkLevel", "cemetary", "yetiLair", "blackMarket", "genUdjatEye",
                                 "genMarketEntrance", "madeMarketEntrance", "madeUdjatEye"})
            SetGlobal(flag, 0);
        SetGlobal("marketChance", 160);
        SetGlobal("goldChance", 160);
        // Puts the start room in a far cell, so its ban on creatures does not touch blocks laid
        // elsewhere. A test of that ban moves it.
        SetGlobal("startRoomX", 3);
        SetGlobal("startRoomY", 3);
        Set(Game(), "damsel", 0);
    }
    void Run() { CallScript("scrEntityGen", Game()); }
    // Counts the recorded treasure calls made with this block as self. It needs scrTreasureGen
    // stubbed before Run, as only stubbed calls are listed.
    int Treasures(CObjectInstance* block) {
        int n = 0;
        for (const SStubCall& c : StubCalls())
            n += c.script == "scrTreasureGen" && c.self == block;
        return n;
    }
    // A one-block ledge with two open cells below and above.
    CObjectInstance* Ledge(double x, double y) { return Lay(oBrick, x, y); }
};

TEST_F(EntityGen, MinesSkipShopsAndTheTopAndKeepCreaturesOutOfTheStartRoom) {
    RandLow();
    StubScript("scrTreasureGen");
    Area(2);
    SetPath(1, 1, 4);
    CObjectInstance* inShop = Ledge(200, 200);  // cell (1, 1)
    CObjectInstance* high = Ledge(100, 16);
    // Overrides the start room that Area set. It must be in place before Run, while the order
    // relative to laying the ledges does not matter.
    SetGlobal("startRoomX", 0);
    SetGlobal("startRoomY", 2);
    CObjectInstance* start = Ledge(48, 304);  // the cell above lies in (0, 2)
    CObjectInstance* plain = Ledge(400, 304);
    Run();
    EXPECT_EQ(Treasures(inShop), 0);
    EXPECT_EQ(Treasures(high), 0);
    EXPECT_EQ(Treasures(start), 1);
    EXPECT_EQ(Treasures(plain), 1);
    // Snakes stand one block above a ledge, 200 - 16 = 184, and the spider hangs one block below,
    // 304 + 16 = 320. The snake over the plain ledge shows that the rolls do win, so the gaps
    // elsewhere come from the place.
    EXPECT_FALSE(AnyAt(oSnake, 200, 184));
    EXPECT_FALSE(AnyAt(oSnake, 48, 288));
    EXPECT_FALSE(AnyAt(oGiantSpiderHang, 48, 320));
    EXPECT_TRUE(AnyAt(oSnake, 400, 288));
}

TEST_F(EntityGen, AtMostOneGiantSpiderAndOnlyInADarkLevelLamps) {
    RandLow();
    StubScript("scrTreasureGen");
    Area(3);
    SetGlobal("darkLevel", 1);
    // Nine ledges, at 64, 128 and so on to 576, each with room below. One gets the spider and the
    // other eight get lamps, hence the 8 expected.
    for (double x = 64; x <= 576; x += 64)
        Ledge(x, 160);
    Run();
    EXPECT_EQ(InstanceCount(oGiantSpiderHang), 1);
    EXPECT_EQ(InstanceCount(oLamp), 8);
    EXPECT_EQ(GetGlobalReal("giantSpider"), 1);
}

TEST_F(EntityGen, ArrowTrapsKeepAwayFromTheEntranceAndItsRow) {
    RandLow();
    StubScript("scrTreasureGen");
    Area(2);
    Lay(oEntrance, 160, 304);
    // Each trap candidate: a block with a wall on its right and two open cells on its left.
    struct SCase {
        double x, y;
        bool trap;
    };
    // Distances from the entrance at (160, 304): 48 and 96 px along its row are too near, 160 px
    // is far enough. The block at (192, 336) is in another row but only 32 px off each way, so it
    // is refused too.
    const SCase cases[] = {{208, 304, false},
                           {256, 304, false},
                           {320, 304, true},
                           {192, 336, false},
                           {400, 160, true}};
    for (const SCase& c : cases) {
        Lay(oBlock, c.x, c.y);
        Lay(oBrick, c.x + 16, c.y);
    }
    Lay(oBlock, 480, 400);  // no wall either side
    Run();
    for (const SCase& c : cases) {
        EXPECT_EQ(AnyAt(oArrowTrapLeft, c.x, c.y), c.trap) << c.x << " " << c.y;
        // A trap takes the place of its block, so exactly one of the two is found at each spot.
        EXPECT_EQ(AnyAt(oBlock, c.x, c.y), !c.trap);
    }
    EXPECT_TRUE(AnyAt(oBlock, 480, 400));
}

TEST_F(EntityGen, TheLockedChestGoesLeftOfTheExitElseRightElseIntoIt) {
    RandHigh();
    StubScript("scrTreasureGen");
    Area(3);
    SetGlobal("genUdjatEye", 1);
    // Three exits in one room try the three outcomes in a single run. This one is free on the
    // left, so the chest goes 8 px left and 8 px down, to (152, 168).
    Lay(oExit, 160, 160);
    Lay(oExit, 320, 160);
    // This brick fills the left spot, 320 - 8 = 312, so the chest goes to the right, 320 + 24 =
    // 344.
    Lay(oBrick, 312, 160);
    Lay(oExit, 480, 160);
    // With bricks at 472 and 504 both sides are taken, and the chest goes into the exit itself, at
    // 480 + 8 = 488.
    Lay(oBrick, 472, 160);
    Lay(oBrick, 504, 160);
    Run();
    EXPECT_TRUE(AnyAt(oLockedChest, 152, 168));
    EXPECT_TRUE(AnyAt(oLockedChest, 344, 168));
    EXPECT_TRUE(AnyAt(oLockedChest, 488, 168));
}

TEST_F(EntityGen, TheKeyReplacesAFreeTreasureNeverAnEmbeddedOne) {
    RandLow();
    StubScript("scrTreasureGen");
    Area(3);
    SetGlobal("genUdjatEye", 1);
    Lay(oExit, 160, 160);
    CObjectInstance* bars = Lay(oGoldBars, 400, 200);
    gm::Set(bars, "type", "Gold Bars");
    Run();
    // The key lies 4 px lower than the bars did, and the bars are gone: it replaces them and is
    // not added beside them.
    EXPECT_TRUE(AnyAt(oKey, 400, 204));
    EXPECT_EQ(InstanceCount(oGoldBars), 0);
    EXPECT_EQ(GetGlobalReal("madeUdjatEye"), 1);
    Stop();

    RandLow();
    StubScript("scrTreasureGen");
    Area(3);
    SetGlobal("genUdjatEye", 1);
    Lay(oExit, 160, 160);
    Lay(oBrick, 400, 192);
    Lay(oGoldBars, 404, 196);
    Run();
    EXPECT_EQ(InstanceCount(oKey), 0);
    EXPECT_EQ(InstanceCount(oGoldBars), 1);
    EXPECT_EQ(GetGlobalReal("madeUdjatEye"), 0);
}

TEST_F(EntityGen, LushGravesHoldOneShotgunAndAvoidTheSeams) {
    // Every chance holds but the spear trap's, which would take the graves.
    StubScript("rand",
               [](const SStubCall& c) { return c.arguments.at(1) == 12 ? 2 : c.arguments.at(0); });
    StubScript("scrTreasureGen");
    Area(6);
    SetGlobal("cemetary", 1);
    Row(oLush, 128, 240, 304);
    Run();
    EXPECT_EQ(InstanceCount(oShotgun), 1);
    int ash = 0;
    for (CObjectInstance* grave : All(oGrave)) {
        const double x = GetReal(grave, "x");
        // Both columns lie within the row of soil from 128 to 240, so a grave could stand there if
        // the seam were not left out.
        EXPECT_TRUE(x != 160 && x != 176) << x;
        ash += GetReal(grave, "sprite_index") == res::sprite::sGraveAsh;
    }
    EXPECT_EQ(ash, 1);
    CObjectInstance* gun = First(oShotgun);
    EXPECT_EQ(GetReal(gun, "cost"), 0);
    EXPECT_EQ(GetReal(gun, "forSale"), 0);
    // The shotgun lies inside the soil under its grave.
    EXPECT_TRUE(AnyAt(oGrave, GetReal(gun, "x") - 8, GetReal(gun, "y") - 24));
}

TEST_F(EntityGen, TikiTorchesOnlyInTheDark) {
    for (double dark : {0.0, 1.0}) {
        SCOPED_TRACE(dark);
        RandLow();
        StubScript("scrTreasureGen");
        Area(6);
        SetGlobal("darkLevel", dark);
        Lay(oEntrance, 48, 48);
        Lay(oLush, 400, 304);
        Lay(oLush, 400, 320);
        Run();
        // The loop value doubles as the expected count: 0 means no torch and one spear trap, 1
        // means one torch and no trap.
        EXPECT_EQ(InstanceCount(oTikiTorch), dark);
        EXPECT_EQ(InstanceCount(oSpearTrapBottom), 1 - dark);
        Stop();
    }
}

TEST_F(EntityGen, ADueMarketEntranceComesEvenWhenEveryRollFails) {
    RandHigh();
    StubScript("scrTreasureGen");
    Area(7);
    SetGlobal("genMarketEntrance", 1);
    SetGlobal("marketChance", 1000);
    Set(Lay(oLush, 400, 288), "invincible", 0);
    Set(Lay(oLush, 400, 304), "invincible", 0);
    Run();
    ASSERT_EQ(InstanceCount(oXMarket), 1);
    EXPECT_TRUE(AnyAt(oXMarket, 400, 288));
    EXPECT_EQ(GetGlobalReal("madeMarketEntrance"), 1);
    // The chance drops by one, from 1000 to 999, although two blocks were laid.
    EXPECT_EQ(GetGlobalReal("marketChance"), 999);
}

TEST_F(EntityGen, IceKeepsCreaturesAboveTheLowRowsAndSpringTrapsOnStone) {
    RandLow();
    StubScript("scrTreasureGen");
    Area(10, res::room::rLevel2);
    Lay(oEntrance, 48, 48);
    Lay(oExit, 600, 48);
    CObjectInstance* stone = Lay(oDark, 320, 304);
    // Sets the plain stone sprite outright, so the result does not hang on the look the block's
    // Create gave it.
    Set(stone, "sprite_index", res::sprite::sDark);
    Lay(oIce, 400, 304);   // not stone: a yeti
    Lay(oDark, 320, 592);  // too low for anything above it
    Lay(oDark, 600, 96);   // too near the exit for a spring trap
    Run();
    EXPECT_TRUE(AnyAt(oSpringTrap, 320, 288));
    EXPECT_TRUE(AnyAt(oYeti, 400, 288));
    EXPECT_FALSE(AnyAt(oSpringTrap, 600, 80));
    // 576 is the cell right above the low block, 592 - 16. With every roll winning, only the
    // height limit can keep it empty.
    for (int object : {oUFO, oSpringTrap, oYeti})
        EXPECT_FALSE(AnyAt(object, 320, 576));
}

TEST_F(EntityGen, LevelFourteenHasOneGoldDoorOverAnInvincibleBlock) {
    RandHigh();
    StubScript("scrTreasureGen");
    Area(14);
    // Long odds on top of failing rolls: the door has to come because it is due, not because a
    // roll won it.
    SetGlobal("goldChance", 1000);
    Row(oTemple, 320, 400, 304);
    Run();
    ASSERT_EQ(InstanceCount(oGoldDoor), 1);
    CObjectInstance* door = First(oGoldDoor);
    bool under = false;
    for (CObjectInstance* t : All(oTemple))
        if (GetReal(t, "x") == GetReal(door, "x") && GetReal(t, "y") == GetReal(door, "y") + 16)
            under = GetReal(t, "invincible") == 1;
    EXPECT_TRUE(under);
    EXPECT_EQ(GetGlobalReal("genTombLord"), 0);
}

TEST_F(EntityGen, LevelThirteenAlwaysRollsATombLord) {
    RandHigh();
    StubScript("scrTreasureGen");
    Area(13);
    // No blocks are laid, so the flag does not depend on finding a place for anything.
    Run();
    EXPECT_EQ(GetGlobalReal("genTombLord"), 1);
    EXPECT_EQ(InstanceCount(oGoldDoor), 0);
}

TEST_F(EntityGen, ADarkLevelGetsAFlareCrateByTheEntrance) {
    StubScript("scrTreasureGen");
    Area(16, res::room::rRorir);
    SetGlobal("levelType", 4);
    SetGlobal("darkLevel", 1);
    SetGlobal("cleanSolids", 1);
    Lay(oEntrance, 160, 160);
    // The brick takes the left side, so the crate goes right of the entrance: 160 + 24 = 184, and
    // 160 + 8 = 168.
    Lay(oBrick, 144, 160);
    Run();
    EXPECT_TRUE(AnyAt(oFlareCrate, 184, 168));
    // It was set to 1 before Run, so the 0 shows that the script cleared it.
    EXPECT_EQ(GetGlobalReal("cleanSolids"), 0);
    EXPECT_EQ(GetGlobalReal("lockedChestChance"), 8);
}

}  // namespace
}  // namespace game_test
