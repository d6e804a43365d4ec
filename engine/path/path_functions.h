// Registrar of the path_ builtins, called by the resource group at the place of its path
// builtins.
#pragma once

// Registers the 33 path_ builtins in their fixed order.
void Path_RegisterFunctions();
// Registers draw_path at its place in the graphics group.
void Path_RegisterDrawFunctions();
