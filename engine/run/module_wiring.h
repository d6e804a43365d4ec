// Connects the builtin groups of the run module to the modules that own what they reach:
// the event builtins and the built-in variables to the dispatcher, the named-variable
// builtins and the uninitialised-variable option to the variables.
#pragma once

void Runner_InstallModuleHooks();
