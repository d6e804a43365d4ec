// Connects the builtin groups of the run module to the modules that own what they reach:
// the event builtins and the built-in variables to the dispatcher, the named-variable
// builtins and the uninitialised-variable option to the variables; and modules built side by
// side to each other: asset finders, the motion planner's ds_grids, the action builtins'
// hooks and the mouse mapped through the views.
#pragma once

void Runner_InstallModuleHooks();
