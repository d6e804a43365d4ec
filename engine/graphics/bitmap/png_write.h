// Writing 8-bit RGBA PNG files into the save area, whole or not at all (see png_io.h).
#pragma once

#include <cstdint>
#include <string>

// Pixels are rows of red, green, blue, alpha bytes, top row first.
bool write_png_file(const char* fileName, const uint8_t* rgba, int width, int height);
// The same to a full path (the save-area mapping already done).
bool Png_WriteFileAtomic(const std::string& path, const uint8_t* rgba, int width, int height);
