// The sprite builtins.
#include "engine/sprite/sprite_functions.h"

void Sprite_RegisterFunctions() {}
void Sprite_RegisterTextureFunctions() {}
