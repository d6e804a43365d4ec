// Registrars of the font builtins: the font_ names of the resource group, and font_get_uvs
// with font_get_texture of the graphics group.
#pragma once

// font_exists ... font_set_cache_size, in the resource group's order.
void Font_RegisterFunctions();
// font_get_uvs then font_get_texture; the graphics group calls it after the background pair.
void Font_RegisterTextureFunctions();
