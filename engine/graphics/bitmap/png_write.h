// Writing 8-bit RGBA PNG files, whole or not at all (see png_io.h), at paths the callers
// resolved in the save area.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Pixels are rows of red, green, blue, alpha bytes, top row first. None (the name was
// refused) fails as a file that cannot be opened does.
bool write_png_file(const std::optional<std::string>& path, const uint8_t* rgba, int width,
                    int height);
// The same to a full path (the save-area mapping already done).
bool Png_WriteFileAtomic(const std::string& path, const uint8_t* rgba, int width, int height);
