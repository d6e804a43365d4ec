// Registrar of the mp_ builtins, and the hooks through which they reach instances, drawing
// and ds_grids, which live in other modules.
#pragma once

#include <memory>

class CGrid;
class CObjectInstance;
class IGridTarget;
class IMotionAgent;

struct SMotionHooks {
    // The planners' view of an instance: its position and direction, and the place test
    // against target (-3 with checkAll: every instance; -3 without: solid ones; else an
    // object or instance id). Null when there is no instance.
    std::unique_ptr<IMotionAgent> (*agentFor)(CObjectInstance* self, int target,
                                              bool checkAll) = nullptr;
    // mp_grid_add_instances: calls CGrid::AddInstance for every instance the target names
    // (-1 self, -2 other, -3 every instance, an instance id, or an object and its children).
    void (*addInstances)(CGrid& grid, CObjectInstance* self, CObjectInstance* other, int target,
                         bool precise) = nullptr;
    // mp_grid_draw: one filled rectangle in a colour (0xBBGGRR).
    void (*fillRectangle)(int x1, int y1, int x2, int y2, int colour) = nullptr;
    // mp_grid_to_ds_grid: the ds_grid of an id, null when there is none.
    IGridTarget* (*findDSGrid)(int id) = nullptr;
};
// Without a hook the builtin that needs it does nothing.
void MP_SetHooks(const SMotionHooks& hooks);
// The installed hooks, for a module that fills only its own.
SMotionHooks& MP_Hooks();

// Registers the 21 mp_ builtins (the 9 planner builtins, then the 12 mp_grid_ ones) in their
// fixed order, for the game group to call at their place after path_end.
void MP_RegisterFunctions();
