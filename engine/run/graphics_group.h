// The graphics builtin group, put together from the registration functions of the modules
// whose builtins it holds.
#pragma once

// Registers the whole group in its fixed order (scripts and the compiled game bind builtins
// by index).
// The tile builtins belong to the rooms above; the caller names their registrar.
void InitGraphicsFunctions(void (*tileFunctions)());
