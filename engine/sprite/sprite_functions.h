// Registrars of the sprite builtins: the sprite_ names of the resource group, and the sprite
// texture builtins of the graphics group.
#pragma once

void Sprite_RegisterFunctions();
void Sprite_RegisterTextureFunctions();
