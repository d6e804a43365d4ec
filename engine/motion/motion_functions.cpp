// The mp_ builtins: planner steps and paths for the calling instance, and grids addressed
// by id with their cells, searches and pictures.
#include "engine/motion/motion_functions.h"

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/motion/motion_grid.h"
#include "engine/motion/motion_planner.h"
#include "engine/path/path_table.h"

namespace {

// Adapts script calls to the motion planner: a builtin unpacks its arguments, finds the path, grid
// or agent they name, calls the planner and writes a real where it has a result. Work that touches
// instances, drawing or ds_grids goes through these shared hooks, which MP_SetHooks fills in. Each
// hook pointer is tested before use, and a null one leaves that step out. MP_RegisterFunctions
// ties the script names to the functions, with templates supplying the plain and object forms from
// one body.
SMotionHooks g_hooks;

// Objects are 0 to 99999; larger targets are instance ids and negative ones self, other, all.
constexpr int kFirstInstanceId = 100000;

// The target the plain forms hand to agentFor; their script flag then narrows the choice.
constexpr int kTargetAll = -3;
constexpr const char* kMissingPath = "Trying to assign to a non-existing path.";

// The planner works in floats, so very large values lose precision: 16777217 arrives as 16777216.
float FloatArg(VMValue* args, int index) {
    return static_cast<float>(Code_GetArgReal(args, index));
}

// True from 0.5 upwards, so 1 is true while 0.4 and -1 are both false. This is not a test for
// non-zero.
bool FlagArg(VMValue* args, int index) {
    return Code_GetArgReal(args, index) >= 0.5;
}

// The agent of self for the plain forms (every or solid instances by the flag) and the
// object forms (that target, rounded); null without an instance.
std::unique_ptr<IMotionAgent> AgentArg(CObjectInstance* self, VMValue* args, int index,
                                       bool objectForm) {
    if (g_hooks.agentFor == nullptr || self == nullptr) return nullptr;
    // The last parameter is the flag that the plain forms read from the script; the object forms
    // fix it at true.
    if (objectForm) return g_hooks.agentFor(self, Code_GetArgRoundedInt(args, index), true);
    return g_hooks.agentFor(self, kTargetAll, FlagArg(args, index));
}

// Step is a template argument rather than a runtime one, so each instantiation has the plain
// signature that registration needs. Argument 3 is the flag or the target, depending on
// ObjectForm. The result is 0 from the start, so every early return answers "not reached".
template <bool (*Step)(IMotionAgent&, float, float, float), bool ObjectForm>
void F_MpStep(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetReal(result, 0.0);
    if (argc < 4) return;
    const std::unique_ptr<IMotionAgent> agent = AgentArg(self, args, 3, ObjectForm);
    if (agent == nullptr) return;
    const bool reached = Step(*agent, FloatArg(args, 0), FloatArg(args, 1), FloatArg(args, 2));
    VMValue_SetReal(result, reached ? 1.0 : 0.0);
}

// The path comes first; a missing one is reported and nothing else happens.
CMotionPath* PlannedPathArg(VMValue* args) {
    CMotionPath* path = Path_Data(Code_GetArgRoundedInt(args, 0));
    if (path == nullptr) Code_Error_Report(kMissingPath, false);
    return path;
}

template <bool ObjectForm>
void F_MpLinearPathForm(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                        VMValue* args) {
    // Too few arguments or a missing path leave result untouched. The 0 is written only once the
    // path is known, and then also covers a missing agent.
    if (argc < 5) return;
    CMotionPath* path = PlannedPathArg(args);
    if (path == nullptr) return;
    VMValue_SetReal(result, 0.0);
    const std::unique_ptr<IMotionAgent> agent = AgentArg(self, args, 4, ObjectForm);
    if (agent == nullptr) return;
    const bool found =
        MP_LinearPath(*agent, path, FloatArg(args, 1), FloatArg(args, 2), FloatArg(args, 3));
    VMValue_SetReal(result, found ? 1.0 : 0.0);
}

// Keeps the same order of checks as the linear form. The planner takes one more number here,
// argument 4, which moves the flag or target to index 5.
template <bool ObjectForm>
void F_MpPotentialPathForm(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                           VMValue* args) {
    if (argc < 6) return;
    CMotionPath* path = PlannedPathArg(args);
    if (path == nullptr) return;
    VMValue_SetReal(result, 0.0);
    const std::unique_ptr<IMotionAgent> agent = AgentArg(self, args, 5, ObjectForm);
    if (agent == nullptr) return;
    const bool found = MP_PotentialPath(*agent, path, FloatArg(args, 1), FloatArg(args, 2),
                                        FloatArg(args, 3), FloatArg(args, 4));
    VMValue_SetReal(result, found ? 1.0 : 0.0);
}

// No instance is passed on, so the settings are not tied to the caller.
void F_MpPotentialSettings(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 4) return;
    MP_PotentialSettings(FloatArg(args, 0), FloatArg(args, 1), FloatArg(args, 2), FlagArg(args, 3));
}

// `needed` is the number of arguments the caller will read, so a non-null grid also tells it that
// those reads stay within argc.
CGrid* GridArg(int argc, VMValue* args, int needed) {
    if (argc < needed) return nullptr;
    return MPGrid_Data(Code_GetArgRoundedInt(args, 0));
}

