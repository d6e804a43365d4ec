// CDS_ValueGrid: the cells of a ds_grid, row-major, and the store of a value into a cell.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

class CDS_ValueGrid {
public:
    CDS_ValueGrid(int32_t width, int32_t height);
    ~CDS_ValueGrid();
    CDS_ValueGrid(const CDS_ValueGrid&) = delete;
    CDS_ValueGrid& operator=(const CDS_ValueGrid&) = delete;

    // The cell is released and becomes a copy of the value (texts duplicated, arrays
    // shared). No bounds test: callers pass cells inside the grid.
    void SetCell(int32_t column, int32_t row, const VMValue* value);
    const VMValue* Cell(int32_t column, int32_t row) const { return &cells_[Index(column, row)]; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    int64_t Index(int32_t column, int32_t row) const {
        return static_cast<int64_t>(row) * width_ + column;
    }
    int32_t width_;
    int32_t height_;
    VMValue* cells_;  // memory-manager block, every cell starting as real 0
};
