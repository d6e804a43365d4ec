// The process-wide FreeType library handle.
#include "engine/font/freetype_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {
// Holds one library handle, null whenever FreeType is not running, so a second start does nothing
// and a stop may be followed by another start.
FT_Library g_library = nullptr;
}

int Font_StartFreeType() {
    if (g_library) return 0;
    FT_Error error = FT_Init_FreeType(&g_library);
    if (error) g_library = nullptr;
    return error;
}

FT_Library Font_FreeTypeLibrary() {
    return g_library;
}

void Font_StopFreeType() {
    if (g_library) FT_Done_FreeType(g_library);
    g_library = nullptr;
}
