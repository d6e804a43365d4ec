// The background builtins.
#include "engine/background/background_functions.h"

void Background_RegisterFunctions() {}
void Background_RegisterTextureFunctions() {}
