// The gamepad builtin group.
#pragma once

// Registers the gamepad builtins, then starts the gamepads.
void InitGamepadFunctions();
