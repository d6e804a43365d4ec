// CGrid: cells, rectangles, instances, the breadth-first path search and the grid table.
#include "engine/motion/motion_grid.h"

#include <algorithm>
#include <cstdint>

#include "engine/code/code_error.h"
#include "engine/path/motion_path.h"

namespace {

// One queue for every search, reused so that searches do not allocate once it has grown.
struct SSearchQueue {
    // Entries before head are already visited and stay in place until Reset, which drops the
    // contents but keeps the capacity.
    std::vector<int32_t> cells;
    size_t head = 0;
    void Reset() {
        cells.clear();
        head = 0;
    }
    bool Empty() const { return head == cells.size(); }
    void Push(int32_t cell) { cells.push_back(cell); }
    // Taking the oldest entry first is what makes the search breadth-first. There is no check
    // here, so Empty must be tested before each call.
    int32_t Pop() { return cells[head++]; }
};
SSearchQueue g_searchQueue;

// A grid's id is its position in this table. Destroyed grids become null entries, so the ids of
// the others do not shift.
std::vector<std::unique_ptr<CGrid>> g_grids;

// The cells from the low to the high coordinate, by integer division truncating toward zero:
// the first raised to 0, the last lowered to count - 1. A range wholly outside the grid stays
// empty (first above last) rather than landing on an edge column or row.
bool CellSpan(int64_t low, int64_t high, int64_t origin, int64_t size, int count, int* first,
              int* last) {
    // With origin 0, size 32 and 10 cells, the range 40 to 100 gives cells 1 to 3. The range 320
    // to 400 gives first 10 and last 9, which is empty.
    const int64_t from = std::max<int64_t>((low - origin) / size, 0);
    const int64_t to = std::min<int64_t>((high - origin) / size, count - 1);
    if (from > to) return false;
    *first = static_cast<int>(from);
    *last = static_cast<int>(to);
    return true;
}

constexpr float kSearchPointSpeed = 100.0f;

}  // namespace

CGrid::CGrid(int left, int top, int hcells, int vcells, int cellWidth, int cellHeight)
    : left_(left),
      top_(top),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      hcells_(std::max(hcells, 0)),
      vcells_(std::max(vcells, 0)) {
    // Cell indices are 32-bit (the search queue holds them): larger grids are made empty.
    const int64_t count = static_cast<int64_t>(hcells_) * vcells_;
    // For example, 50000 by 50000 cells is 2.5 billion, more than an int32_t holds. Zeroing both
    // counts, even when only one was zero, makes Inside reject each cell.
    if (count == 0 || count > INT32_MAX) hcells_ = vcells_ = 0;
    cells_.assign(static_cast<size_t>(hcells_) * static_cast<size_t>(vcells_), kGridCellFree);
}

void CGrid::ClearAll() {
    std::fill(cells_.begin(), cells_.end(), kGridCellFree);
}

void CGrid::SetCell(int i, int j, int32_t value) {
    // Positions outside the grid are ignored, so ClearCell and AddCell accept any indices.
    if (Inside(i, j)) cells_[CellIndex(i, j)] = value;
}

int32_t CGrid::GetCell(int i, int j) const {
    return Inside(i, j) ? cells_[CellIndex(i, j)] : kGridCellBlocked;
}

bool CGrid::CellRange(int x1, int y1, int x2, int y2, int* i1, int* j1, int* i2, int* j2) const {
    // A zero cell size would divide by zero; such a grid covers no room area.
    if (cells_.empty() || cellWidth_ <= 0 || cellHeight_ <= 0) return false;
    // The corners may come in either order. When the vertical span fails, i1 and i2 have already
    // been written, so callers must not use the outputs after false.
    return CellSpan(std::min(x1, x2), std::max(x1, x2), left_, cellWidth_, hcells_, i1, i2) &&
           CellSpan(std::min(y1, y2), std::max(y1, y2), top_, cellHeight_, vcells_, j1, j2);
}

