// scrLevelGen and scrSetRoomPath: the walk of room cells from the top row to the exit, the
// black-market layouts, and the pits, lake, city of gold, ice features and shop around it.
#include <initializer_list>

#include "game/levelgen/levelgen.h"
#include "game/shared/game_code.h"

namespace {

using namespace lg;

// Fills a grid of room codes, four columns by four rows plus an extra row 4 for the lake, and
// records start, exit and special features in globals. ScrLevelGen drives it: a black market
// replaces everything else, otherwise a sacrifice pit goes in first, the walk lays the path around
// it, and later features write over the path or into cells that are still 0. The shop comes last
// because it needs what is left free. ScrLevelGen itself zeroes row 4 alone, so rows 0 to 3 have
// to be zero on entry.
double Area() {
    return gm::GlobalReal("levelType");
}
bool Free(int column, int row) {
    return Real_CompiledEq(Path(column, row), 0);
}
// Code 3, a cell entered from above, does not count, nor do the feature codes from 4 up.
bool OnPathSideways(int column, int row) {
    return Real_CompiledEq(Path(column, row), 1) || Real_CompiledEq(Path(column, row), 2);
}
int Whole(double v) {
    return Real_ToInt32(v);
}

// Writes a row from column 0 on, one code for each column.
void Row(int row, std::initializer_list<int> codes) {
    int column = 0;
    for (int code : codes)
        SetPath(column++, row, code);
}

// Writes all sixteen cells of rows 0 to 3, so the start cell that ScrLevelGen has already marked
// is replaced along with its start column.
void BlackMarket(Inst* self) {
    gm::SetGlobal("blackMarket", 1);
    gm::SetGlobal("startRoomX", 0);
    gm::SetGlobal("startRoomY", 0);
    // The default exit, which holds for layouts 4 to 7; the block at the end moves it for layouts
    // 1 to 3.
    gm::SetGlobal("endRoomX", 3);
    gm::SetGlobal("endRoomY", 3);
    // While this stays set, ScrLevelGen builds no second market and Shop places no ordinary shop.
    gm::SetGlobal("madeBlackMarket", 1);
    const double layout = gm::Call(self, self, "irandom_range", {1, 7}).Real();
    // Layouts 1 and 3 share one grid and differ in their exit, (3, 0) against (1, 3); layout 2 has
    // its own grid, and 4 to 7 share the third, so that one comes up four times in seven.
    if (Real_CompiledLe(layout, 3) && !Real_CompiledEq(layout, 2)) {
        Row(0, {1, 2, 1, 3});
        Row(1, {4, 2, 4, 2});
        Row(2, {4, 2, 4, 2});
        Row(3, {4, 2, 5, 4});
    } else if (Real_CompiledEq(layout, 2)) {
        Row(0, {1, 2, 2, 3});
        Row(1, {4, 4, 2, 5});
        Row(2, {4, 4, 2, 2});
        Row(3, {4, 4, 2, 4});
    } else {
        Row(0, {2, 4, 4, 2});
        Row(1, {2, 4, 4, 2});
        Row(2, {2, 4, 5, 4});
        Row(3, {3, 1, 1, 3});
    }
    if (Real_CompiledEq(layout, 1) || Real_CompiledEq(layout, 2)) {
        gm::SetGlobal("endRoomX", 3);
        gm::SetGlobal("endRoomY", 0);
    } else if (Real_CompiledEq(layout, 3)) {
        gm::SetGlobal("endRoomX", 1);
        gm::SetGlobal("endRoomY", 3);
    }
}

// Fills a whole column, codes 7, 8, 8, 9 from the top. It has to run before Walk: with no free
// cell in that column, the walk cannot step into it and stays on the side where it started.
void SacrificePit(Inst* self, int roomX) {
    // ScrLevelGen has already drawn n once; it is drawn again until it differs from the start
    // column.
    while (Real_CompiledEq(gm::GetReal(self, "n"), roomX))
        gm::Set(self, "n", Rand(self, 0, 3));
    const int n = Whole(gm::GetReal(self, "n"));
    SetPath(n, 0, 7);
    SetPath(n, 1, 8);
    SetPath(n, 2, 8);
    SetPath(n, 3, 9);
    gm::SetGlobal("sacrificePit", 1);
    gm::SetOn(res::object::oGame, "idol", 1);
    // With damsel set, the treasure script's nooks place no damsel of their own.
    gm::SetOn(res::object::oGame, "damsel", 1);
}

// Sideways moves only enter free cells; a blocked move in the middle columns drops instead.
void Walk(Inst* self) {
    // Takes the start column that ScrLevelGen has stored and marked with code 1.
    int roomX = Whole(gm::GlobalReal("startRoomX")), roomY = 0;
    int prevX = roomX, prevY = 0;
    while (roomY < 4) {
        bool down = false;
        // 1 and 2 mean left, 3 and 4 right, 5 down, 6 and 7 left. The left column draws 3 to 5 and
        // the right column 5 to 7, so neither can roll a move off the grid; a drop is one roll in
        // three there and one in five in the middle.
        double n = roomX == 0 ? Rand(self, 3, 5) : roomX == 3 ? Rand(self, 5, 7) : Rand(self, 1, 5);
        if (Real_CompiledLt(n, 3) || Real_CompiledGt(n, 5)) {
            if (roomX > 0) {
                if (Free(roomX - 1, roomY))
                    roomX -= 1;
                else if (roomX < 3) {
                    // Blocked on both sides in a middle column, so the roll becomes a drop, which
                    // the test for 5 further down picks up. In an edge column a blocked move stays
                    // put and the loop draws again.
                    if (!Free(roomX + 1, roomY))
                        n = 5;
                    else
                        roomX += 1;
                }
            }
        } else if (Real_CompiledEq(n, 3) || Real_CompiledEq(n, 4)) {
            if (roomX < 3) {
                if (Free(roomX + 1, roomY))
                    roomX += 1;
                else if (roomX > 0) {
                    if (Free(roomX - 1, roomY))
                        roomX -= 1;
                    else
                        n = 5;
                }
            }
        }
        // Has to follow the sideways moves, because they may have turned n into 5.
        if (Real_CompiledEq(n, 5)) {
            roomY += 1;
            down = true;
            if (roomY < 4) {
                // prevX and prevY still name the cell being left: its code becomes 2, and the cell
                // below gets 3 whether it was free or not.
                SetPath(prevX, prevY, 2);
                SetPath(roomX, roomY, 3);
            } else {
                // A drop out of row 3 ends the walk. roomY is 4 by now, so the exit is one row
                // back, and that cell keeps the code it had.
                gm::SetGlobal("endRoomX", roomX);
                gm::SetGlobal("endRoomY", roomY - 1);
            }
        }
        // Skipped after a drop, or the 3 just written would turn into 1.
        if (!down) SetPath(roomX, roomY, 1);
        prevX = roomX;
        prevY = roomY;
    }
    // The final values are left on the instance; roomY and prevY are both 4, one past the exit's
    // row.
    gm::Set(self, "roomX", roomX);
    gm::Set(self, "roomY", roomY);
    gm::Set(self, "prevX", prevX);
    gm::Set(self, "prevY", prevY);
}

// Looks for three free cells on top of each other, starting in row 0 or 1, and places at most one
// pit. It runs after Walk, since free means not used by the path.
void SnakePit(Inst* self) {
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 3; ++i) {
            // The roll stands last, so only a column with enough room costs a draw.
            if (!(Free(i, j) && Free(i, j + 1) && Free(i, j + 2) &&
                  OneIn(self, gm::GlobalReal("probSnakePit"))))
                continue;
            SetPath(i, j, 7);
            SetPath(i, j + 1, 8);
            // From row 0 with row 3 free as well, the pit is four deep, 7, 8, 8, 9; otherwise it
            // is three deep, 7, 8, 9.
            if (j == 0 && Free(i, 3)) {
                SetPath(i, 2, 8);
                SetPath(i, 3, 9);
            } else {
                SetPath(i, j + 2, 9);
            }
            gm::SetGlobal("snakePit", 1);
            return;
        }
}

