// The ds_grid builtins over rectangles and disks: combinations, statistics and searches.
#include <cstring>

#include "engine/support/ds_builtin_args.h"
#include "engine/support/ds_grid_builtins.h"
#include "engine/support/ds_tables.h"
#include "engine/support/ds_value_grid.h"

namespace {

// Argument 0 is the grid itself, so the four indexes start at 1. Region is asked of the same grid
// that will be visited.
SGridRect RectArg(const CDS_ValueGrid& grid, const VMValue* args) {
    return grid.Region(DS_ArgIndex(&args[1]), DS_ArgIndex(&args[2]), DS_ArgIndex(&args[3]),
                       DS_ArgIndex(&args[4]));
}

// Visits the cells of the rectangle (arguments 1-4) or the disk (arguments 1-3).
template <bool kDisk, typename Visit>
void VisitArea(const CDS_ValueGrid& grid, const VMValue* args, Visit visit) {
    // The disk keeps its arguments as unrounded reals, while the rectangle is rounded to cell
    // indexes. A visitor returns true to go on and false to stop.
    if (kDisk)
        grid.VisitDisk(args[1].real, args[2].real, args[3].real, visit);
    else
        grid.VisitRegion(RectArg(grid, args), visit);
}

// The value sits right after the area: argument 4 behind the three disk numbers, argument 5 behind
// the four rectangle indexes.
template <int kOp, bool kDisk>
void OpArea(const VMValue* args) {
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    if (!grid) return;
    if (kDisk)
        grid->OpDisk(kOp, args[1].real, args[2].real, args[3].real, &args[4]);
    else
        grid->OpRegion(kOp, RectArg(*grid, args), &args[5]);
}

template <int kOp>
void OpGrid(const VMValue* args) {
    // The target is looked up before the source, and both must exist before a cell changes.
    // Arguments 0 and 1 may name one grid, and then source and target are the same object.
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    if (!grid) return;
    const CDS_ValueGrid* source = DSGrid_Arg(args, 1);
    if (!source) return;
    grid->OpGridRegion(kOp, *source, DS_ArgIndex(&args[2]), DS_ArgIndex(&args[3]),
                       DS_ArgIndex(&args[4]), DS_ArgIndex(&args[5]), DS_ArgIndex(&args[6]),
                       DS_ArgIndex(&args[7]));
}

// Sum or mean of the real cells.
template <bool kDisk, bool kMean>
void SumArea(VMValue* result, const VMValue* args) {
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    if (!grid) return;
    double sum = 0.0;
    int64_t reals = 0;
    VisitArea<kDisk>(*grid, args, [&](int32_t i, int32_t j) {
        const VMValue* cell = grid->Cell(i, j);
        // Strings and marked reals are passed over and not counted, so cells 2, "a" and 4 give the
        // sum 6 and the mean 3, not 2.
        if (cell->kind == KIND_REAL) {
            sum += cell->real;
            ++reals;
        }
        return true;
    });
    // An area without reals has the mean 0; the test avoids dividing 0 by 0, which would give a
    // NaN.
    DS_ResultReal(result, kMean ? (reals > 0 ? sum / static_cast<double>(reals) : 0.0) : sum);
}

// The first cell's kind decides which later cells compete; ties keep the earlier cell.
template <bool kDisk, bool kMax>
void ExtremeArea(VMValue* result, const VMValue* args) {
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    if (!grid) return;
    // Points into the grid's own cells and is copied out only at the end, so the visitor must not
    // change the grid.
    const VMValue* best = nullptr;
    VisitArea<kDisk>(*grid, args, [&](int32_t i, int32_t j) {
        const VMValue* cell = grid->Cell(i, j);
        // The first cell is taken whatever its kind. For the minimum of "b", 9 and "a", the 9 is
        // ignored and "a" wins. If the first cell is neither a real nor a string, no later cell
        // can replace it.
        if (!best) {
            best = cell;
        } else if (cell->kind == best->kind && cell->kind == KIND_REAL) {
            if (kMax ? cell->real > best->real : cell->real < best->real) best = cell;
        } else if (cell->kind == best->kind && cell->kind == KIND_STRING) {
            // A null string competes as an empty one. The order is strcmp's byte order, so "Z"
            // comes before "a".
            const int c = std::strcmp(cell->str ? cell->str : "", best->str ? best->str : "");
            if (kMax ? c > 0 : c < 0) best = cell;
        }
        return true;
    });
    // If no cell was visited, the result is left as it came in.
    if (best) DS_CopyValue(result, best);
}

// 0 exists, 1 column, 2 row of the first cell equal to the value.
template <bool kDisk, int kAnswer>
void SearchArea(VMValue* result, const VMValue* args) {
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    if (!grid) return;
    const VMValue* value = &args[kDisk ? 4 : 5];
    // Visited cells have indexes from 0 up, so -1 can stand for not found.
    int32_t column = -1, row = -1;
    VisitArea<kDisk>(*grid, args, [&](int32_t i, int32_t j) {
        // A match stops the visit, so the order of visiting decides which of several equal cells
        // is reported.
        if (DS_CompareValues(grid->Cell(i, j), value) != 0) return true;
        column = i;
        row = j;
        return false;
    });
    // A match in column 3, row 1 gives the answers 1, 3 and 1; no match gives 0, -1 and -1. The
    // template number picks one of them.
    const double answers[] = {column >= 0 ? 1.0 : 0.0, static_cast<double>(column),
                              static_cast<double>(row)};
    DS_ResultReal(result, answers[kAnswer]);
}

}  // namespace

