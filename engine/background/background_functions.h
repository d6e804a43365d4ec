// Registrars of the background builtins: the background_ queries of the resource group, and
// the background texture and drawing builtins of the graphics group.
#pragma once

void Background_RegisterFunctions();
void Background_RegisterTextureFunctions();
