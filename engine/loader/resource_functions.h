// The resource builtin group: sprite, background, sound, font, path, script, timeline,
// object and room builtins and the asset lookups, registered in that order.
#pragma once

// Registers the whole group; families whose module does not exist yet are left out.
void InitResourceFunctions();
