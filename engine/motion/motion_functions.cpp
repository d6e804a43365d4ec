// The mp_grid_ builtins: grids addressed by id, their cells, searches and pictures.
#include "engine/motion/motion_functions.h"

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/motion/motion_grid.h"
#include "engine/path/path_table.h"

namespace {

SMotionGridHooks g_hooks;

// Objects are 0 to 99999; larger targets are instance ids and negative ones self, other, all.
constexpr int kFirstInstanceId = 100000;

CGrid* GridArg(int argc, VMValue* args, int needed) {
    if (argc < needed) return nullptr;
    return MPGrid_Data(Code_GetArgRoundedInt(args, 0));
}

void F_MpGridCreate(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 6) return;
    VMValue_SetReal(result,
                    MPGrid_Create(Code_GetArgRoundedInt(args, 0), Code_GetArgRoundedInt(args, 1),
                                  Code_GetArgRoundedInt(args, 2), Code_GetArgRoundedInt(args, 3),
                                  Code_GetArgRoundedInt(args, 4), Code_GetArgRoundedInt(args, 5)));
}

void F_MpGridDestroy(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc >= 1) MPGrid_Destroy(Code_GetArgRoundedInt(args, 0));
}

void F_MpGridClearAll(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CGrid* grid = GridArg(argc, args, 1)) grid->ClearAll();
}

void F_MpGridClearCell(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CGrid* grid = GridArg(argc, args, 3)) {
        grid->ClearCell(Code_GetArgRoundedInt(args, 1), Code_GetArgRoundedInt(args, 2));
    }
}

void F_MpGridAddCell(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CGrid* grid = GridArg(argc, args, 3)) {
        grid->AddCell(Code_GetArgRoundedInt(args, 1), Code_GetArgRoundedInt(args, 2));
    }
}

void F_MpGridGetCell(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    const CGrid* grid = GridArg(argc, args, 3);
    VMValue_SetReal(result, grid != nullptr ? grid->GetCell(Code_GetArgRoundedInt(args, 1),
                                                            Code_GetArgRoundedInt(args, 2))
                                            : -1.0);
}

template <void (CGrid::*Fill)(int, int, int, int)>
void F_MpGridRectangle(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CGrid* grid = GridArg(argc, args, 5)) {
        (grid->*Fill)(Code_GetArgRoundedInt(args, 1), Code_GetArgRoundedInt(args, 2),
                      Code_GetArgRoundedInt(args, 3), Code_GetArgRoundedInt(args, 4));
    }
}

void F_MpGridAddInstances(VMValue*, CObjectInstance* self, CObjectInstance* other, int argc,
                          VMValue* args) {
    if (argc < 3 || g_hooks.addInstances == nullptr) return;
    const int target = Code_GetArgRoundedInt(args, 1);
    // For an object target the grid id is truncated rather than rounded.
    const bool objectTarget = target >= 0 && target < kFirstInstanceId;
    CGrid* grid =
        MPGrid_Data(objectTarget ? Code_GetArgInt(args, 0) : Code_GetArgRoundedInt(args, 0));
    if (grid == nullptr) return;
    g_hooks.addInstances(*grid, self, other, target, Code_GetArgReal(args, 2) >= 0.5);
}

void F_MpGridPath(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetReal(result, 0.0);
    if (argc < 7) return;
    CMotionPath* path = Path_Data(Code_GetArgRoundedInt(args, 1));
    if (path == nullptr) {
        Code_Error_Report("Trying to assign to a non-existing path.", false);
        return;
    }
    CGrid* grid = MPGrid_Data(Code_GetArgRoundedInt(args, 0));
    if (grid == nullptr) return;
    const bool found =
        grid->FindPath(path, Code_GetArgRoundedInt(args, 2), Code_GetArgRoundedInt(args, 3),
                       Code_GetArgRoundedInt(args, 4), Code_GetArgRoundedInt(args, 5),
                       Code_GetArgReal(args, 6) >= 0.5);
    VMValue_SetReal(result, found ? 1.0 : 0.0);
}

void F_MpGridDraw(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    const CGrid* grid = GridArg(argc, args, 1);
    if (grid == nullptr || g_hooks.fillRectangle == nullptr) return;
    for (const SGridDrawCell& cell : grid->DrawCells()) {
        g_hooks.fillRectangle(cell.x1, cell.y1, cell.x2, cell.y2, cell.colour);
    }
}

// Takes the ds_grid as a second argument; a call without one has no destination.
void F_MpGridToDsGrid(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    IGridTarget* target = nullptr;
    if (argc >= 2 && g_hooks.findDSGrid != nullptr) {
        target = g_hooks.findDSGrid(Code_GetArgRoundedInt(args, 1));
    }
    MPGrid_ToDSGrid(Code_GetArgRoundedInt(args, 0), target);
}

constexpr TBuiltinFunction F_MpGridClearRectangle = F_MpGridRectangle<&CGrid::ClearRectangle>;
constexpr TBuiltinFunction F_MpGridAddRectangle = F_MpGridRectangle<&CGrid::AddRectangle>;

}  // namespace

void MPGrid_SetHooks(const SMotionGridHooks& hooks) {
    g_hooks = hooks;
}

void MPGrid_RegisterFunctions() {
    Code_Function_Register("mp_grid_create", F_MpGridCreate, 6);
    Code_Function_Register("mp_grid_destroy", F_MpGridDestroy, 1);
    Code_Function_Register("mp_grid_clear_all", F_MpGridClearAll, 1);
    Code_Function_Register("mp_grid_clear_cell", F_MpGridClearCell, 3);
    Code_Function_Register("mp_grid_clear_rectangle", F_MpGridClearRectangle, 5);
    Code_Function_Register("mp_grid_add_cell", F_MpGridAddCell, 3);
    Code_Function_Register("mp_grid_get_cell", F_MpGridGetCell, 3);
    Code_Function_Register("mp_grid_add_rectangle", F_MpGridAddRectangle, 5);
    Code_Function_Register("mp_grid_add_instances", F_MpGridAddInstances, 3);
    Code_Function_Register("mp_grid_path", F_MpGridPath, 7);
    Code_Function_Register("mp_grid_draw", F_MpGridDraw, 1);
    // Registered for the two arguments it reads: the grid and the ds_grid.
    Code_Function_Register("mp_grid_to_ds_grid", F_MpGridToDsGrid, 2);
}
