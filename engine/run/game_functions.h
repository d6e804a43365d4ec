// Registrar of the game group: motion, collision, instance, room and game builtins.
#pragma once

// Registers the group's builtins in their fixed order (the mp_ builtins at their place after
// path_end) and gives the motion planners their instance hooks.
void InitGameFunctions();
