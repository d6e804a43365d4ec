// ds_grid cells and their store.
#include "engine/support/ds_value_grid.h"

#include <algorithm>

#include "engine/platform/memory_manager.h"

CDS_ValueGrid::CDS_ValueGrid(int32_t width, int32_t height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    cells_ = static_cast<VMValue*>(MEM_ALLOC_CLEAR(count * sizeof(VMValue)));
}

CDS_ValueGrid::~CDS_ValueGrid() {
    const int64_t count = static_cast<int64_t>(width_) * height_;
    for (int64_t i = 0; i < count; ++i)
        VMValue_Free(&cells_[i]);
    MemoryManager_Release(cells_);
}

void CDS_ValueGrid::SetCell(int32_t column, int32_t row, const VMValue* value) {
    VMValue* cell = &cells_[Index(column, row)];
    if (cell == value) return;  // storing a cell into itself keeps it
    VMValue_Free(cell);
    VMValue_Copy(cell, value);
}
