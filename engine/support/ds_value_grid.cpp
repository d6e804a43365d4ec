// ds_grid cells: sizing, copies, region and disk operations, shuffle, sort and string form.
#include "engine/support/ds_value_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "engine/code/random.h"
#include "engine/platform/memory_manager.h"
#include "engine/support/byte_stream.h"
#include "engine/support/ds_values.h"

namespace {

// WriteString puts this first and ReadString demands it, so a changed value would make grid texts
// already written unreadable.
constexpr int32_t kGridMarker = 601;

// The block belongs to the memory manager and has to go back through MemoryManager_Release, never
// through delete.
VMValue* NewCells(int64_t count) {
    auto* cells =
        static_cast<VMValue*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count) * sizeof(VMValue)));
    return cells;  // zero bytes are the real 0
}

// A real coordinate clamped into [low, high] before it becomes an integer.
int32_t ClampToInt(double x, int32_t low, int32_t high) {
    // NaN compares false with both bounds and would reach the cast, which is undefined for it.
    // DiskBounds can produce one: with x and r both infinite, x - r is NaN.
    if (std::isnan(x)) return low;
    if (x < low) return low;
    if (x > high) return high;
    return static_cast<int32_t>(x);
}

}  // namespace

CDS_ValueGrid::CDS_ValueGrid(int32_t width, int32_t height) {
    Init(width, height);
}

CDS_ValueGrid::~CDS_ValueGrid() {
    ReleaseCells();
}

// The number of cells to free comes from width_ and height_, so this has to run before either
// changes. Both sizes are left as they were for the caller to set.
void CDS_ValueGrid::ReleaseCells() {
    const int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i)
        VMValue_Free(&cells_[i]);
    MemoryManager_Release(cells_);
    cells_ = nullptr;
}

void CDS_ValueGrid::Init(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    SetSize(width, height);
    // SetSize zeroes both sizes when either is 0, so they are stored again here: a 5 x 0 grid
    // reports width 5. A non-zero width therefore does not prove that cells_ is set.
    width_ = width;
    height_ = height;
}

void CDS_ValueGrid::SetSize(int32_t width, int32_t height) {
    ReleaseCells();
    if (width > 0 && height > 0) {
        // Widening before the multiplication keeps large sizes exact: 65536 x 65536 would overflow
        // 32 bits.
        cells_ = NewCells(static_cast<int64_t>(width) * height);
        width_ = width;
        height_ = height;
    } else {
        width_ = height_ = 0;
    }
}

void CDS_ValueGrid::Resize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        SetSize(0, 0);
        return;
    }
    // The new block is filled while the old one is still in place, because a cell's index depends
    // on the width. Going from 3 to 5 columns, cell (1, 2) moves from index 2 * 3 + 1 = 7 to 2 * 5
    // + 1 = 11.
    VMValue* fresh = NewCells(static_cast<int64_t>(width) * height);
    const int32_t keepW = cells_ ? std::min(width, width_) : 0;
    const int32_t keepH = cells_ ? std::min(height, height_) : 0;
    for (int32_t j = 0; j < keepH; ++j)
        for (int32_t i = 0; i < keepW; ++i)
            VMValue_Copy(&fresh[static_cast<int64_t>(j) * width + i], Cell(i, j));
    // The old cells go before the new sizes are stored, since the release counts them by the old
    // sizes.
    ReleaseCells();
    cells_ = fresh;
    width_ = width;
    height_ = height;
}

void CDS_ValueGrid::CopyFrom(const CDS_ValueGrid& source) {
    // Without this test SetSize would release the very cells that are about to be copied.
    if (&source == this) return;
    SetSize(source.width_, source.height_);
    const int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i)
        VMValue_Copy(&cells_[i], &source.cells_[i]);
}

void CDS_ValueGrid::Clear(const VMValue* value) {
    VMValue copy;  // the value may be one of the cells
    VMValue_Copy(&copy, value);
    for (int32_t i = 0; i < width_; ++i)
        for (int32_t j = 0; j < height_ && cells_; ++j)
            DS_CopyValue(MutableCell(i, j), &copy);
    VMValue_Free(&copy);
}

void CDS_ValueGrid::SetCell(int32_t column, int32_t row, const VMValue* value) {
    DS_CopyValue(&cells_[Index(column, row)], value);
}

// Sorting the corners and then clamping leaves a rectangle off the grid empty. With width 10,
// columns 12 and -3 give 0..9, while 12 and 15 give 12..9, which Empty() recognizes.
SGridRect CDS_ValueGrid::Region(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    if (!cells_) return {0, 0, -1, -1};
    return {std::max(0, std::min(x1, x2)), std::max(0, std::min(y1, y2)),
            std::min(width_ - 1, std::max(x1, x2)), std::min(height_ - 1, std::max(y1, y2))};
}

