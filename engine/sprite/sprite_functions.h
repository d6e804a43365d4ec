// Registrars of the sprite builtins: the sprite_ names of the resource group (with
// font_set_cache_size, which the group keeps among them), and the sprite
// builtins of the graphics group (textures, uvs and the draw_sprite family).
#pragma once

#include <cstdint>

class CObjectInstance;

void Sprite_RegisterFunctions();
void Sprite_RegisterTextureFunctions();

// The forms compiled game code calls directly.
void F_DrawSelf_Direct(CObjectInstance* instance);
void F_DrawSpriteExt_Direct(CObjectInstance* instance, int32_t sprite, int32_t subimage, float x,
                            float y, float xscale, float yscale, float angle, int32_t colour,
                            float alpha);
