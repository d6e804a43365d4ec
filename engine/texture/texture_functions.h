// The texture builtins: texture handles' existence, sizes, preloading and priority, and the
// texture sampling switches.
#pragma once

// Registers texture_exists to texture_set_priority at their place in the graphics group.
void Texture_RegisterFunctions();