// Kept out of the unnamed namespace because the whole-grid builtins in another source file call it
// too.
CDS_ValueGrid* DSGrid_Arg(const VMValue* args, int i) {
    return DS_ArgContainer(DS_GridTable(), args, i);
}

// The bodies passed below are wrapped in parentheses because the preprocessor would otherwise
// split them at the comma between template arguments.
#define GRID_AREA_BUILTIN(name, body) \
    CODE_BUILTIN(name) {              \
        body;                         \
    }

GRID_AREA_BUILTIN(F_DsGridSetRegion, (OpArea<kDSCombineSet, false>(args)))
GRID_AREA_BUILTIN(F_DsGridAddRegion, (OpArea<kDSCombineAdd, false>(args)))
GRID_AREA_BUILTIN(F_DsGridMultiplyRegion, (OpArea<kDSCombineMultiply, false>(args)))
GRID_AREA_BUILTIN(F_DsGridSetDisk, (OpArea<kDSCombineSet, true>(args)))
GRID_AREA_BUILTIN(F_DsGridAddDisk, (OpArea<kDSCombineAdd, true>(args)))
GRID_AREA_BUILTIN(F_DsGridMultiplyDisk, (OpArea<kDSCombineMultiply, true>(args)))
GRID_AREA_BUILTIN(F_DsGridSetGridRegion, (OpGrid<kDSCombineSet>(args)))
GRID_AREA_BUILTIN(F_DsGridAddGridRegion, (OpGrid<kDSCombineAdd>(args)))
GRID_AREA_BUILTIN(F_DsGridMultiplyGridRegion, (OpGrid<kDSCombineMultiply>(args)))
GRID_AREA_BUILTIN(F_DsGridGetSum, (SumArea<false, false>(result, args)))
GRID_AREA_BUILTIN(F_DsGridGetMax, (ExtremeArea<false, true>(result, args)))
GRID_AREA_BUILTIN(F_DsGridGetMin, (ExtremeArea<false, false>(result, args)))
GRID_AREA_BUILTIN(F_DsGridGetMean, (SumArea<false, true>(result, args)))
GRID_AREA_BUILTIN(F_DsGridGetDiskSum, (SumArea<true, false>(result, args)))
GRID_AREA_BUILTIN(F_DsGridGetDiskMax, (ExtremeArea<true, true>(result, args)))
GRID_AREA_BUILTIN(F_DsGridGetDiskMin, (ExtremeArea<true, false>(result, args)))
GRID_AREA_BUILTIN(F_DsGridGetDiskMean, (SumArea<true, true>(result, args)))
GRID_AREA_BUILTIN(F_DsGridValueExists, (SearchArea<false, 0>(result, args)))
GRID_AREA_BUILTIN(F_DsGridValueX, (SearchArea<false, 1>(result, args)))
GRID_AREA_BUILTIN(F_DsGridValueY, (SearchArea<false, 2>(result, args)))
GRID_AREA_BUILTIN(F_DsGridValueDiskExists, (SearchArea<true, 0>(result, args)))
GRID_AREA_BUILTIN(F_DsGridValueDiskX, (SearchArea<true, 1>(result, args)))
GRID_AREA_BUILTIN(F_DsGridValueDiskY, (SearchArea<true, 2>(result, args)))
