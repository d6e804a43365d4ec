// The ds_grid builtins of whole grids and single cells, their registration order, and the
// checked and release forms of ds_grid_set and ds_grid_get.
#include <cstdint>

#include "engine/code/code_error.h"
#include "engine/platform/console_log.h"
#include "engine/support/ds_builtin_args.h"
#include "engine/support/ds_functions.h"
#include "engine/support/ds_grid_builtins.h"
#include "engine/support/ds_tables.h"
#include "engine/support/ds_value_grid.h"

namespace {

// The table holds the new grid from here on, and the script gets the index that Add returns. The
// grid lives until ds_grid_destroy takes it out again.
CODE_BUILTIN(F_DsGridCreate) {
    DS_ResultReal(result, DS_GridTable().Add(
                              new CDS_ValueGrid(DS_ArgIndex(&args[0]), DS_ArgIndex(&args[1]))));
}

CODE_BUILTIN(F_DsGridDestroy) {
    // The lookup comes first so that a missing grid is reported. Take then removes the grid from
    // the table before it is deleted, so the index no longer leads to it.
    if (DSGrid_Arg(args)) delete DS_GridTable().Take(DS_ArgIndex(&args[0]));
}

CODE_BUILTIN(F_DsGridCopy) {
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    if (!grid) return;
    // Argument 0 is the target and argument 1 the source. A missing source is reported and leaves
    // the target as it was.
    if (CDS_ValueGrid* source = DSGrid_Arg(args, 1)) grid->CopyFrom(*source);
}

CODE_BUILTIN(F_DsGridResize) {
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    if (!grid) return;
    // Both sizes are checked before the grid is touched, so a refused resize keeps the old size
    // and cells.
    if (args[1].real <= 0 || args[2].real <= 0) {
        Code_Error_Report("Error: Can not resize a grid with a dimension of 0\n", true);
        return;
    }
    grid->Resize(DS_ArgIndex(&args[1]), DS_ArgIndex(&args[2]));
}

CODE_BUILTIN(F_DsGridWidth) {
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    // A missing grid is reported by the lookup and still gives a number, 0.
    DS_ResultReal(result, grid ? grid->Width() : 0);
}

CODE_BUILTIN(F_DsGridHeight) {
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    DS_ResultReal(result, grid ? grid->Height() : 0);
}

CODE_BUILTIN(F_DsGridClear) {
    if (CDS_ValueGrid* grid = DSGrid_Arg(args)) grid->Clear(&args[1]);
}

// The cell of arguments 1 and 2 for a write; the out-of-bounds line and null outside.
VMValue* CellForWrite(CDS_ValueGrid* grid, const VMValue* args) {
    // The indexes are rounded once, so the bounds check, the message and the write all concern the
    // same cell.
    const int32_t x = DS_ArgIndex(&args[1]);
    const int32_t y = DS_ArgIndex(&args[2]);
    if (grid->Inside(x, y)) return grid->MutableCell(x, y);
    int index = DS_ArgIndex(&args[0]);
    // The message gives the rounded indexes beside the size: writing column 5, row 0 of a 4 by 4
    // grid shows [5,0] and [4,4].
    DebugConsole().Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", index,
                          x, y, grid->Width(), grid->Height());
    return nullptr;
}

// 0 plain set, 1 set_pre, 2 set_post.
template <int kForm>
CODE_BUILTIN(F_DsGridSetForm) {
    // The three forms differ only in what they return. With 3 in the cell and 7 as the value, each
    // leaves 7 in the cell; the plain form does not touch the result, set_pre returns 7 and
    // set_post returns 3.
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    if (!grid) return;
    VMValue* cell = CellForWrite(grid, args);
    if (!cell) return;
    // The old value has to be taken before the next line overwrites the cell.
    if (kForm == 2) DS_CopyValue(result, cell);
    DS_CopyValue(cell, &args[3]);
    if (kForm == 1) DS_CopyValue(result, &args[3]);
}