void CGrid::FillRectangle(int x1, int y1, int x2, int y2, int32_t value) {
    int i1, j1, i2, j2;
    if (!CellRange(x1, y1, x2, y2, &i1, &j1, &i2, &j2)) return;
    // Both ends are inclusive, and a cell that is only touched is filled whole: with 32-wide cells
    // from 0, a rectangle from x 31 to x 32 fills columns 0 and 1.
    for (int i = i1; i <= i2; ++i) {
        for (int j = j1; j <= j2; ++j)
            cells_[CellIndex(i, j)] = value;
    }
}

void CGrid::AddInstance(IGridOccupant& instance, bool precise) {
    int left, top, right, bottom;
    instance.GetBoundingBox(&left, &top, &right, &bottom);
    int i1, j1, i2, j2;
    if (!CellRange(left, top, right, bottom, &i1, &j1, &i2, &j2)) return;
    for (int i = i1; i <= i2; ++i) {
        for (int j = j1; j <= j2; ++j) {
            int32_t& cell = cells_[CellIndex(i, j)];
            // Without precise the bounding box alone decides, and the instance's collision test is
            // not called.
            if (!precise) {
                cell = kGridCellBlocked;
                continue;
            }
            // Adding an instance only ever blocks cells, so one that is already blocked needs no
            // collision test.
            if (cell == kGridCellBlocked) continue;
            const int64_t cx = left_ + static_cast<int64_t>(i) * cellWidth_;
            const int64_t cy = top_ + static_cast<int64_t>(j) * cellHeight_;
            // The tested rectangle is inclusive, hence the - 1: with left 0 and width 32, column 2
            // covers 64 to 95, and 96 belongs to column 3.
            if (instance.CollidesWithRectangle(static_cast<int>(cx), static_cast<int>(cy),
                                               static_cast<int>(cx + cellWidth_ - 1),
                                               static_cast<int>(cy + cellHeight_ - 1))) {
                cell = kGridCellBlocked;
            }
        }
    }
}

bool CGrid::CellAt(int x, int y, int* i, int* j) const {
    const int64_t dx = static_cast<int64_t>(x) - left_;
    const int64_t dy = static_cast<int64_t>(y) - top_;
    // Testing the sign before dividing matters, because -5 / 32 truncates to 0 and would land in
    // the first column. A cell size of zero or less also returns here, since the grid's extent is
    // then not positive, so the divisions below never see a zero.
    if (dx < 0 || dy < 0 || dx >= static_cast<int64_t>(cellWidth_) * hcells_ ||
        dy >= static_cast<int64_t>(cellHeight_) * vcells_) {
        return false;
    }
    *i = static_cast<int>(dx / cellWidth_);
    *j = static_cast<int>(dy / cellHeight_);
    return true;
}

bool CGrid::FindPath(CMotionPath* path, int xstart, int ystart, int xgoal, int ygoal,
                     bool allowDiagonal) {
    if (path == nullptr) return false;
    // The queue is shared by all grids, so two searches must not overlap.
    g_searchQueue.Reset();
    int si, sj, gi, gj;
    // CellAt runs before GetCell in each pair because it fills in the indices. Nothing has been
    // labelled when this returns, so there is nothing to clear.
    if (!CellAt(xstart, ystart, &si, &sj) || GetCell(si, sj) == kGridCellBlocked ||
        !CellAt(xgoal, ygoal, &gi, &gj) || GetCell(gi, gj) == kGridCellBlocked) {
        return false;
    }
    const bool found = Search(si, sj, gi, gj, allowDiagonal);
    if (found) BuildPath(path, xstart, ystart, xgoal, ygoal, si, sj, gi, gj, allowDiagonal);
    // Labels are written into the grid's own cells, and IsOpen accepts only 0, so a label left
    // behind would act as a wall for the next search. This has to follow BuildPath, which reads
    // the labels, and has to run after a failed search too.
    ClearLabels();
    return found;
}