// Overwrites all of row 3, path and exit room included, and fills row 4, which ScrLevelGen has
// just cleared. With row 3 no longer free, a shop can then stand only in rows 0 to 2.
void Lake(Inst* self) {
    for (int i = 0; i <= 3; ++i) {
        SetPath(i, 3, 8);
        SetPath(i, 4, 7);
    }
    gm::Set(self, "n", Rand(self, 0, 3));
    // Keeps the cell with code 9 out of the column of the exit, which Walk has set by now.
    while (Real_CompiledEq(gm::GetReal(self, "n"), gm::GlobalReal("endRoomX")))
        gm::Set(self, "n", Rand(self, 0, 3));
    SetPath(Whole(gm::GetReal(self, "n")), 4, 9);
}

// The odds give each of the four levels an equal share when all are played: 1/4, then 3/4 x 1/3 =
// 1/4, then 1/2 x 1/2 = 1/4, and level 12 takes the remaining quarter for certain.
bool MoaiDue(Inst* self) {
    const double level = gm::GlobalReal("currLevel");
    return (Real_CompiledEq(level, 9) && OneIn(self, 4)) ||
           (Real_CompiledEq(level, 10) && OneIn(self, 3)) ||
           (Real_CompiledEq(level, 11) && OneIn(self, 2)) || Real_CompiledEq(level, 12);
}

