// The built-in variable table's filling: the instance group, the game-wide variables and
// the platform variables, in the order that fixes every id; and the working directory.
#pragma once

#include <string>

// Empties the table, then registers the three groups in order (205 entries). Run at the
// runner's first-stage start-up, before any game data is read. The instance's own variables
// (ids 0 .. 50) are the object module's, which registers them through the function given.
void Variable_InitBuiltIns(void (*registerInstanceVariables)());

// The instance group (ids 0 .. 82); async_load, display_aa, delta_time and webgl_enabled
// among them are game-wide.
void Variable_RegisterInstanceGroup(void (*registerInstanceVariables)());
// argument_relative .. application_surface.
void Variable_RegisterGameVariables();
// os_type .. browser_height.
void Variable_RegisterPlatformVariables();

// The ids of the groups, for the modules that register or check them.
inline constexpr int kBuiltinInstanceGroupCount = 83;
inline constexpr int kBuiltinGameGroupCount = 116;
inline constexpr int kBuiltinPlatformGroupCount = 6;
