// Grid motion planning: cells, rectangles, instances, the path search and the grid table.
#include "engine/motion/motion_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/path/motion_path.h"
#include "tests/path/builtin_test_support.h"

namespace {

// Drops the speed and keeps the order, so a whole route can be compared in one expectation. The
// comparison is exact, which suits the whole-number coordinates used here.
std::vector<std::pair<float, float>> PointsOf(const CMotionPath& path) {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < path.GetNumber(); ++i) {
        points.emplace_back(path.GetPoint(i).x, path.GetPoint(i).y);
    }
    return points;
}

// The search marks cells with positive labels while it runs. Afterwards a cell may hold 0 (free)
// or -1 (blocked), so anything above 0 is a label that was left behind and would disturb later use
// of the grid.
void ExpectNoLabels(const CGrid& grid) {
    for (int i = 0; i < grid.Columns(); ++i) {
        for (int j = 0; j < grid.Rows(); ++j) {
            EXPECT_LE(grid.GetCell(i, j), 0) << "cell " << i << "," << j;
        }
    }
}

using Points = std::vector<std::pair<float, float>>;

TEST(MotionGrid, BlockedCentreWithoutDiagonalsGoesAlongTheBorder) {
    CGrid grid(0, 0, 3, 3, 10, 10);
    grid.AddCell(1, 1);
    CMotionPath path;
    ASSERT_TRUE(grid.FindPath(&path, 5, 5, 25, 25, false));
    // Going down first and going right first are equally long, so this list also fixes which of
    // the two is taken. The ends are the given coordinates and the points between are cell
    // centres.
    EXPECT_EQ(PointsOf(path), (Points{{5, 5}, {5, 15}, {5, 25}, {15, 25}, {25, 25}}));
    EXPECT_FALSE(path.GetClosed());
    EXPECT_EQ(path.GetKind(), kPathKindStraight);
    EXPECT_EQ(grid.GetCell(1, 1), kGridCellBlocked);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i != 1 || j != 1) {
                EXPECT_EQ(grid.GetCell(i, j), 0);
            }
        }
    }
}

TEST(MotionGrid, DiagonalsCutOnlyCornersWithBothSidesOpen) {
    // Open grid: the diagonal goes straight across.
    CGrid open(0, 0, 3, 3, 10, 10);
    // Used for both searches. The second expects 5 points, not 3 + 5, so a successful search
    // replaces what the path held.
    CMotionPath path;
    ASSERT_TRUE(open.FindPath(&path, 5, 5, 25, 25, true));
    EXPECT_EQ(PointsOf(path), (Points{{5, 5}, {15, 15}, {25, 25}}));
    ExpectNoLabels(open);

    // Centre blocked: every diagonal from a corner touches it, so the border is taken.
    CGrid blocked(0, 0, 3, 3, 10, 10);
    blocked.AddCell(1, 1);
    ASSERT_TRUE(blocked.FindPath(&path, 5, 5, 25, 25, true));
    EXPECT_EQ(path.GetNumber(), 5);
    ExpectNoLabels(blocked);
}

TEST(MotionGrid, SameCellGivesStartAndGoal) {
    CGrid grid(100, 50, 4, 4, 16, 16);
    CMotionPath path;
    ASSERT_TRUE(grid.FindPath(&path, 103, 52, 110, 60, false));
    // Both points lie in cell (0, 0), which spans x 100 to 115 and y 50 to 65, so no centre is put
    // between them.
    EXPECT_EQ(PointsOf(path), (Points{{103, 52}, {110, 60}}));
    // Cell centres take the grid origin into account.
    ASSERT_TRUE(grid.FindPath(&path, 101, 51, 149, 51, false));
    // The route crosses columns 0 to 3. The two middle cells give their centres, 100 + 16 + 8 =
    // 124 and 140, at y = 50 + 8 = 58; the first and last cells give the start and goal as passed.
    EXPECT_EQ(PointsOf(path), (Points{{101, 51}, {124, 58}, {140, 58}, {149, 51}}));
}

TEST(MotionGrid, FailuresLeaveThePathAndClearTheLabels) {
    CGrid grid(0, 0, 3, 3, 10, 10);
    grid.AddRectangle(10, 0, 19, 29);  // the middle column: the goal side is cut off
    CMotionPath path;
    // A point put there beforehand, so that the check at the end can tell an untouched path from
    // an emptied one.
    path.AddPoint(1, 2, 100);
    EXPECT_FALSE(grid.FindPath(&path, 5, 5, 25, 25, true));
    ExpectNoLabels(grid);
    EXPECT_FALSE(grid.FindPath(&path, 15, 5, 25, 25, false));  // start blocked
    // -1 / 10 truncates to column 0, so the division alone would not show that this start is
    // outside.
    EXPECT_FALSE(grid.FindPath(&path, -1, 5, 5, 5, false));    // start outside
    // 30 / 10 is column 3, one past the last.
    EXPECT_FALSE(grid.FindPath(&path, 5, 5, 30, 5, false));    // goal just past the edge
    EXPECT_FALSE(grid.FindPath(nullptr, 5, 5, 5, 5, false));
    EXPECT_EQ(PointsOf(path), (Points{{1, 2}}));
}