// Release mode: no messages; a missing grid or a cell outside still changes nothing.
CODE_BUILTIN(F_DsGridSetRelease) {
    // Get looks the grid up silently, where the checked form goes through Find, which reports a
    // missing one.
    CDS_ValueGrid* grid = DS_GridTable().Get(DS_ArgIndex(&args[0]));
    const int32_t x = DS_ArgIndex(&args[1]);
    const int32_t y = DS_ArgIndex(&args[2]);
    // The null test must come before Inside, which needs a grid.
    if (grid && grid->Inside(x, y)) grid->SetCell(x, y, &args[3]);
}

template <int kOp>
CODE_BUILTIN(F_DsGridCombine) {
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    if (!grid) return;
    // The cell is the left operand and also receives the outcome. The result is not set, so the
    // script gets no new value back.
    if (VMValue* cell = CellForWrite(grid, args)) DS_CombineValues(kOp, cell, &args[3]);
}

CODE_BUILTIN(F_DsGridGet) {
    CDS_ValueGrid* grid = DSGrid_Arg(args);
    // A missing grid leaves the result as it came in, while a cell outside the grid gives 0.
    // Unlike a write, a read outside prints no line.
    if (!grid) return;
    const int32_t x = DS_ArgIndex(&args[1]);
    const int32_t y = DS_ArgIndex(&args[2]);
    if (grid->Inside(x, y))
        DS_CopyValue(result, grid->Cell(x, y));
    else
        DS_ResultReal(result, 0.0);
}

CODE_BUILTIN(F_DsGridGetRelease) {
    CDS_ValueGrid* grid = DS_GridTable().Get(DS_ArgIndex(&args[0]));
    const int32_t x = DS_ArgIndex(&args[1]);
    const int32_t y = DS_ArgIndex(&args[2]);
    // Both failures share one answer here: a missing grid gives 0 too, where the checked form
    // leaves the result alone.
    if (grid && grid->Inside(x, y))
        DS_CopyValue(result, grid->Cell(x, y));
    else
        DS_ResultReal(result, 0.0);
}

CODE_BUILTIN(F_DsGridShuffle) {
    if (CDS_ValueGrid* grid = DSGrid_Arg(args)) grid->Shuffle();
}

CODE_BUILTIN(F_DsGridWrite) {
    // WriteString makes a new text and DS_ResultText hands it to the result, so it is not released
    // here.
    if (CDS_ValueGrid* grid = DSGrid_Arg(args)) DS_ResultText(result, grid->WriteString());
}

CODE_BUILTIN(F_DsGridRead) {
    // The index is read with Code_GetArgInt here, not with the rounding DS_ArgIndex used by most
    // builtins in this file.
    CDS_ValueGrid* grid = DS_GridTable().Find(Code_GetArgInt(args, 0));
    if (!grid) return;
    // An argument that is no string has already been reported when null comes back, and the grid
    // keeps its cells.
    if (const char* text = DS_ArgReadText(args, 1))
        grid->ReadString(text, DS_ArgLegacy(argc, args));
}

CODE_BUILTIN(F_DsGridSort) {
    // The raw kind field is compared, so a real that also carries a map or list mark does not
    // count as a real here. Any mismatch returns without a message.
    if (argc != 3 || args[0].kind != KIND_REAL || args[1].kind != KIND_REAL ||
        args[2].kind != KIND_REAL)
        return;
    // Indexes are truncated here and not rounded: 1.7 names grid 1, where DS_ArgIndex would name
    // grid 2. The column below follows the same rule.
    CDS_ValueGrid* grid = DS_GridTable().Find(DS_ArgTruncated(&args[0]));
    // The flag is true only above 0.5, so 1 sets it and 0.5 does not.
    if (grid) grid->SortByColumn(DS_ArgTruncated(&args[1]), args[2].real > 0.5);
}

}  // namespace

// Swaps the functions bound to two names that DS_RegisterGridFunctions has registered, so it
// belongs after that call. Only the plain set and get change; ds_grid_set_pre, ds_grid_set_post
// and the combining builtins keep their checks in both modes.
void DSGrid_SetChecked(bool checked) {
    Code_Function_Replace("ds_grid_set", checked ? F_DsGridSetForm<0> : F_DsGridSetRelease);
    Code_Function_Replace("ds_grid_get", checked ? F_DsGridGet : F_DsGridGetRelease);
}

