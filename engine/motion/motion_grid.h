// Grid motion planning: grids of free and blocked cells, the breadth-first path search
// over them, and the table that addresses grids by id.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CMotionPath;

inline constexpr int32_t kGridCellFree = 0;
inline constexpr int32_t kGridCellBlocked = -1;

// What CGrid::AddInstance needs of an instance: its up-to-date bounding box and its precise
// rectangle test. Instances implement it; tests use a stand-in.
class IGridOccupant {
public:
    virtual ~IGridOccupant() = default;
    // Inclusive room coordinates of the bounding box.
    virtual void GetBoundingBox(int* left, int* top, int* right, int* bottom) = 0;
    // Whether the instance meets the inclusive rectangle, precise masks taken into account.
    virtual bool CollidesWithRectangle(int x1, int y1, int x2, int y2) = 0;
};

// A ds_grid seen from mp_grid_to_ds_grid.
class IGridTarget {
public:
    virtual ~IGridTarget() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Set(int column, int row, double value) = 0;
};

// One cell of the picture mp_grid_draw draws: a filled rectangle and its colour (0xBBGGRR).
struct SGridDrawCell {
    int x1, y1, x2, y2;
    int32_t colour;
};

inline constexpr int32_t kGridDrawBlockedColour = 255;  // red
inline constexpr int32_t kGridDrawFreeColour = 0x8000;  // green

class CGrid {
public:
    // Negative cell counts make an empty grid.
    CGrid(int left, int top, int hcells, int vcells, int cellWidth, int cellHeight);
    virtual ~CGrid() = default;

    void ClearAll();
    void ClearCell(int i, int j) { SetCell(i, j, kGridCellFree); }
    void AddCell(int i, int j) { SetCell(i, j, kGridCellBlocked); }
    // The cell value; -1 outside the grid.
    int32_t GetCell(int i, int j) const;
    void ClearRectangle(int x1, int y1, int x2, int y2) {
        FillRectangle(x1, y1, x2, y2, kGridCellFree);
    }
    void AddRectangle(int x1, int y1, int x2, int y2) {
        FillRectangle(x1, y1, x2, y2, kGridCellBlocked);
    }
    // Blocks the cells under the instance's box; with precise only those it really meets.
    void AddInstance(IGridOccupant& instance, bool precise);

    // Breadth-first search from the start cell to the goal cell, four-way or with diagonals
    // that cut no blocked corner. On success the path is replaced by the route (start,
    // cell centres, goal), straight and open; on failure it is left unchanged. Every free
    // cell reads 0 again afterwards.
    bool FindPath(CMotionPath* path, int xstart, int ystart, int xgoal, int ygoal,
                  bool allowDiagonal);

    std::vector<SGridDrawCell> DrawCells() const;
    // "Error, grid sizes do not match (mp_grid_to_ds_grid) " when the sizes differ.
    bool CopyTo(IGridTarget& target) const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Columns() const { return hcells_; }
    int Rows() const { return vcells_; }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }

private:
    bool Inside(int i, int j) const { return i >= 0 && i < hcells_ && j >= 0 && j < vcells_; }
    size_t CellIndex(int i, int j) const {
        return static_cast<size_t>(i) * static_cast<size_t>(vcells_) + static_cast<size_t>(j);
    }
    bool IsOpen(int i, int j) const { return Inside(i, j) && cells_[CellIndex(i, j)] == 0; }
    void SetCell(int i, int j, int32_t value);
    // Column and row range under a room rectangle, clamped to the grid; false when the grid
    // has no cells or no positive cell size.
    bool CellRange(int x1, int y1, int x2, int y2, int* i1, int* j1, int* i2, int* j2) const;
    void FillRectangle(int x1, int y1, int x2, int y2, int32_t value);
    // The cell holding a room position; false outside the grid.
    bool CellAt(int x, int y, int* i, int* j) const;
    bool Search(int si, int sj, int gi, int gj, bool allowDiagonal);
    void BuildPath(CMotionPath* path, int xstart, int ystart, int xgoal, int ygoal, int si, int sj,
                   int gi, int gj, bool allowDiagonal) const;
    void ClearLabels();

    int left_;
    int top_;
    int cellWidth_;
    int cellHeight_;
    int hcells_;
    int vcells_;
    std::vector<int32_t> cells_;  // column by column: cell (i, j) at i * vcells + j
};

// The grid table: a destroyed grid leaves its slot for the next creation to reuse.
int MPGrid_Create(int left, int top, int hcells, int vcells, int cellWidth, int cellHeight);
void MPGrid_Destroy(int index);
void MPGrid_FreeAll();
// Null for an index outside the table or an empty slot.
CGrid* MPGrid_Data(int index);
int MPGrid_Count();
// Copies the grid's cells into a ds_grid; reports "Invalid source or destination grid" when
// either is missing.
bool MPGrid_ToDSGrid(int grid, IGridTarget* target);
