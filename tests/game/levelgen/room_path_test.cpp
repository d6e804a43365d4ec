// scrLevelGen and scrSetRoomPath: the walk's shape over many seeds, the shop beside the path,
// the black-market layouts, the pits, the lake, the city of gold and the ice features.
#include <set>

#include "tests/game/levelgen/level_room.h"

namespace game_test {
namespace {

// Runs scrLevelGen over many seeds as an idle oGame and checks the grid of room codes it leaves in
// roomPath. Walk clears the grid, sets the level and area, seeds the generator and only then calls
// the script; the tests read the result through Path, Count and the start and end globals. Odds
// and feature flags are set before Walk, which does not reset them. A test that loops over seeds
// therefore puts back whatever flag an earlier walk may have changed.
class RoomPath : public LevelRoom {
protected:
    void SetUp() override {
        Empty(res::room::rTitle);
        for (const char* flag :
             {"madeBlackMarket", "genBlackMarket", "cityOfGold", "lake", "madeMoai"})
            SetGlobal(flag, 0);
    }
    // One path for the level from the seed, on a cleared grid.
    void Walk(int level, double area, double seed) {
        ClearPath();
        SetGlobal("currLevel", level);
        SetGlobal("levelType", area);
        Seed(seed);
        CallScript("scrLevelGen", Game());
    }
    // Row 4 is left out unless rows is 5, so by default a lake's bottom row is not counted.
    int Count(double code, int rows = 4) {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < rows; ++j)
                n += Path(i, j) == code;
        return n;
    }
    bool Sideways(int i, int j) { return Path(i, j) == 1 || Path(i, j) == 2; }
    // Tells whether a shop could have been placed: a free cell in columns 0 to 2 needs a 1 or 2 on
    // its right, and one in column 3 needs it on its left, in column 2.
    bool ShopCandidateExists() {
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                if (Path(i, j) == 0 &&
                    ((i < 3 && Sideways(i + 1, j)) || (i == 3 && Sideways(2, j))))
                    return true;
        return false;
    }
};

TEST_F(RoomPath, TheWalkRunsFromTheTopRowToRowThreeWithOneShopBesideIt) {
    for (int level : {1, 2, 3}) {
        for (int seed = 0; seed < 500; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            Walk(level, 0, seed);
            const int start = int(GetGlobalReal("startRoomX"));
            ASSERT_EQ(GetGlobalReal("startRoomY"), 0);
            EXPECT_TRUE(Path(start, 0) == 1 || Path(start, 0) == 2 || Path(start, 0) == 7);
            // Asserted, not just expected, because the checks after it make sense only for a walk
            // that starts in row 0.
            ASSERT_EQ(GetGlobalReal("endRoomY"), 3);
            const int end = int(GetGlobalReal("endRoomX"));
            EXPECT_TRUE(Path(end, 3) == 1 || Path(end, 3) == 3);
            // Rows start at 1 since the cell above is read. A 3 is entered from above, so the cell
            // over it has to be a 2, the code with a way down.
            for (int i = 0; i < 4; ++i)
                for (int j = 1; j < 4; ++j)
                    if (Path(i, j) == 3) {
                        EXPECT_EQ(Path(i, j - 1), 2);
                    }
            // Codes 4 and 5 are both shops and differ in the side the path lies on: right of a 4,
            // left of a 5. The 5 occurs only in column 3, which has no right neighbour.
            const int shops = Count(4) + Count(5);
            ASSERT_LE(shops, 1);
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    if (Path(i, j) == 4) {
                        EXPECT_TRUE(i < 3 && Sideways(i + 1, j));
                    }
                    if (Path(i, j) == 5) {
                        EXPECT_TRUE(i == 3 && Sideways(2, j));
                    }
                }
            if (level == 1) {
                EXPECT_EQ(shops, 0);
            }
            // A level 2 without a shop is accepted only when no free cell qualified. Level 3 is
            // held just to the limit of one.
            if (level == 2 && shops == 0) {
                EXPECT_FALSE(ShopCandidateExists());
            }
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(Path(i, 4), 0);
        }
    }
}

