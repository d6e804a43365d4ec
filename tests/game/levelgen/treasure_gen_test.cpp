// scrTreasureGen: the keep-out around doors and the idol, the web chances with and without a
// menu and in ice, the locked chest by the eighth nook, one free damsel, and a blocked top.
#include "tests/game/levelgen/level_room.h"

namespace game_test {
namespace {

using namespace res::object;

class TreasureGen : public LevelRoom {
protected:
    void Level(int level, double area) {
        Empty();
        SetGlobal("currLevel", level);
        SetGlobal("levelType", area);
        SetGlobal("genUdjatEye", 0);
        SetGlobal("LockedChest", 0);
        SetGlobal("lockedChestChance", 8);
        Set(Game(), "damsel", 0);
    }
    // A nook: a floor block under a ceiling two cells up, a wall beside the cell above.
    CObjectInstance* Nook(double x, double y) {
        CObjectInstance* floor = Lay(oBrick, x, y);
        Lay(oBrick, x, y - 32);
        Lay(oBrick, x - 16, y - 16);
        return floor;
    }
    // A pit: walls on both sides of the cell above, no ceiling.
    CObjectInstance* Pit(double x, double y) {
        CObjectInstance* floor = Lay(oBrick, x, y);
        Lay(oBrick, x - 16, y - 16);
        Lay(oBrick, x + 16, y - 16);
        return floor;
    }
    void Treasure(CObjectInstance* block) { CallScript("scrTreasureGen", block); }
    // The upper bounds of the rand draws made as the block since the last block was laid.
    std::vector<double> Draws(CObjectInstance* block) {
        std::vector<double> out;
        for (const SStubCall& c : CallsSinceLaid())
            if (c.script == "rand" && c.self == block) out.push_back(c.arguments.at(1));
        return out;
    }
};

TEST_F(TreasureGen, NothingAndNoDrawNearDoorsOrTheIdol) {
    RandLow();
    Level(2, 0);
    Lay(oEntrance, 160, 144);
    CObjectInstance* nearDoor = Lay(oBrick, 176, 176);
    Lay(oGoldIdol, 400, 144);
    CObjectInstance* nearIdol = Lay(oBrick, 440, 176);
    CObjectInstance* far = Lay(oBrick, 320, 400);
    Treasure(nearDoor);
    Treasure(nearIdol);
    EXPECT_EQ(RandCalls(), 0);
    Treasure(far);
    EXPECT_EQ(RandCalls(far), 1);
    EXPECT_EQ(InstanceCount(oRock), 1);
}

TEST_F(TreasureGen, WebChancesInANookAndAPitWithoutAMenuAndNoneInIce) {
    RandHigh();
    Level(2, 0);
    CObjectInstance* nook = Nook(160, 200);
    CObjectInstance* pit = Pit(400, 200);
    Treasure(nook);
    Treasure(pit);
    ASSERT_GE(Draws(nook).size(), 3u);
    EXPECT_EQ(Draws(nook)[2], 5);
    ASSERT_GE(Draws(pit).size(), 3u);
    EXPECT_EQ(Draws(pit)[2], 10);
}

TEST_F(TreasureGen, AnIceNookDrawsNoWebAndAMenuMakesWebsRare) {
    StubScript("rand", [](const SStubCall& c) {
        // The litter rolls fail; every other 1 in N holds.
        return c.arguments.at(1) == 100 || c.arguments.at(1) == 40 ? 2 : c.arguments.at(0);
    });
    Level(10, 2);
    CObjectInstance* nook = Nook(160, 200);
    Treasure(nook);
    EXPECT_EQ(InstanceCount(oWeb), 0);
    EXPECT_EQ(Draws(nook), (std::vector<double>{100, 40, 10}));  // straight to the crate
    EXPECT_EQ(InstanceCount(oCrate), 1);
    Stop();

    StubScript("rand", [](const SStubCall& c) {
        return c.arguments.at(1) == 100 || c.arguments.at(1) == 40 ? 2 : c.arguments.at(0);
    });
    Level(2, 0);
    CObjectInstance* menuNook = Nook(160, 200);
    Set(Lay(oMenu, 160, 200), "sprite_index", res::sprite::sBrick);
    Treasure(menuNook);
    EXPECT_EQ(Draws(menuNook), (std::vector<double>{100, 40, 60}));
    EXPECT_EQ(InstanceCount(oWeb), 1);
}

TEST_F(TreasureGen, TheLockedChestComesByTheEighthNookThatTries) {
    RandHigh();
    Level(3, 0);
    SetGlobal("genUdjatEye", 1);
    std::vector<CObjectInstance*> nooks;
    for (int k = 0; k < 9; ++k)
        nooks.push_back(Nook(64 + 64 * k, 300));
    for (int k = 0; k < 9; ++k) {
        Treasure(nooks[size_t(k)]);
        EXPECT_EQ(InstanceCount(oLockedChest), k >= 7 ? 1 : 0) << k;
        EXPECT_EQ(GetGlobalReal("lockedChestChance"), k >= 7 ? 1 : 7 - k);
    }
    // Until it stands, a nook that reaches the roll gets nothing else.
    EXPECT_EQ(InstanceCount(oCrate) + InstanceCount(oChest) + InstanceCount(oGoldBar), 0);
}

TEST_F(TreasureGen, AtMostOneDamselAndSheIsFree) {
    StubScript("rand", [](const SStubCall& c) {
        const double n = c.arguments.at(1);
        return n == 8 ? 1 : n == 1 ? 1 : 2;  // only the damsel's 1 in 8 holds
    });
    Level(2, 0);
    CObjectInstance* a = Nook(160, 200);
    CObjectInstance* b = Nook(400, 200);
    Treasure(a);
    Treasure(b);
    ASSERT_EQ(InstanceCount(oDamsel), 1);
    CObjectInstance* damsel = First(oDamsel);
    EXPECT_EQ(GetReal(damsel, "cost"), 0);
    EXPECT_EQ(GetReal(damsel, "forSale"), 0);
    EXPECT_EQ(GetReal(Game(), "damsel"), 1);
    EXPECT_EQ(GetReal(a, "obj"), GetReal(damsel, "id"));
}

TEST_F(TreasureGen, ABlockWithASolidAboveGetsNothing) {
    RandLow();
    Level(2, 0);
    CObjectInstance* block = Lay(oBrick, 160, 200);
    Lay(oBrick, 160, 184);
    Treasure(block);
    EXPECT_EQ(RandCalls(block), 0);
    EXPECT_EQ(GetReal(block, "blockedAbove"), 1);
}

}  // namespace
}  // namespace game_test
