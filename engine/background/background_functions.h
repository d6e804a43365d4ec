// Registrars of the background builtins: the background_ names of the resource group, and the
// background texture builtins of the graphics group.
#pragma once

void Background_RegisterFunctions();
void Background_RegisterTextureFunctions();
