// The ds_grid that mp_grid_to_ds_grid writes into, as the motion planner sees it.
#pragma once

class IGridTarget;

// The grid of a ds_grid index, or null when the index names none; for the motion hooks'
// findDSGrid. The object stays valid until the next call.
IGridTarget* DSGrid_FindTarget(int index);
