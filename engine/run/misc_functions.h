// The misc builtin group ("Misc.." on the runner console).
#pragma once

// Registers the event builtins, the debug message and overlay builtins and the named-variable
// builtins, in the group's order. The external-library, window, program, clipboard and date
// builtins of the group register between and after them from their own modules.
void InitMiscFunctions();
