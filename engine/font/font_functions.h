// Registrars of the font builtins: the font_ names of the resource group, and font_get_uvs
// with font_get_texture of the graphics group.
#pragma once

#include "engine/code/vm_value.h"

class CObjectInstance;

// font_exists ... font_delete, the 16 font_ names in the resource group's order.
void Font_RegisterFunctions();
// font_set_cache_size (2 arguments), which the group registers among the sprite names.
void F_FontSetCacheSize(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                        VMValue* args);
// font_get_uvs and font_get_texture, each after the sprite's and the background's; both at once
// for a program that needs only the font builtins.
void Font_RegisterUvFunction();
void Font_RegisterTextureFunction();
void Font_RegisterTextureFunctions();