TEST(MotionGrid, CellsAndRectangles) {
    CGrid grid(20, 20, 4, 3, 10, 10);
    // Outside the grid a cell reads as blocked, so callers need no range check of their own.
    EXPECT_EQ(grid.GetCell(-1, 0), -1);
    EXPECT_EQ(grid.GetCell(4, 0), -1);
    grid.AddCell(9, 9);  // outside: ignored
    grid.AddCell(3, 2);
    EXPECT_EQ(grid.GetCell(3, 2), -1);
    grid.ClearCell(3, 2);
    EXPECT_EQ(grid.GetCell(3, 2), 0);

    // Left of the grid: truncation toward zero puts x in (left - width, left) in column 0,
    // and the corners may come in any order.
    grid.AddRectangle(25, 25, 15, 12);
    // The corners sort to x 15 to 25 and y 12 to 25. (15 - 20) / 10 and (25 - 20) / 10 both
    // truncate to 0, and so do the rows, which leaves cell (0, 0) alone blocked.
    EXPECT_EQ(grid.GetCell(0, 0), -1);
    EXPECT_EQ(grid.GetCell(1, 0), 0);
    grid.ClearAll();
    // Columns are cut to 0 to 3. y = 31 falls in row 1, since (31 - 20) / 10 is 1, so row 2 stays
    // free.
    grid.AddRectangle(-500, 0, 1000, 31);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grid.GetCell(i, 0), -1);
        EXPECT_EQ(grid.GetCell(i, 1), -1);
        EXPECT_EQ(grid.GetCell(i, 2), 0);
    }
    // A rectangle of a single point still covers the cell that holds it, here (1, 1), and leaves
    // its neighbour blocked.
    grid.ClearRectangle(30, 30, 30, 30);
    EXPECT_EQ(grid.GetCell(1, 1), 0);
    EXPECT_EQ(grid.GetCell(0, 1), -1);
}

// A rectangle or an instance wholly beside the grid touches no cell, not the nearest edge.
TEST(MotionGrid, ARangeWhollyOutsideTheGridBlocksNothing) {
    struct Case {
        const char* where;
        int x1, y1, x2, y2;
    };
    // Most edges lie just past the range that truncation pulls in: x = 5 gives (5 - 20) / 10 = -1,
    // x = 61 gives column 4 and y = 50 gives row 3.
    const Case cases[] = {
        {"left", -100, 20, 5, 40}, {"right", 61, 20, 90, 40},         {"above", 20, -50, 40, 5},
        {"below", 20, 50, 40, 70}, {"far right", 2000, 0, 3000, 100},
    };
    for (const Case& c : cases) {
        CGrid grid(20, 20, 4, 3, 10, 10);  // cells cover x 20..59, y 20..49
        grid.AddRectangle(c.x1, c.y1, c.x2, c.y2);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(grid.GetCell(i, j), 0) << c.where << " cell " << i << "," << j;
        }
    }
    class CBesideOccupant : public IGridOccupant {
    public:
        void GetBoundingBox(int* left, int* top, int* right, int* bottom) override {
            *left = 100, *top = 0, *right = 120, *bottom = 10;
        }
        // Would accept any cell, but the instance is added without the precise test, so the box
        // alone decides.
        bool CollidesWithRectangle(int, int, int, int) override { return true; }
    } beside;
    CGrid grid(0, 0, 4, 4, 10, 10);
    grid.AddInstance(beside, false);
    // The cell nearest the box, which would be blocked if the range were clamped to the grid
    // without first checking that they overlap.
    EXPECT_EQ(grid.GetCell(3, 0), 0);
}

TEST(MotionGrid, DegenerateGridsDoNothing) {
    // A cell width of 0 would be a division by zero when a coordinate is turned into a column. The
    // cells exist and stay free, but nothing can be blocked by rectangle or searched.
    CGrid zeroSize(0, 0, 3, 3, 0, 10);
    zeroSize.AddRectangle(0, 0, 100, 100);
    EXPECT_EQ(zeroSize.GetCell(0, 0), 0);
    CMotionPath path;
    EXPECT_FALSE(zeroSize.FindPath(&path, 0, 0, 0, 0, false));
    CGrid negative(0, 0, -3, 3, 10, 10);
    // A negative count becomes 0 columns, so even (0, 0) is outside and reads -1. The rectangle
    // call that follows has no expectation: it has to return without touching memory the grid does
    // not have.
    EXPECT_EQ(negative.Columns(), 0);
    EXPECT_EQ(negative.GetCell(0, 0), -1);
    negative.AddRectangle(0, 0, 100, 100);
}

// On a grid of 10 x 10 cells this box spans columns 0 to 2 and rows 0 to 1, six cells. The counter
// shows how many of them were put to the collision test.
class CBoxOccupant : public IGridOccupant {
public:
    void GetBoundingBox(int* left, int* top, int* right, int* bottom) override {
        *left = 5;
        *top = 5;
        *right = 24;
        *bottom = 14;
    }
    // Meets only cells whose rectangle starts at x = 20.
    bool CollidesWithRectangle(int x1, int, int, int) override {
        ++tests;
        return x1 == 20;
    }
    int tests = 0;
};