void F_MpGridCreate(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 6) return;
    // The result is the grid id that scripts pass back as the first argument of the other grid
    // builtins.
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
    // Writes a result on every path: -1 stands for a missing grid or too few arguments.
    VMValue_SetReal(result, grid != nullptr ? grid->GetCell(Code_GetArgRoundedInt(args, 1),
                                                            Code_GetArgRoundedInt(args, 2))
                                            : -1.0);
}

// Fill is the CGrid method to run, fixed at compile time, so clearing and adding a rectangle share
// this body.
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
    // A grid argument of 2.7 therefore means grid 2 with an object target and grid 3 with an
    // instance id or a negative target.
    CGrid* grid =
        MPGrid_Data(objectTarget ? Code_GetArgInt(args, 0) : Code_GetArgRoundedInt(args, 0));
    if (grid == nullptr) return;
    // self and other go along because a negative target can stand for either of them.
    g_hooks.addInstances(*grid, self, other, target, FlagArg(args, 2));
}

void F_MpGridPath(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // Unlike the planner path builtins, this one sets 0 before any check, so a short call or a
    // missing path also answers 0.
    VMValue_SetReal(result, 0.0);
    if (argc < 7) return;
    // The path is looked up before the grid, so a missing path is reported even if the grid is
    // missing too. A missing grid alone gives 0 without a report.
    CMotionPath* path = Path_Data(Code_GetArgRoundedInt(args, 1));
    if (path == nullptr) {
        Code_Error_Report(kMissingPath, false);
        return;
    }
    CGrid* grid = MPGrid_Data(Code_GetArgRoundedInt(args, 0));
    if (grid == nullptr) return;
    const bool found = grid->FindPath(
        path, Code_GetArgRoundedInt(args, 2), Code_GetArgRoundedInt(args, 3),
        Code_GetArgRoundedInt(args, 4), Code_GetArgRoundedInt(args, 5), FlagArg(args, 6));
    VMValue_SetReal(result, found ? 1.0 : 0.0);
}

void F_MpGridDraw(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    const CGrid* grid = GridArg(argc, args, 1);
    if (grid == nullptr || g_hooks.fillRectangle == nullptr) return;
    // The grid works out the rectangles and colours, and the hook only paints them.
    for (const SGridDrawCell& cell : grid->DrawCells()) {
        g_hooks.fillRectangle(cell.x1, cell.y1, cell.x2, cell.y2, cell.colour);
    }
}

// Takes the ds_grid as a second argument; a call without one has no destination.
void F_MpGridToDsGrid(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    // Stays null for a one-argument call, an unset hook or an index the hook finds no grid for.
    // MPGrid_ToDSGrid is called in each of these cases and receives the null.
    IGridTarget* target = nullptr;
    if (argc >= 2 && g_hooks.findDSGrid != nullptr) {
        target = g_hooks.findDSGrid(Code_GetArgRoundedInt(args, 1));
    }
    // The target is used at once and not kept, because DSGrid_FindTarget hands out one shared
    // object that its next call redirects.
    MPGrid_ToDSGrid(Code_GetArgRoundedInt(args, 0), target);
}

// These names give each template instantiation the builtin's function type. The bool says whether
// the last script argument is a target (true) or a flag (false).
constexpr TBuiltinFunction F_MpLinearStep = F_MpStep<MP_LinearStep, false>;
constexpr TBuiltinFunction F_MpLinearStepObject = F_MpStep<MP_LinearStep, true>;
constexpr TBuiltinFunction F_MpPotentialStep = F_MpStep<MP_PotentialStep, false>;
constexpr TBuiltinFunction F_MpPotentialStepObject = F_MpStep<MP_PotentialStep, true>;
constexpr TBuiltinFunction F_MpLinearPath = F_MpLinearPathForm<false>;
constexpr TBuiltinFunction F_MpLinearPathObject = F_MpLinearPathForm<true>;
constexpr TBuiltinFunction F_MpPotentialPath = F_MpPotentialPathForm<false>;
constexpr TBuiltinFunction F_MpPotentialPathObject = F_MpPotentialPathForm<true>;
constexpr TBuiltinFunction F_MpGridClearRectangle = F_MpGridRectangle<&CGrid::ClearRectangle>;
constexpr TBuiltinFunction F_MpGridAddRectangle = F_MpGridRectangle<&CGrid::AddRectangle>;

}  // namespace

// Replaces the whole set, so a hook left null in the new one is switched off even if it was set
// before.
void MP_SetHooks(const SMotionHooks& hooks) {
    g_hooks = hooks;
}

// Returns the live set by reference, so one hook can be changed without replacing the others, and
// the next builtin call sees it.
SMotionHooks& MP_Hooks() {
    return g_hooks;
}

// The number after each function is its argument count and has to cover the highest index the
// function reads: mp_grid_path reads up to args[6] and registers 7.
void MP_RegisterFunctions() {
    Code_Function_Register("mp_linear_step", F_MpLinearStep, 4);
    Code_Function_Register("mp_linear_path", F_MpLinearPath, 5);
    Code_Function_Register("mp_linear_step_object", F_MpLinearStepObject, 4);
    Code_Function_Register("mp_linear_path_object", F_MpLinearPathObject, 5);
    Code_Function_Register("mp_potential_settings", F_MpPotentialSettings, 4);
    Code_Function_Register("mp_potential_step", F_MpPotentialStep, 4);
    Code_Function_Register("mp_potential_path", F_MpPotentialPath, 6);
    Code_Function_Register("mp_potential_step_object", F_MpPotentialStepObject, 4);
    Code_Function_Register("mp_potential_path_object", F_MpPotentialPathObject, 6);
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
