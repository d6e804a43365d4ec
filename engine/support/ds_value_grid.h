// CDS_ValueGrid: the cells of a ds_grid stored row by row, with the single-cell, region,
// disk and grid-to-grid operations, statistics, searches, shuffle, sort and string form.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

// A clamped rectangle of cells, columns x1..x2 and rows y1..y2; empty when x1 > x2 or y1 > y2.
struct SGridRect {
    int32_t x1, y1, x2, y2;
    bool Empty() const { return x1 > x2 || y1 > y2; }
};

class CDS_ValueGrid {
public:
    // Negative sizes count as 0; every cell starts as the real 0.
    CDS_ValueGrid(int32_t width, int32_t height);
    ~CDS_ValueGrid();
    CDS_ValueGrid(const CDS_ValueGrid&) = delete;
    CDS_ValueGrid& operator=(const CDS_ValueGrid&) = delete;

    // No cells, then SetSize; the sizes are kept as given even when one of them is 0.
    void Init(int32_t width, int32_t height);
    // Every cell released; both non-zero: width x height cells of real 0, else no cells.
    void SetSize(int32_t width, int32_t height);
    // Keeps the values of the cells both sizes share; new cells are real 0.
    void Resize(int32_t width, int32_t height);
    void CopyFrom(const CDS_ValueGrid& source);
    void Clear(const VMValue* value);

    bool Inside(int64_t column, int64_t row) const {
        return column >= 0 && column < width_ && row >= 0 && row < height_;
    }
    // The cell is released and becomes a copy of the value (texts duplicated, arrays
    // shared). No bounds test: callers pass cells inside the grid.
    void SetCell(int32_t column, int32_t row, const VMValue* value);
    const VMValue* Cell(int32_t column, int32_t row) const { return &cells_[Index(column, row)]; }
    VMValue* MutableCell(int32_t column, int32_t row) { return &cells_[Index(column, row)]; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // Corners in any order, clamped to the grid.
    SGridRect Region(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // The bounding cells of a disk, clamped to the grid.
    SGridRect DiskBounds(double x, double y, double r) const;
    static bool InDisk(int32_t i, int32_t j, double x, double y, double r) {
        const double dx = i - x, dy = j - y;
        return dx * dx + dy * dy <= r * r;
    }
    // Visits the cells of the rectangle (or the disk) column by column until visit is false.
    template <typename Visit>
    void VisitRegion(const SGridRect& rect, Visit visit) const {
        for (int32_t i = rect.x1; i <= rect.x2; ++i)
            for (int32_t j = rect.y1; j <= rect.y2; ++j)
                if (!visit(i, j)) return;
    }
    template <typename Visit>
    void VisitDisk(double x, double y, double r, Visit visit) const {
        VisitRegion(DiskBounds(x, y, r),
                    [&](int32_t i, int32_t j) { return !InDisk(i, j, x, y, r) || visit(i, j); });
    }

    void OpRegion(int op, const SGridRect& rect, const VMValue* value);
    void OpDisk(int op, double x, double y, double r, const VMValue* value);
    void OpGridRegion(int op, const CDS_ValueGrid& source, int32_t x1, int32_t y1, int32_t x2,
                      int32_t y2, int32_t x, int32_t y);

    // width x height x 8 swaps drawn from the engine's generator.
    void Shuffle();
    // Rows reordered by the cells of one column (see the builtin).
    void SortByColumn(int32_t column, bool ascending);

    char* WriteString() const;
    // False, with the grid untouched, for a text that is not a whole grid form.
    bool ReadString(const char* text, bool legacy);

private:
    int64_t Index(int32_t column, int32_t row) const {
        return static_cast<int64_t>(row) * width_ + column;
    }
    int64_t CellCount() const { return cells_ ? static_cast<int64_t>(width_) * height_ : 0; }
    void ReleaseCells();
    int32_t width_ = 0;
    int32_t height_ = 0;
    VMValue* cells_ = nullptr;  // memory-manager block, or null when the grid has no cells
};