TEST_F(RoomPath, ASnakePitTakesThreeFreeCellsOfAColumn) {
    // With odds of 1 in 1 the roll itself cannot fail, yet a seed whose walk leaves no fitting
    // column still makes no pit, and the loop skips it.
    SetGlobal("probSnakePit", 1);
    int pits = 0;
    for (int seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        Walk(3, 0, seed);
        ASSERT_LE(Count(7), 1);
        if (Count(7) == 0) continue;
        ++pits;
        EXPECT_EQ(GetGlobalReal("snakePit"), 1);
        // Reading down the column, a pit from row 0 is 7, 8, 8, 9 or 7, 8, 9 over a path cell;
        // from row 1 it is 7, 8, 9 under a used cell.
        for (int i = 0; i < 4; ++i) {
            if (Path(i, 0) == 7) {
                EXPECT_EQ(Path(i, 1), 8);
                // Four tall when row 3 was free, else three on top of a path cell.
                if (Path(i, 3) == 9) {
                    EXPECT_EQ(Path(i, 2), 8);
                } else {
                    EXPECT_TRUE(Path(i, 2) == 9 && Path(i, 3) != 0);
                }
            }
            if (Path(i, 1) == 7) {
                EXPECT_NE(Path(i, 0), 0);
                EXPECT_EQ(Path(i, 2), 8);
                EXPECT_EQ(Path(i, 3), 9);
            }
        }
    }
    // Keeps the test from passing on skipped seeds alone: more than 40 of the 200 must have made a
    // pit.
    EXPECT_GT(pits, 40);
}

TEST_F(RoomPath, TheBlackMarketHasFourFixedLayouts) {
    using Grid = std::vector<std::vector<int>>;
    // These grids are written row first, as they look on screen, while Path takes the column
    // first: the 3 that ends the first row of a is Path(3, 0).
    const Grid a = {{1, 2, 1, 3}, {4, 2, 4, 2}, {4, 2, 4, 2}, {4, 2, 5, 4}};
    const Grid b = {{1, 2, 2, 3}, {4, 4, 2, 5}, {4, 4, 2, 2}, {4, 4, 2, 4}};
    const Grid c = {{2, 4, 4, 2}, {2, 4, 4, 2}, {2, 4, 5, 4}, {3, 1, 1, 3}};
    std::set<std::string> seen;
    for (int seed = 0; seed < 80; ++seed) {
        // Each walk sets madeBlackMarket to 1, so without this reset only the first seed would
        // make a market.
        SetGlobal("madeBlackMarket", 0);
        SetGlobal("genBlackMarket", 1);
        Walk(6, 1, seed);
        Grid grid(4, std::vector<int>(4));
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                grid[size_t(j)][size_t(i)] = int(Path(i, j));
        const int ex = int(GetGlobalReal("endRoomX")), ey = int(GetGlobalReal("endRoomY"));
        EXPECT_EQ(GetGlobalReal("blackMarket"), 1);
        EXPECT_EQ(GetGlobalReal("madeBlackMarket"), 1);
        EXPECT_EQ(GetGlobalReal("startRoomX"), 0);
        // Grid a stands for two layouts that only the exit tells apart, at column 3 of row 0 or
        // column 1 of row 3. The set drops repeats, so a size of four means each layout came up at
        // least once.
        if (grid == a && ex == 3 && ey == 0)
            seen.insert("1");
        else if (grid == a && ex == 1 && ey == 3)
            seen.insert("3");
        else if (grid == b && ex == 3 && ey == 0)
            seen.insert("2");
        else if (grid == c && ex == 3 && ey == 3)
            seen.insert("4-7");
        else
            ADD_FAILURE() << "seed " << seed << " made another layout";
    }
    EXPECT_EQ(seen.size(), 4u);
    // Once made, a later lush level walks as usual.
    SetGlobal("genBlackMarket", 1);
    // madeBlackMarket is still 1 from the last seed and outweighs genBlackMarket.
    Walk(7, 1, 5);
    EXPECT_EQ(GetGlobalReal("blackMarket"), 0);
}

TEST_F(RoomPath, TheSacrificePitColumnIsNeverWalked) {
    SetGlobal("probSacPit", 1);
    for (int seed = 0; seed < 100; ++seed) {
        SCOPED_TRACE(seed);
        // Zeroed for each seed, so that the 1s expected at the end come from this walk.
        Set(Game(), "idol", 0);
        Set(Game(), "damsel", 0);
        Walk(13, 3, seed);
        ASSERT_EQ(GetGlobalReal("sacrificePit"), 1);
        ASSERT_EQ(Count(7), 1);
        for (int i = 0; i < 4; ++i)
            if (Path(i, 0) == 7) {
                EXPECT_NE(i, int(GetGlobalReal("startRoomX")));
                EXPECT_EQ(Path(i, 1), 8);
                EXPECT_EQ(Path(i, 2), 8);
                EXPECT_EQ(Path(i, 3), 9);
            }
        EXPECT_EQ(GetReal(Game(), "idol"), 1);
        EXPECT_EQ(GetReal(Game(), "damsel"), 1);
    }
}