TEST(MotionGrid, InstancesBlockTheirBoxOrWhatTheyMeet) {
    CBoxOccupant occupant;
    CGrid coarse(0, 0, 4, 4, 10, 10);
    coarse.AddInstance(occupant, false);
    EXPECT_EQ(coarse.GetCell(0, 0), -1);
    EXPECT_EQ(coarse.GetCell(2, 1), -1);
    EXPECT_EQ(coarse.GetCell(3, 1), 0);
    // Without the precise flag the box is enough and the occupant is not asked.
    EXPECT_EQ(occupant.tests, 0);

    CGrid precise(0, 0, 4, 4, 10, 10);
    precise.AddCell(0, 0);  // already blocked: not tested again
    precise.AddInstance(occupant, true);
    // Six cells in the box less the one already blocked. Of the five tested, the two starting at x
    // = 20 are met, so (1, 0) stays free.
    EXPECT_EQ(occupant.tests, 5);
    EXPECT_EQ(precise.GetCell(1, 0), 0);
    EXPECT_EQ(precise.GetCell(2, 0), -1);
    EXPECT_EQ(precise.GetCell(2, 1), -1);
}

TEST(MotionGrid, DrawCellsColoursBlockedRed) {
    CGrid grid(10, 20, 2, 1, 8, 4);
    grid.AddCell(1, 0);
    const std::vector<SGridDrawCell> cells = grid.DrawCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].x1, 10);
    EXPECT_EQ(cells[0].y2, 24);
    EXPECT_EQ(cells[0].colour, 32768);
    EXPECT_EQ(cells[1].x1, 18);
    // The far edge is start plus size, 18 + 8, and not the last pixel inside the cell; y2 above is
    // 20 + 4 in the same way.
    EXPECT_EQ(cells[1].x2, 26);
    EXPECT_EQ(cells[1].colour, 255);
}

class CRecordingTarget : public IGridTarget {
public:
    // Filled with 7, which is neither free (0) nor blocked (-1), so a cell the copy misses shows
    // up.
    CRecordingTarget(int w, int h) : w_(w), h_(h), values(static_cast<size_t>(w * h), 7.0) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void Set(int column, int row, double value) override {
        values[static_cast<size_t>(row * w_ + column)] = value;
    }
    int w_;
    int h_;
    std::vector<double> values;
};

// The grid table is shared by the whole process. It is emptied on both sides of each test, since
// the expected ids start at 0.
class MotionGridTable : public ::testing::Test {
protected:
    void SetUp() override { MPGrid_FreeAll(); }
    void TearDown() override { MPGrid_FreeAll(); }
    CQuietErrors quiet_;
};

TEST_F(MotionGridTable, DestroyedSlotsAreReused) {
    EXPECT_EQ(MPGrid_Create(0, 0, 2, 2, 8, 8), 0);
    EXPECT_EQ(MPGrid_Create(0, 0, 2, 2, 8, 8), 1);
    EXPECT_EQ(MPGrid_Create(0, 0, 2, 2, 8, 8), 2);
    MPGrid_Destroy(1);
    MPGrid_Destroy(0);
    // No such grid: the call must do nothing.
    MPGrid_Destroy(17);
    EXPECT_EQ(MPGrid_Data(1), nullptr);
    EXPECT_EQ(MPGrid_Data(-1), nullptr);
    // The lowest free slot is taken first, although 1 was destroyed before 0. Once both are filled
    // again the table grows, which gives 3.
    EXPECT_EQ(MPGrid_Create(0, 0, 2, 2, 8, 8), 0);
    EXPECT_EQ(MPGrid_Create(0, 0, 2, 2, 8, 8), 1);
    EXPECT_EQ(MPGrid_Create(0, 0, 2, 2, 8, 8), 3);
    EXPECT_EQ(MPGrid_Count(), 4);
}

TEST_F(MotionGridTable, CopiesIntoAMatchingDsGrid) {
    const int id = MPGrid_Create(0, 0, 3, 2, 8, 8);
    MPGrid_Data(id)->AddCell(2, 1);
    CRecordingTarget target(3, 2);
    ASSERT_TRUE(MPGrid_ToDSGrid(id, &target));
    // Row by row, cell (2, 1) is at 1 * 3 + 2 = 5.
    EXPECT_EQ(target.values, (std::vector<double>{0, 0, 0, 0, 0, -1}));

    // Six cells as well, but with the sides swapped: width and height must each match, not just
    // the total.
    CRecordingTarget wrong(2, 3);
    EXPECT_FALSE(MPGrid_ToDSGrid(id, &wrong));
    EXPECT_TRUE(LastErrorHas("Error, grid sizes do not match (mp_grid_to_ds_grid) "));
    EXPECT_FALSE(MPGrid_ToDSGrid(id + 1, &target));
    EXPECT_FALSE(MPGrid_ToDSGrid(id, nullptr));
    EXPECT_TRUE(LastErrorHas("Invalid source or destination grid"));
}

}  // namespace