// The last number is the argument count and has to agree with the indexes the function reads.
void DS_RegisterGridFunctions() {
    Code_Function_Register("ds_grid_create", F_DsGridCreate, 2);
    Code_Function_Register("ds_grid_destroy", F_DsGridDestroy, 1);
    Code_Function_Register("ds_grid_copy", F_DsGridCopy, 2);
    Code_Function_Register("ds_grid_resize", F_DsGridResize, 3);
    Code_Function_Register("ds_grid_width", F_DsGridWidth, 1);
    Code_Function_Register("ds_grid_height", F_DsGridHeight, 1);
    Code_Function_Register("ds_grid_clear", F_DsGridClear, 2);
    // The checked forms of set and get are the ones in place until DSGrid_SetChecked(false) is
    // called.
    Code_Function_Register("ds_grid_set", F_DsGridSetForm<0>, 4);
    Code_Function_Register("ds_grid_set_pre", F_DsGridSetForm<1>, 4);
    Code_Function_Register("ds_grid_set_post", F_DsGridSetForm<2>, 4);
    Code_Function_Register("ds_grid_add", F_DsGridCombine<kDSCombineAdd>, 4);
    Code_Function_Register("ds_grid_multiply", F_DsGridCombine<kDSCombineMultiply>, 4);
    // A region form takes the grid, four indexes and the value, 6 in all; a disk form takes the
    // grid, three reals and the value, 5; a grid region form takes two grids and six indexes, 8.
    Code_Function_Register("ds_grid_set_region", F_DsGridSetRegion, 6);
    Code_Function_Register("ds_grid_add_region", F_DsGridAddRegion, 6);
    Code_Function_Register("ds_grid_multiply_region", F_DsGridMultiplyRegion, 6);
    Code_Function_Register("ds_grid_set_disk", F_DsGridSetDisk, 5);
    Code_Function_Register("ds_grid_add_disk", F_DsGridAddDisk, 5);
    Code_Function_Register("ds_grid_multiply_disk", F_DsGridMultiplyDisk, 5);
    Code_Function_Register("ds_grid_set_grid_region", F_DsGridSetGridRegion, 8);
    Code_Function_Register("ds_grid_add_grid_region", F_DsGridAddGridRegion, 8);
    Code_Function_Register("ds_grid_multiply_grid_region", F_DsGridMultiplyGridRegion, 8);
    Code_Function_Register("ds_grid_get", F_DsGridGet, 3);
    Code_Function_Register("ds_grid_get_sum", F_DsGridGetSum, 5);
    Code_Function_Register("ds_grid_get_max", F_DsGridGetMax, 5);
    Code_Function_Register("ds_grid_get_min", F_DsGridGetMin, 5);
    Code_Function_Register("ds_grid_get_mean", F_DsGridGetMean, 5);
    Code_Function_Register("ds_grid_get_disk_sum", F_DsGridGetDiskSum, 4);
    Code_Function_Register("ds_grid_get_disk_max", F_DsGridGetDiskMax, 4);
    Code_Function_Register("ds_grid_get_disk_min", F_DsGridGetDiskMin, 4);
    Code_Function_Register("ds_grid_get_disk_mean", F_DsGridGetDiskMean, 4);
    // The searches count like the setters, 6 for a region and 5 for a disk, because they also end
    // with a value.
    Code_Function_Register("ds_grid_value_exists", F_DsGridValueExists, 6);
    Code_Function_Register("ds_grid_value_x", F_DsGridValueX, 6);
    Code_Function_Register("ds_grid_value_y", F_DsGridValueY, 6);
    Code_Function_Register("ds_grid_value_disk_exists", F_DsGridValueDiskExists, 5);
    Code_Function_Register("ds_grid_value_disk_x", F_DsGridValueDiskX, 5);
    Code_Function_Register("ds_grid_value_disk_y", F_DsGridValueDiskY, 5);
    Code_Function_Register("ds_grid_shuffle", F_DsGridShuffle, 1);
    Code_Function_Register("ds_grid_write", F_DsGridWrite, 1);
    Code_Function_Register("ds_grid_read", F_DsGridRead, 2);
    Code_Function_Register("ds_grid_sort", F_DsGridSort, 3);
}