bool CGrid::Search(int si, int sj, int gi, int gj, bool allowDiagonal) {
    // The start is labelled 1 and not 0, so it no longer reads as open and is not entered again.
    // Each label is therefore the number of steps from the start plus one.
    cells_[CellIndex(si, sj)] = 1;
    g_searchQueue.Push(static_cast<int32_t>(CellIndex(si, sj)));
    // A cell is labelled when it is queued, not when it is taken out, so it enters the queue at
    // most once.
    const auto label = [this](int i, int j, int32_t value) {
        cells_[CellIndex(i, j)] = value;
        g_searchQueue.Push(static_cast<int32_t>(CellIndex(i, j)));
    };
    while (!g_searchQueue.Empty()) {
        const int32_t c = g_searchQueue.Pop();
        // Undoes CellIndex: with 5 rows, index 13 is column 2, row 3. vcells_ is not zero here,
        // because the start cell lies inside the grid.
        const int i = c / vcells_;
        const int j = c % vcells_;
        if (i == gi && j == gj) return true;
        const int32_t next = cells_[static_cast<size_t>(c)] + 1;
        // Every neighbour is judged before any of them is labelled.
        const bool left = IsOpen(i - 1, j);
        const bool right = IsOpen(i + 1, j);
        const bool up = IsOpen(i, j - 1);
        const bool down = IsOpen(i, j + 1);
        const bool downLeft = IsOpen(i - 1, j + 1);
        const bool upLeft = IsOpen(i - 1, j - 1);
        const bool downRight = IsOpen(i + 1, j + 1);
        const bool upRight = IsOpen(i + 1, j - 1);
        if (left) label(i - 1, j, next);
        if (right) label(i + 1, j, next);
        if (up) label(i, j - 1, next);
        if (down) label(i, j + 1, next);
        if (!allowDiagonal) continue;
        // A diagonal needs both cells beside it to be open as well. The flags were read before the
        // straight neighbours got their labels; read afterwards, left and down would no longer be
        // open and no diagonal could pass.
        if (downLeft && down && left) label(i - 1, j + 1, next);
        if (upLeft && up && left) label(i - 1, j - 1, next);
        if (downRight && down && right) label(i + 1, j + 1, next);
        if (upRight && up && right) label(i + 1, j - 1, next);
    }
    // The queue ran dry, so all cells that could be reached are labelled and the goal is not among
    // them.
    return false;
}