SGridRect CDS_ValueGrid::DiskBounds(double x, double y, double r) const {
    if (!cells_ || std::isnan(x) || std::isnan(y) || std::isnan(r)) return {0, 0, -1, -1};
    // The box is rounded outward, so it can hold cells outside the disk, and VisitDisk drops those
    // with InDisk. For x = 2.5 and r = 1 the columns are 1..4.
    const double left = std::floor(x - r), right = std::ceil(x + r);
    const double top = std::floor(y - r), bottom = std::ceil(y + r);
    // Disks wholly off the grid are refused before clamping, which would otherwise pull them onto
    // an edge: x = -5 with r = 1 spans -6..-4, and both ends would clamp to column 0.
    if (right < 0 || bottom < 0 || left > width_ - 1 || top > height_ - 1) return {0, 0, -1, -1};
    return {ClampToInt(left, 0, width_ - 1), ClampToInt(top, 0, height_ - 1),
            ClampToInt(right, 0, width_ - 1), ClampToInt(bottom, 0, height_ - 1)};
}

// MutableCell tests no bounds, so the rectangle must already be clamped, as Region returns it.
void CDS_ValueGrid::OpRegion(int op, const SGridRect& rect, const VMValue* value) {
    VMValue copy;  // the value may be one of the cells
    VMValue_Copy(&copy, value);
    VisitRegion(rect, [&](int32_t i, int32_t j) {
        // Adding a cell that holds 2 to a region containing it turns that cell into 4, yet the
        // cells visited later still get 2, because the operand is the copy.
        DS_CombineValues(op, MutableCell(i, j), &copy);
        return true;
    });
    VMValue_Free(&copy);
}

void CDS_ValueGrid::OpDisk(int op, double x, double y, double r, const VMValue* value) {
    VMValue copy;
    VMValue_Copy(&copy, value);
    VisitDisk(x, y, r, [&](int32_t i, int32_t j) {
        DS_CombineValues(op, MutableCell(i, j), &copy);
        return true;
    });
    VMValue_Free(&copy);
}

// Combines a region of the source into this grid with its first corner at (x, y). The source may
// be this same grid, so the walking direction matters as it does for memmove.
void CDS_ValueGrid::OpGridRegion(int op, const CDS_ValueGrid& source, int32_t x1, int32_t y1,
                                 int32_t x2, int32_t y2, int32_t x, int32_t y) {
    SGridRect s = source.Region(x1, y1, x2, y2);
    if (s.Empty()) return;
    int64_t sx1 = s.x1, sy1 = s.y1;
    int64_t tx = x, ty = y;
    // A negative target skips the source columns that would fall off the left edge: x = -2 with a
    // region starting at column 3 starts reading at column 5 and writing at 0.
    if (tx < 0) {
        sx1 -= tx;
        tx = 0;
    }
    if (ty < 0) {
        sy1 -= ty;
        ty = 0;
    }
    // When the target lies further right or down, the walk starts at the far end. Moving columns
    // 0..2 to x = 1 within one grid has to read column 1 before it is overwritten.
    const bool rightToLeft = sx1 < tx;
    const bool bottomToTop = sy1 < ty;
    // The skip above can pass the end of the region. Columns 0..2 with x = -5 give 2 - 5 + 1 = -2,
    // and the loop does not run.
    const int64_t columns = s.x2 - sx1 + 1, rows = s.y2 - sy1 + 1;
    for (int64_t ci = 0; ci < columns; ++ci) {
        const int64_t i = rightToLeft ? s.x2 - ci : sx1 + ci;
        for (int64_t cj = 0; cj < rows; ++cj) {
            const int64_t j = bottomToTop ? s.y2 - cj : sy1 + cj;
            const int64_t ti = tx + i - sx1, tj = ty + j - sy1;
            // Targets past the right or bottom edge are dropped here, cell by cell.
            if (!source.Inside(i, j) || !Inside(ti, tj)) continue;
            VMValue* target = MutableCell(static_cast<int32_t>(ti), static_cast<int32_t>(tj));
            const VMValue* from = source.Cell(static_cast<int32_t>(i), static_cast<int32_t>(j));
            VMValue copy;
            VMValue_Copy(&copy, from);
            DS_CombineValues(op, target, &copy);
            VMValue_Free(&copy);
        }
    }
}

