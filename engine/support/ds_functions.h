// Registrar of the ds_* builtins ("DS.." group) and the switch between the checked and the
// release forms of ds_grid_set and ds_grid_get.
#pragma once

// 128 builtins: ds_set_precision, ds_exists, then the stack, queue, list, map, priority
// and grid families, in that order.
void InitDSFunctions();
// Re-registers ds_grid_set and ds_grid_get with their checked or release forms.
void DSGrid_SetChecked(bool checked);

// The families, in their registration order; InitDSFunctions calls them.
void DS_RegisterStackQueueFunctions();
void DS_RegisterListFunctions();
void DS_RegisterMapFunctions();
void DS_RegisterPriorityFunctions();
void DS_RegisterGridFunctions();