void CGrid::BuildPath(CMotionPath* path, int xstart, int ystart, int xgoal, int ygoal, int si,
                      int sj, int gi, int gj, bool allowDiagonal) const {
    path->Clear();
    path->SetKind(kPathKindStraight);
    path->SetClosed(false);
    // Labels fall by one per step towards the start, so the route is collected from the goal
    // backwards and reversed at the end.
    path->AddPoint(static_cast<float>(xgoal), static_cast<float>(ygoal), kSearchPointSpeed);
    static constexpr int kSteps[8][2] = {{-1, 0}, {1, 0}, {0, -1},  {0, 1},
                                         {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    // The first four entries of kSteps are the straight moves. Their place in the table matters: a
    // four-way route uses only those, and a diagonal route prefers them when several neighbours
    // carry the wanted label.
    const int stepCount = allowDiagonal ? 8 : 4;
    int i = gi;
    int j = gj;
    while (i != si || j != sj) {
        // With a goal labelled 4, the walk looks for a 3, then a 2, then the start's 1.
        const int32_t wanted = GetCell(i, j) - 1;
        bool moved = false;
        for (int s = 0; s < stepCount && !moved; ++s) {
            const int ni = i + kSteps[s][0];
            const int nj = j + kSteps[s][1];
            if (Inside(ni, nj) && cells_[CellIndex(ni, nj)] == wanted) {
                i = ni;
                j = nj;
                moved = true;
            }
        }
        if (!moved) break;  // labels always lead back; never reached in practice
        // The start cell's centre is left out because the exact start position is added after the
        // loop. The goal cell's centre never appears either, and when both positions share a cell
        // the path is just those two points.
        if (i == si && j == sj) break;
        const int64_t cx = left_ + static_cast<int64_t>(i) * cellWidth_ + cellWidth_ / 2;
        const int64_t cy = top_ + static_cast<int64_t>(j) * cellHeight_ + cellHeight_ / 2;
        path->AddPoint(static_cast<float>(cx), static_cast<float>(cy), kSearchPointSpeed);
    }
    path->AddPoint(static_cast<float>(xstart), static_cast<float>(ystart), kSearchPointSpeed);
    path->Reverse();
}

void CGrid::ClearLabels() {
    for (int32_t& cell : cells_) {
        // Only labels are positive, so blocked cells keep their -1.
        if (cell > 0) cell = kGridCellFree;
    }
}

std::vector<SGridDrawCell> CGrid::DrawCells() const {
    std::vector<SGridDrawCell> picture;
    picture.reserve(cells_.size());
    for (int i = 0; i < hcells_; ++i) {
        for (int j = 0; j < vcells_; ++j) {
            const int64_t x = left_ + static_cast<int64_t>(i) * cellWidth_;
            const int64_t y = top_ + static_cast<int64_t>(j) * cellHeight_;
            const bool blocked = cells_[CellIndex(i, j)] == kGridCellBlocked;
            picture.push_back({static_cast<int>(x), static_cast<int>(y),
                               static_cast<int>(x + cellWidth_), static_cast<int>(y + cellHeight_),
                               blocked ? kGridDrawBlockedColour : kGridDrawFreeColour});
        }
    }
    return picture;
}

bool CGrid::CopyTo(IGridTarget& target) const {
    // Both sizes must match exactly; otherwise nothing is written to the target.
    if (target.Width() != hcells_ || target.Height() != vcells_) {
        Code_Error_Report("Error, grid sizes do not match (mp_grid_to_ds_grid) ", false);
        return false;
    }
    for (int i = 0; i < hcells_; ++i) {
        for (int j = 0; j < vcells_; ++j)
            target.Set(i, j, cells_[CellIndex(i, j)]);
    }
    return true;
}

int MPGrid_Create(int left, int top, int hcells, int vcells, int cellWidth, int cellHeight) {
    auto grid = std::make_unique<CGrid>(left, top, hcells, vcells, cellWidth, cellHeight);
    // The lowest empty slot is taken first, so the id of a destroyed grid can later name a new
    // one.
    for (size_t i = 0; i < g_grids.size(); ++i) {
        if (!g_grids[i]) {
            g_grids[i] = std::move(grid);
            return static_cast<int>(i);
        }
    }
    g_grids.push_back(std::move(grid));
    return static_cast<int>(g_grids.size()) - 1;
}

void MPGrid_Destroy(int index) {
    // An unknown id or an empty slot is ignored. The table itself does not shrink.
    if (MPGrid_Data(index) != nullptr) g_grids[static_cast<size_t>(index)].reset();
}

void MPGrid_FreeAll() {
    // Ids start from 0 again afterwards, and pointers obtained from MPGrid_Data are no longer
    // valid.
    g_grids.clear();
    g_grids.shrink_to_fit();
}

CGrid* MPGrid_Data(int index) {
    if (index < 0 || index >= MPGrid_Count()) return nullptr;
    // The table keeps ownership; the pointer lasts until the grid is destroyed.
    return g_grids[static_cast<size_t>(index)].get();
}

int MPGrid_Count() {
    // Counts slots, including those emptied by MPGrid_Destroy, so it is a bound for ids and not
    // the number of live grids.
    return static_cast<int>(g_grids.size());
}

bool MPGrid_ToDSGrid(int grid, IGridTarget* target) {
    const CGrid* source = MPGrid_Data(grid);
    if (source == nullptr || target == nullptr) {
        Code_Error_Report("Invalid source or destination grid", false);
        return false;
    }
    return source->CopyTo(*target);
}