TEST_F(RoomPath, ALakeFillsTheLastTwoRows) {
    SetGlobal("lake", 1);
    for (int seed = 0; seed < 100; ++seed) {
        SCOPED_TRACE(seed);
        Walk(6, 1, seed);
        const int end = int(GetGlobalReal("endRoomX"));
        int nines = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Path(i, 3), 8);
            EXPECT_TRUE(Path(i, 4) == 7 || Path(i, 4) == 9);
            nines += Path(i, 4) == 9;
        }
        // Row 4 holds one 9 and three 7s, and the exit's column is among the 7s.
        EXPECT_EQ(nines, 1);
        EXPECT_EQ(Path(end, 4), 7);
    }
}

TEST_F(RoomPath, TheCityOfGoldRoomSitsInRowTwo) {
    SetGlobal("cityOfGold", 1);
    Walk(14, 3, 3);
    int gold = 0;
    // One 6 in row 2 and one in the whole grid together show that there is no second room
    // elsewhere.
    for (int i = 0; i < 4; ++i)
        gold += Path(i, 2) == 6;
    EXPECT_EQ(gold, 1);
    EXPECT_EQ(Count(6), 1);
}

TEST_F(RoomPath, TheMoaiComesByLevelTwelveThenTheCraftOrALair) {
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        // Reset once per seed and not per level, because levels 9 to 12 share one moai between
        // them.
        SetGlobal("madeMoai", 0);
        SetGlobal("probAlien", 1);
        int moai = 0;
        for (int level = 9; level <= 12; ++level) {
            // Read before the walk, which may set the flag itself; on the level that makes the
            // moai the craft is still expected to be 0.
            const bool made = GetGlobalReal("madeMoai") == 1;
            // Gives every walk its own seed: 9 to 12 for seed 0, 13 to 16 for seed 1.
            Walk(level, 2, seed * 4 + level);
            moai += Count(6);
            for (int i = 0; i < 4; ++i) {
                EXPECT_NE(Path(i, 0), 6);
                EXPECT_NE(Path(i, 3), 6);
            }
            // Before the moai stands no craft is rolled, after it the craft is certain here.
            EXPECT_EQ(GetGlobalReal("alienCraft"), made);
        }
        EXPECT_EQ(moai, 1);
        EXPECT_EQ(GetGlobalReal("madeMoai"), 1);
        // The craft's level keeps the idol room and the kissing parlour out; a lair's does not.
        Set(Game(), "idol", 0);
        Set(Game(), "damsel", 0);
        Walk(10, 2, seed);
        EXPECT_EQ(GetGlobalReal("alienCraft"), 1);
        EXPECT_EQ(Count(7), 1);
        EXPECT_EQ(Count(9), 1);
        EXPECT_EQ(GetReal(Game(), "idol"), 1);
        EXPECT_EQ(GetReal(Game(), "damsel"), 1);
        Set(Game(), "idol", 0);
        Set(Game(), "damsel", 0);
        // Odds of 1 in 100000 all but rule out the craft, which leaves the level to the lair at 1
        // in 1.
        SetGlobal("probAlien", 100000);
        SetGlobal("probYetiLair", 1);
        Walk(11, 2, seed);
        EXPECT_EQ(GetGlobalReal("yetiLair"), 1);
        EXPECT_EQ(GetGlobalReal("alienCraft"), 0);
        EXPECT_EQ(GetReal(Game(), "idol"), 0);
        EXPECT_EQ(GetReal(Game(), "damsel"), 0);
    }
}

TEST_F(RoomPath, SetRoomPathWritesOneRowFromTheColumn) {
    // The arguments are column 1, row 2 and then the codes for columns 1, 2 and 3. Column 0 and
    // the row below keep the 0 from SetUp.
    CallScript("scrSetRoomPath", Game(), {1, 2, 7, 8, 9});
    EXPECT_EQ(Path(0, 2), 0);
    EXPECT_EQ(Path(1, 2), 7);
    EXPECT_EQ(Path(2, 2), 8);
    EXPECT_EQ(Path(3, 2), 9);
    EXPECT_EQ(Path(1, 3), 0);
}

}  // namespace
}  // namespace game_test
