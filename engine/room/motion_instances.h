// The motion planners' view of instances: agents whose place test is the room's freedom
// test, and the instances mp_grid_add_instances marks on a grid.
#pragma once

// Fills the instance hooks of the mp_ builtins (agentFor, addInstances), keeping the
// others as they are.
void Room_InstallMotionHooks();
