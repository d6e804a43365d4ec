// Registrars of the sprite builtins: the sprite_ names of the resource group (with
// font_set_cache_size, which the group keeps among them), and the sprite
// builtins of the graphics group (textures, uvs and the draw_sprite family).
#pragma once

#include <cstdint>

class CObjectInstance;

void Sprite_RegisterFunctions();
// The graphics group's sprite names in its order: sprite_get_uvs, sprite_get_texture, then
// (after the other resources' pairs, the texture and the text builtins) the draw_sprite family.
void Sprite_RegisterUvFunction();
void Sprite_RegisterTextureFunction();
void Sprite_RegisterDrawFunctions();
// All three at once, for a program that needs only the sprite builtins.
void Sprite_RegisterTextureFunctions();

// The forms compiled game code calls directly.
void F_DrawSelf_Direct(CObjectInstance* instance);
// draw_sprite_ext as compiled code calls it: the subimage and colour taken as integers, a
// missing sprite drawing nothing without a report.
void F_DrawSpriteExt_Direct(CObjectInstance* self, double sprite, double subimage, double x,
                            double y, double xscale, double yscale, double angle, double colour,
                            double alpha);
