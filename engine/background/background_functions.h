// Registrars of the background builtins: the background_ queries of the resource group, and
// the background texture and drawing builtins of the graphics group.
#pragma once

void Background_RegisterFunctions();
// The graphics group's background names in its order: background_get_uvs, background_get_texture,
// then (after the texture and text builtins and the sprite drawing) the draw_background family.
void Background_RegisterUvFunction();
void Background_RegisterTextureFunction();
void Background_RegisterDrawFunctions();
// All three at once, for a program that needs only the background builtins.
void Background_RegisterTextureFunctions();
