// The jungle and the black market: the idol's trap timers, the tall vine blocks, trees, the
// lake exit, and the market's stall types, Ankh shop and lamps.
#include "game/resource_index.h"
#include "game/templates/template_sets.h"
#include "tests/game/templates/room_fixture.h"

namespace game_test {
namespace {

using namespace res::object;

// Builds single jungle or market cells in a bare level and checks the instances and text left
// behind. Cases that need a fixed layout hand a template to Passes; the lake and market cases run
// a whole generator through Run, after setting the globals or path for it. Instances stay in the
// room between runs of one test, so counts add up across cells and each run gets a cell of its
// own. ScriptRand, where used, comes before StartLevel, and CellAt works only after it.
TEST_F(RoomTemplates, IdolTrapBlocksCountDownFromTheIdolOutward) {
    StartLevel();
    Passes(rooms::JungleArea(), CellAt(1, 1), rooms::Jungle().side[8].text);
    std::vector<std::pair<double, double>> timers;
    const int count = InstanceCount(oTrapBlock);
    for (int k = 0; k < count; ++k) {
        CObjectInstance* trap =
            gm::Instance(int32_t(CallReal("instance_find", {double(oTrapBlock), double(k)})));
        timers.emplace_back(GetReal(trap, "x"), GetReal(trap, "deathTimer"));
    }
    // Pairs sort by x first, so the comparison doesn't depend on the order in which instance_find
    // hands the blocks out.
    std::sort(timers.begin(), timers.end());
    // Cell (1, 1) starts at x 176, so these are its columns 2 to 7. The two middle blocks wait
    // longest, and the delay drops by 16 for each tile away from them: 32, 16, 0.
    const std::vector<std::pair<double, double>> expected = {{208, 0},  {224, 16}, {240, 32},
                                                             {256, 32}, {272, 16}, {288, 0}};
    EXPECT_EQ(timers, expected);
    // With no idol made before it in the room, a trap block has no delay.
    Passes(rooms::JungleArea(), CellAt(2, 2), TemplateAt(1, "B").c_str());
    CObjectInstance* lone = nullptr;
    for (int k = 0; k < InstanceCount(oTrapBlock); ++k) {
        CObjectInstance* trap =
            gm::Instance(int32_t(CallReal("instance_find", {double(oTrapBlock), double(k)})));
        // The first cell's blocks are still in the room, at x 208 to 288. Cell (2, 2) starts at 16
        // + 2 * 160 = 336, so this x singles out the new one.
        if (GetReal(trap, "x") == 336) lone = trap;
    }
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(GetReal(lone, "deathTimer"), 0);
}

TEST_F(RoomTemplates, AVineMarkerInRowFourFillsTheLastFourRows) {
    ScriptRand();
    StartLevel();
    CObjectInstance* cell = CellAt(1, 1);
    Passes(rooms::JungleArea(), cell, TemplateAt(41, "V").c_str());
    // Position 41 is index 40, the start of row 4 counting from 0. Scripted draws give the lowest
    // value, which keeps the chosen block fixed; its L's number 3 + 3 + 2 + 1, the nine vines
    // counted below.
    EXPECT_EQ(Text(cell).substr(40),
              "L0L0L00000"
              "L0L0L00000"
              "L000L00000"
              "L000000000");
    EXPECT_EQ(InstanceCount(oVine), 9);
}

TEST_F(RoomTemplates, TreesGrowOnFreeGroundWithAlternatingBranches) {
    StartLevel();
    for (int seed = 1; seed <= 8; ++seed) {
        Call("random_set_seed", {double(seed)});
        // Each seed gets an untouched cell: seeds 1 to 4 fill columns 0 to 3 of row 1, and seeds 5
        // to 8 the same columns of row 2. An earlier tree would otherwise stand in the way of the
        // next.
        const std::vector<Made> made = Passes(
            rooms::JungleArea(), CellAt((seed - 1) % 4, 1 + seed / 5), TemplateAt(75, "T").c_str());
        ASSERT_FALSE(made.empty());
        // The record is in making order and the trunk's base is made first, so its x tells right
        // branches from left ones.
        const double x = std::get<1>(made[0]);
        std::vector<double> trunk, right, left;
        std::vector<Made> leaves;
        for (const Made& m : made) {
            const auto& [object, mx, my] = m;
            if (object == oTree) trunk.push_back(my);
            if (object == oTreeBranch) (mx > x ? right : left).push_back(my);
            if (object == oLeaves) leaves.push_back(m);
        }
        ASSERT_GE(trunk.size(), 2u) << seed;
        EXPECT_LE(trunk.size(), 6u) << seed;
        // Pieces are recorded from the ground up, so y falls along each side. Two branches 16
        // apart would sit on neighbouring trunk pieces; the strict comparison rejects that gap.
        for (const std::vector<double>* side : {&right, &left})
            for (size_t k = 1; k < side->size(); ++k)
                EXPECT_LT((*side)[k], (*side)[k - 1] - 16) << seed;  // never on two in a row
        ASSERT_EQ(leaves.size(), 2u);
        EXPECT_EQ(leaves[0], Made(oLeaves, x - 16, trunk.back()));
        EXPECT_EQ(leaves[1], Made(oLeaves, x + 16, trunk.back()));
    }
}

TEST_F(RoomTemplates, JungleTreesLookTwoTilesAboveMarketTreesOne) {
    StartLevel();
    // Cell (1, 2): the tree's base at (240, 384); a block up and to the right at (256, 336).
    Create(oBrick, 256, 336);
    // The tree's second piece would stand at y 368, and two tiles above that is 336, the block's
    // row. The trunk therefore stays one piece high, with its leaves beside the base.
    std::vector<Made> made = Passes(rooms::JungleArea(), CellAt(1, 2), TemplateAt(75, "T").c_str());
    EXPECT_EQ(made,
              std::vector<Made>({{oTree, 240, 384}, {oLeaves, 224, 384}, {oLeaves, 256, 384}}));
    // The market's tree sees the block only from the next piece up.
    Create(oBrick, 256 + 160, 336);
    // Here the base is at (400, 384). One tile above 368 is 352, which is free, so a second piece
    // fits; one tile above 352 is 336, so the third doesn't.
    made = Passes(rooms::MarketArea(), CellAt(2, 2), TemplateAt(75, "T").c_str());
    EXPECT_EQ(MadeOf(made, oTree).size(), 2u);
    EXPECT_EQ(MadeOf(made, oLeaves), std::vector<Made>({{oLeaves, 384, 368}, {oLeaves, 416, 368}}));
}

TEST_F(RoomTemplates, TheLakeExitsOwnDoorSetsTheExit) {
    ScriptRand();
    StartLevel();
    // StartLevel clears this global, so it has to be set afterwards.
    SetGlobal("lake", 1);
    CObjectInstance* cell = CellAt(3, 3);
    Run("scrRoomGen2", cell);
    EXPECT_EQ(RandRanges(cell).front(), std::make_pair(5.0, 5.0));
    // Cell (3, 3) starts at (496, 400); the door is five tiles right and one down from there.
    EXPECT_EQ(GetGlobalReal("exitX"), 496 + 80);
    EXPECT_EQ(GetGlobalReal("exitY"), 400 + 16);
    EXPECT_EQ(InstanceCount(oExit), 1);
    EXPECT_GT(InstanceCount(oWaterSwim), 40);
}

TEST_F(RoomTemplates, MarketStallsTakeEachTypeOnceThenGeneral) {
    StartLevel();
    Call("random_set_seed", {3});
    const std::pair<int, int> stalls[] = {{0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    std::vector<std::string> types;
    for (const auto& [c, r] : stalls) {
        SetPath(c, r, 4);
        Run("scrRoomGenMarket", CellAt(c, r));
        types.push_back(Text(CellAt(c, r), "shopType"));
    }
    // The seeded draw decides which stall gets which type, so the first five are compared sorted.
    // By the sixth no unused type is left.
    std::vector<std::string> first(types.begin(), types.begin() + 5);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, std::vector<std::string>({"Bomb", "Clothing", "General", "Rare", "Weapon"}));
    EXPECT_EQ(types[5], "General");
    for (const char* flag :
         {"genSupplyShop", "genBombShop", "genWeaponShop", "genRareShop", "genClothingShop"})
        EXPECT_EQ(GameFlag(flag), 1) << flag;

    // The rightmost column's shop is the Ankh shop; the market's lamps are never red.
    Set(Game(), "damsel", 1);
    SetPath(3, 1, 4);
    Run("scrRoomGenMarket", CellAt(3, 1));
    EXPECT_EQ(Text(CellAt(3, 1), "shopType"), "Ankh");
    EXPECT_EQ(InstanceCount(oAnkh), 1);
    EXPECT_EQ(InstanceCount(oLampRed), 0);
    EXPECT_EQ(InstanceCount(oLamp), 13);  // two in each stall, one by the Ankh
}

}  // namespace
}  // namespace game_test
