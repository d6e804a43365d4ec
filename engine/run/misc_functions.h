// The misc builtin group ("Misc.." on the runner console).
#pragma once

// Registers the group in its order: the event builtins, the external-library builtins (only
// while Steam support is off), the window handle builtins, the debug message and overlay
// builtins, the program priority and title builtins, the named-variable builtins, the
// clipboard builtins and the date builtins.
void InitMiscFunctions(bool steamSupport = false);
