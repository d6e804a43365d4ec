// The one FreeType library of the runner, started by the font table.
#pragma once

typedef struct FT_LibraryRec_* FT_Library;

// Starts the library when it is not running; the FreeType error code (0 on success).
int Font_StartFreeType();
// Null until the library started.
FT_Library Font_FreeTypeLibrary();
// Stops the library; every face must be closed first.
void Font_StopFreeType();
