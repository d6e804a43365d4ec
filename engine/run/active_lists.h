// The pending instance changes applied between the stages of a step, through the rooms'
// entries of the runner's hook table.
#pragma once

// Applies the three lists, in the order object, depth, activation, and empties them.
void UpdateActiveLists();
void ApplyObjectChanges();
void ApplyDepthChanges();
