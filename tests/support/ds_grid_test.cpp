// ds_grid builtins: cells and bounds, rectangles and disks, statistics and searches, grid
// to grid copies, resize, sort, shuffle and release forms.
#include "engine/code/random.h"
#include "engine/motion/ds_grid_target.h"
#include "engine/motion/motion_grid.h"
#include "engine/platform/console_log.h"
#include "tests/support/ds_test_support.h"

namespace {

// Runs the grid builtins by name, as a script would, and compares the whole grid afterwards as one
// line of text. Grid fills a new grid from a flat list and Cells reads it back through the
// builtins, so a test shows both the cells that changed and those that had to stay. Grids are
// known by numeric id, and an id without a grid is itself a tested input. Some tests also change
// state outside the grid, such as the console sink, the bounds checking and the random seed, and
// set it themselves before relying on it.
class DSGrid : public DSTest {
protected:
    // Row by row, columns separated by ',' and rows by '/'.
    std::string Cells(double g) {
        std::string out;
        const double w = Num("ds_grid_width", {Real(g)}), h = Num("ds_grid_height", {Real(g)});
        for (int y = 0; y < h; ++y) {
            if (y) out += "/";
            for (int x = 0; x < w; ++x)
                out += (x ? "," : "") + Text(Do("ds_grid_get", {Real(g), Real(x), Real(y)}));
        }
        return out;
    }
    // A grid of the given rows of reals.
    double Grid(int w, int h, std::vector<double> cells) {
        const double g = Num("ds_grid_create", {Real(w), Real(h)});
        // The flat index splits into column n % w and row n / w: with w = 3, n = 4 lands at (1,
        // 1).
        for (size_t n = 0; n < cells.size(); ++n)
            CallNone("ds_grid_set",
                     {g, static_cast<double>(n % w), static_cast<double>(n / w), cells[n]});
        return g;
    }
};

TEST_F(DSGrid, CellsBoundsAndRounding) {
    const double g = Num("ds_grid_create", {Real(3), Real(2)});
    EXPECT_EQ(Cells(g), "0,0,0/0,0,0");
    std::vector<std::string> lines;
    auto previous = DebugConsole().SetSink([&](std::string_view l) { lines.emplace_back(l); });
    CallNone("ds_grid_set", {g, 3, 0, 1});
    // The sink is put back before any ASSERT can leave the test, since the lambda refers to the
    // local lines.
    DebugConsole().SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Grid 0, index out of bounds writing [3,0] - size is [3,2]\n");
    EXPECT_EQ(Cells(g), "0,0,0/0,0,0");
    CallNone("ds_grid_set", {g, 2, 0, 5});
    EXPECT_EQ(Num("ds_grid_get", {Real(g), Real(1.5), Real(0)}), 5);  // halves to even
    // Rounding 2.5 up would give column 3, outside a width of 3, and read 0 instead of 5.
    EXPECT_EQ(Num("ds_grid_get", {Real(g), Real(2.5), Real(0)}), 5);
    EXPECT_EQ(Num("ds_grid_get", {Real(g), Real(-1), Real(0)}), 0);
    // The post form returns the value from before the write, 5; the pre form on the next line
    // returns the value written, 4.
    EXPECT_EQ(Text(Do("ds_grid_set_post", {Real(g), Real(2), Real(0), Str("n")})), "5");
    EXPECT_EQ(Text(Do("ds_grid_set_pre", {Real(g), Real(2), Real(1), Real(4)})), "4");
    // Column 2, row 1 holds 4 here: (4 + 3) * 2 = 14. Adding to a string cell joins the texts, so
    // "n" becomes "nm".
    CallNone("ds_grid_add", {g, 2, 1, 3});
    CallNone("ds_grid_multiply", {g, 2, 1, 2});
    Do("ds_grid_add", {Real(g), Real(2), Real(0), Str("m")});
    EXPECT_EQ(Cells(g), "0,0,\"nm\"/0,0,14");
    CallNone("ds_grid_get", {7, 0, 0});
    EXPECT_TRUE(MissingReported());
    EXPECT_EQ(CallReal("ds_grid_width", {7}), 0);
    EXPECT_TRUE(MissingReported());

    DSGrid_SetChecked(false);  // release forms: silent, still safe
    CallNone("ds_grid_set", {g, 9, 9, 1});
    EXPECT_EQ(CallReal("ds_grid_get", {7, 0, 0}), 0);
    EXPECT_FALSE(MissingReported());
    // The switch belongs to no single grid, so it is turned back on here; the checks above are all
    // EXPECT, so a failure still reaches this line.
    DSGrid_SetChecked(true);
}

TEST_F(DSGrid, RegionsAndDisks) {
    const double g = Num("ds_grid_create", {Real(3), Real(2)});
    // Corners may come in either order and are clipped to the grid, so this covers all six cells.
    CallNone("ds_grid_set_region", {g, 5, 5, -3, -3, 7});
    EXPECT_EQ(Cells(g), "7,7,7/7,7,7");
    // Column 1 goes from 7 to 8 in both rows, then row 1 doubles to 14, 16, 14.
    CallNone("ds_grid_add_region", {g, 1, 0, 1, 1, 1});
    CallNone("ds_grid_multiply_region", {g, 0, 1, 2, 1, 2});
    EXPECT_EQ(Cells(g), "7,8,7/14,16,14");

    const double d = Grid(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    // A distance equal to the radius counts as inside; the diagonals, about 1.41 away, do not.
    EXPECT_EQ(CallReal("ds_grid_get_disk_sum", {d, 1, 1, 1}), 5);  // centre and four neighbours
    CallNone("ds_grid_set_disk", {d, 0, 0, 1, 0});
    EXPECT_EQ(Cells(d), "0,0,1/0,1,1/1,1,1");
    // Cell (2, 2) is about 0.71 from the centre and inside 0.8, its neighbours about 1.58 away: 1
    // + 10 = 11. Radius 0 then reaches that one cell, and 11 * 3 = 33.
    CallNone("ds_grid_add_disk", {d, 2.5, 2.5, 0.8, 10});
    CallNone("ds_grid_multiply_disk", {d, 2, 2, 0, 3});
    EXPECT_EQ(Cells(d), "0,0,1/0,1,1/1,1,33");
    EXPECT_EQ(CallReal("ds_grid_get_disk_mean", {d, 0, 0, 1}), 0);
    // Radius 1.5 takes in the diagonals too, and so reaches the 33 in the corner.
    EXPECT_EQ(CallReal("ds_grid_get_disk_max", {d, 1, 1, 1.5}), 33);
    EXPECT_EQ(CallReal("ds_grid_get_disk_min", {d, 2, 2, 1}), 1);
    EXPECT_EQ(CallReal("ds_grid_get_disk_sum", {d, 50, 50, 2}), 0);
}

TEST_F(DSGrid, StatisticsByKindOfTheFirstCell) {
    // The first cell visited decides whether max and min compare strings or reals; cells of the
    // other kind are passed over. Mean and sum use the reals alone in either case: 5 + 9 = 14,
    // divided by 2 reals and not 4 cells, gives 7. With no reals both are 0.
    struct {
        std::vector<VMValue> cells;  // one column, visited top to bottom
        std::string max, min, mean, sum;
    } cases[] = {
        {{Str("b"), Real(5), Str("a"), Real(9)}, "\"b\"", "\"a\"", "7", "14"},
        {{Real(5), Str("b"), Real(9), Str("a")}, "9", "5", "7", "14"},
        {{Str("x"), Str("y")}, "\"y\"", "\"x\"", "0", "0"},
        {{Real(2), Real(2)}, "2", "2", "2", "4"},
    };
    for (auto& c : cases) {
        const double g =
            Num("ds_grid_create", {Real(1), Real(static_cast<double>(c.cells.size()))});
        for (size_t i = 0; i < c.cells.size(); ++i)
            Do("ds_grid_set", {Real(g), Real(0), Real(static_cast<double>(i)), c.cells[i]});
        const double y2 = static_cast<double>(c.cells.size() - 1);
        auto area = [&] { return Reals({g, 0, 0, 0, y2}); };
        EXPECT_EQ(Text(Call("ds_grid_get_max", area())), c.max);
        EXPECT_EQ(Text(Call("ds_grid_get_min", area())), c.min);
        EXPECT_EQ(Text(Call("ds_grid_get_mean", area())), c.mean);
        EXPECT_EQ(Text(Call("ds_grid_get_sum", area())), c.sum);
    }
    // Outside the grid the region is empty: max stays undefined.
    EXPECT_EQ(Text(Call("ds_grid_get_max", Reals({0, 5, 5, 6, 6}))), "undefined");
}

TEST_F(DSGrid, ValueSearchesInVisitingOrder) {
    // Columns first: (0, 1) is visited before (1, 0).
    const double g = Grid(2, 2, {0, 4, 4, 0});
    struct {
        const char* builtin;
        std::vector<double> area;
        double expected;
    } cases[] = {
        {"ds_grid_value_exists", {0, 0, 1, 1}, 1}, {"ds_grid_value_x", {0, 0, 1, 1}, 0},
        {"ds_grid_value_y", {0, 0, 1, 1}, 1},      {"ds_grid_value_x", {1, 0, 1, 0}, 1},
        {"ds_grid_value_exists", {0, 0, 0, 0}, 0}, {"ds_grid_value_x", {0, 0, 0, 0}, -1},
        {"ds_grid_value_y", {0, 0, 0, 0}, -1},     {"ds_grid_value_disk_exists", {1, 1, 0}, 0},
        {"ds_grid_value_disk_x", {0, 0, 1}, 0},    {"ds_grid_value_disk_y", {0, 0, 1}, 1},
    };
    for (auto& c : cases) {
        // The area is appended between grid and value, so rectangles with four numbers and disks
        // with three share one loop.
        std::vector<VMValue> args{Real(g)};
        for (double a : c.area)
            args.push_back(Real(a));
        args.push_back(Real(4.000000001));  // equal within the precision
        EXPECT_EQ(Num(c.builtin, std::move(args)), c.expected) << c.builtin;
    }
}

TEST_F(DSGrid, GridRegionCopiesWithinOneGrid) {
    // The first two cases overlap in opposite directions. Copying right from left to right would
    // read a cell already overwritten and give "1,1,1"; copying left from right to left would give
    // "3,3,3". In the last case only cell 0 has a target inside the grid, cell 2.
    struct {
        std::vector<double> args;  // x1, y1, x2, y2, x, y
        std::string after;
    } cases[] = {
        {{0, 0, 1, 0, 1, 0}, "1,1,2"},   // right: visited right to left
        {{1, 0, 2, 0, 0, 0}, "2,3,3"},   // left
        {{0, 0, 2, 0, -1, 0}, "2,3,3"},  // a negative target moves the source edge
        {{0, 0, 2, 0, 2, 0}, "1,2,1"},   // only pairs inside both grids
    };
    for (auto& c : cases) {
        // A new grid for each case, because the copy changes its own source.
        const double g = Grid(3, 1, {1, 2, 3});
        std::vector<VMValue> args{Real(g), Real(g)};
        for (double a : c.args)
            args.push_back(Real(a));
        VMValue r = Do("ds_grid_set_grid_region", std::move(args));
        VMValue_Free(&r);
        EXPECT_EQ(Cells(g), c.after);
    }
    const double a = Grid(2, 1, {1, 2});
    const double b = Grid(2, 1, {10, 10});
    // Target first, then source: 10 + 1 = 11 and 10 + 2 = 12. The multiply takes the source cell
    // (1, 0), which is 2, to target (0, 0): 11 * 2 = 22.
    CallNone("ds_grid_add_grid_region", {b, a, 0, 0, 1, 0, 0, 0});
    CallNone("ds_grid_multiply_grid_region", {b, a, 1, 0, 1, 0, 0, 0});
    EXPECT_EQ(Cells(b), "22,12");
}

TEST_F(DSGrid, ResizeCopyClearAndSort) {
    const double g = Grid(2, 2, {1, 2, 3, 4});
    // Cells keep their column and row, not their flat position, so 3 stays at the start of row 1
    // and the new cells read 0.
    CallNone("ds_grid_resize", {g, 3, 3});
    EXPECT_EQ(Cells(g), "1,2,0/3,4,0/0,0,0");
    CallNone("ds_grid_resize", {g, 1, 2});
    EXPECT_EQ(Cells(g), "1/3");
    CallNone("ds_grid_resize", {g, 0, 5});  // fatal, and the grid keeps its size
    EXPECT_TRUE(LastErrorHas("FATAL ERROR"));
    EXPECT_TRUE(LastErrorHas("Error: Can not resize a grid with a dimension of 0"));
    EXPECT_EQ(Cells(g), "1/3");
    Code_Error_Reset();
    Code_Error_SetDisplay(false);
    const double c = Num("ds_grid_create", {Real(5), Real(5)});
    // The target takes the size of the source as well, shrinking from 5 by 5 to 1 by 2.
    CallNone("ds_grid_copy", {c, g});
    EXPECT_EQ(Cells(c), "1/3");
    Do("ds_grid_clear", {Real(c), Str("z")});
    EXPECT_EQ(Cells(c), "\"z\"/\"z\"");

    const double s = Grid(2, 4, {3, 30, 1, 10, 2, 20, 1, 11});
    Do("ds_grid_set", {Real(s), Real(0), Real(3), Str("a")});
    // Whole rows move with their key, which the second column shows. Ascending puts strings before
    // reals, the reverse of the ds_list sort.
    CallNone("ds_grid_sort", {s, 0, 1});
    EXPECT_EQ(Cells(s), "\"a\",11/1,10/2,20/3,30");
    CallNone("ds_grid_sort", {s, 0, 0});
    EXPECT_EQ(Cells(s), "3,30/2,20/1,10/\"a\",11");
    Do("ds_grid_sort", {Real(s), Str("0"), Real(1)});  // a string column: nothing, silently
    CallNone("ds_grid_sort", {s, 5, 1});
    EXPECT_EQ(Cells(s), "3,30/2,20/1,10/\"a\",11");
    EXPECT_FALSE(MissingReported());
}

TEST_F(DSGrid, ShuffleKeepsTheCellsAndDrawsFourPerRound) {
    const double g = Grid(2, 1, {1, 2});
    Random_SetSeed(3);
    CallNone("ds_grid_shuffle", {g});
    const uint32_t after = Random_Next();
    Random_SetSeed(3);
    // Two cells times 8 rounds times 4 draws is 64. Equal next values show that the shuffle used
    // exactly that many, so a change in the count would shift every later draw from the same seed.
    for (int i = 0; i < 2 * 8 * 4; ++i)
        Random_Next();
    EXPECT_EQ(Random_Next(), after);
    const std::string cells = Cells(g);
    EXPECT_TRUE(cells == "1,2" || cells == "2,1") << cells;
}

TEST_F(DSGrid, MotionPlannerWritesThroughTheTarget) {
    const double g = Num("ds_grid_create", {Real(2), Real(1)});
    IGridTarget* target = DSGrid_FindTarget(static_cast<int>(g));
    // Fatal, because the lines below use the pointer; an id without a grid gives null, as the last
    // check shows.
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Width(), 2);
    target->Set(1, 0, -1);
    target->Set(5, 0, -1);  // outside: ignored
    EXPECT_EQ(Cells(g), "0,-1");
    EXPECT_EQ(DSGrid_FindTarget(9), nullptr);
}

}  // namespace
