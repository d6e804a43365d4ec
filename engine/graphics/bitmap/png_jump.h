// libpng's error and warning callbacks of the engine's readers and writers: an error jumps
// back to the step that set the jump, a warning is dropped.
#pragma once

#include <png.h>

[[noreturn]] inline void Png_JumpOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
inline void Png_IgnoreWarning(png_structp, png_const_charp) {}