// The moai comes first in a run; only once it stands may the craft or a lair take its place.
void IceFeatures(Inst* self) {
    if (!Flag("madeMoai")) {
        if (MoaiDue(self)) {
            gm::SetGlobal("madeMoai", 1);
            // The cell is overwritten without asking whether the path runs through it.
            const double row = Rand(self, 1, 2);
            const double column = Rand(self, 0, 3);
            SetPath(Whole(column), Whole(row), 6);
        }
    } else if (OneIn(self, gm::GlobalReal("probAlien"))) {
        // The craft runs from column k to the right edge in row 1 or 2, so it is two to four rooms
        // long: k = 1 gives 7, 8, 9 in columns 1 to 3, and k = 2 gives 7, 9.
        const int k = Whole(Rand(self, 0, 2));
        const int j = Whole(Rand(self, 1, 2));
        gm::Set(self, "k", k);
        gm::Set(self, "j", j);
        for (int i = k; i <= 3; ++i)
            SetPath(i, j, i == k ? 7 : i == 3 ? 9 : 8);
        gm::SetGlobal("alienCraft", 1);
        // The craft's level holds no idol room and no kissing parlour: the ice rooms read these
        // before they choose.
        gm::SetOn(res::object::oGame, "idol", 1);
        gm::SetOn(res::object::oGame, "damsel", 1);
    } else if (OneIn(self, gm::GlobalReal("probYetiLair"))) {
        gm::SetGlobal("yetiLair", 1);
    }
}

// Returns the code a shop would get in this cell, or 0 when it cannot hold one. Columns 0 to 2
// look only at the neighbour on the right and give 4; column 3 looks left and gives 5.
double ShopCandidate(int j, int k) {
    if (!Free(j, k)) return 0;
    if (j < 3) return OnPathSideways(j + 1, k) ? 4 : 0;
    return OnPathSideways(j - 1, k) ? 5 : 0;
}

void Shop(Inst* self) {
    const double level = gm::GlobalReal("currLevel");
    // Level 2 passes for certain, level 4 half the time, level 10 once in five. The number is
    // drawn before the other conditions are tested, so it is used up even when they fail.
    if (!(Real_CompiledLe(Rand(self, 1, level), 2) && Real_CompiledGt(level, 1) &&
          !Flag("madeBlackMarket")))
        return;
    int count = 0;
    for (int k = 0; k <= 3; ++k)
        for (int j = 0; j <= 3; ++j) {
            const double code = ShopCandidate(j, k);
            // Zeros are written too, so no candidate from an earlier level lingers for the second
            // pass.
            gm::SetGlobal("roomPoss", code, Cell(j, k));
            if (code > 0) ++count;
        }
    gm::Set(self, "i", count);
    if (count == 0) return;
    // Counts off candidates in the same row by row order as the first pass: with n = 1 the first
    // is passed over and the second becomes the shop.
    double n = Rand(self, 0, count - 1);
    for (int k = 0; k <= 3; ++k)
        for (int j = 0; j <= 3; ++j) {
            const double code = gm::GlobalReal("roomPoss", Cell(j, k));
            if (!(code > 0)) continue;
            if (Real_CompiledEq(n, 0)) {
                SetPath(j, k, code);
                gm::Set(self, "n", n);
                return;
            }
            n -= 1;
        }
}

VMValue* ScrLevelGen(Inst* self, Inst*, VMValue* result, int, VMValue**) {
    const double start = Rand(self, 0, 3);
    gm::SetGlobal("startRoomX", start);
    gm::SetGlobal("startRoomY", 0);
    SetPath(Whole(start), 0, 1);
    // Drawn on each run, though just the sacrifice pit uses it, as its first column.
    gm::Set(self, "n", Rand(self, 0, 3));
    // Cleared before the branches below, each of which may set one again for this level.
    for (const char* flag : {"sacrificePit", "snakePit", "alienCraft", "yetiLair", "blackMarket"})
        gm::SetGlobal(flag, 0);
    const double area = Area();
    if (Real_CompiledEq(area, 1) && !Flag("madeBlackMarket") && WholeFlag("genBlackMarket")) {
        BlackMarket(self);
        return result;
    }
    if (Real_CompiledEq(area, 3) && OneIn(self, gm::GlobalReal("probSacPit")))
        SacrificePit(self, Whole(start));
    Walk(self);
    // Placed after the walk, so the walk's codes cannot replace it; it may itself cover a path
    // cell.
    if (Flag("cityOfGold")) SetPath(Whole(Rand(self, 0, 3)), 2, 6);
    if (Real_CompiledEq(area, 0)) SnakePit(self);
    for (int i = 0; i <= 3; ++i)
        SetPath(i, 4, 0);
    if (Flag("lake")) Lake(self);
    if (Real_CompiledEq(area, 2)) IceFeatures(self);
    Shop(self);
    return result;
}

// Takes a column, a row and then any number of codes, written rightwards from that column: the
// arguments 0, 2, 1, 3 put 1 in column 0 and 3 in column 1 of row 2.
VMValue* ScrSetRoomPath(Inst*, Inst*, VMValue* result, int argc, VMValue** args) {
    const int x = Whole(gm::ArgReal(argc, args, 0));
    const int y = Whole(gm::ArgReal(argc, args, 1));
    for (int k = 2; k < argc; ++k)
        gm::SetGlobal("roomPath", gm::Arg(argc, args, k), Cell(x + k - 2, y));
    return result;
}

}  // namespace

void Levelgen_RegisterRoomPath(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrLevelGen", ScrLevelGen);
    table.AddScript("qvs_Script_scrSetRoomPath", ScrSetRoomPath);
}