void CDS_ValueGrid::Shuffle() {
    if (!cells_) return;
    // A 3 x 2 grid gets 48 rounds. Each round draws four numbers even when both cells coincide, so
    // the amount drawn from the generator depends on the size alone.
    const int64_t rounds = static_cast<int64_t>(width_) * height_ * 8;
    for (int64_t n = 0; n < rounds; ++n) {
        const int32_t x1 = static_cast<int32_t>(Random_IntBelow(width_));
        const int32_t x2 = static_cast<int32_t>(Random_IntBelow(width_));
        const int32_t y1 = static_cast<int32_t>(Random_IntBelow(height_));
        const int32_t y2 = static_cast<int32_t>(Random_IntBelow(height_));
        if (x1 == x2 && y1 == y2) continue;
        std::swap(*MutableCell(x1, y1), *MutableCell(x2, y2));
    }
}

void CDS_ValueGrid::SortByColumn(int32_t column, bool ascending) {
    if (!cells_ || column < 0 || column >= width_) return;
    // A total order, so the sort is well defined: other kinds, then strings, then reals.
    auto rank = [](const VMValue* v) {
        // The whole kind word is compared, so a real carrying a mark counts among the other kinds.
        return v->kind == KIND_REAL ? 2 : (v->kind == KIND_STRING ? 1 : 0);
    };
    auto less = [&](int32_t a, int32_t b) {
        const VMValue* va = Cell(column, a);
        const VMValue* vb = Cell(column, b);
        const int ra = rank(va), rb = rank(vb);
        if (ra != rb) return ra < rb;
        if (ra == 2) {
            // NaN sorts before the other reals and equals another NaN. A plain < would make it
            // equal to every number and break the ordering that stable_sort requires.
            if (std::isnan(va->real) || std::isnan(vb->real))
                return std::isnan(va->real) && !std::isnan(vb->real);
            return va->real < vb->real;
        }
        if (ra == 1) return std::strcmp(va->str ? va->str : "", vb->str ? vb->str : "") < 0;
        return false;
    };
    // Row numbers are sorted rather than rows: column cells 5, 2, 9 ascending give the order 1, 0,
    // 2, so new row 0 comes from old row 1.
    std::vector<int32_t> order(static_cast<size_t>(height_));
    std::iota(order.begin(), order.end(), 0);
    // Descending order swaps the arguments instead of negating the result, which keeps the
    // comparison strict and leaves equal rows in their earlier order both ways.
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return ascending ? less(a, b) : less(b, a); });
    VMValue* sorted = NewCells(CellCount());
    for (int32_t j = 0; j < height_; ++j)
        for (int32_t i = 0; i < width_; ++i)
            sorted[static_cast<int64_t>(j) * width_ + i] = *Cell(i, order[static_cast<size_t>(j)]);
    MemoryManager_Release(cells_);  // the values moved, not copied
    cells_ = sorted;
}

char* CDS_ValueGrid::WriteString() const {
    CByteStream stream;
    stream.WriteInt32(kGridMarker);
    stream.WriteInt32(width_);
    stream.WriteInt32(height_);
    // Values are written column by column although memory holds them row by row. ReadString uses
    // the same order, so the two loops must change together.
    for (int32_t i = 0; i < width_ && cells_; ++i)
        for (int32_t j = 0; j < height_; ++j)
            DS_WriteValue(stream, Cell(i, j));
    return DS_StreamToHex(stream);
}

bool CDS_ValueGrid::ReadString(const char* text, bool legacy) {
    CDSReader reader(DS_HexToBytes(text));
    if (reader.ReadInt32() != kGridMarker || !reader.Ok()) return false;
    const int32_t width = reader.ReadInt32();
    const int32_t height = reader.ReadInt32();
    if (!reader.Ok() || width < 0 || height < 0) return false;
    const int64_t count = width > 0 && height > 0 ? static_cast<int64_t>(width) * height : 0;
    // Every value starts with a four-byte kind word, so a claimed 1000 x 1000 grid needs 4,000,000
    // bytes left. This bounds the allocation before it is made.
    if (static_cast<uint64_t>(count) > reader.Remaining() / 4) return false;
    CDSValueBuffer read(static_cast<size_t>(count));
    for (int64_t n = 0; n < count; ++n) {
        if (!reader.ReadValue(&read.Data()[n], legacy)) return false;
    }
    // The grid is changed only from here on, once every value has been read into staging.
    SetSize(width, height);
    int64_t n = 0;
    for (int32_t i = 0; i < width_ && cells_; ++i)
        for (int32_t j = 0; j < height_; ++j)
            read.MoveOut(static_cast<size_t>(n++), MutableCell(i, j));
    return true;
}
