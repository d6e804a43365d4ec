// The misc builtin group ("Misc.." on the runner console).
#pragma once

// Registers the group in its order: the event builtins, the external-library builtins (only
// while Steam support is off), the debug message and overlay builtins, the named-variable
// builtins and the date builtins. The window, program and clipboard builtins of the group
// have no module yet.
void InitMiscFunctions(bool steamSupport = false);
