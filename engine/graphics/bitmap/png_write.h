// Writing 8-bit RGBA PNG files into the save area, through the buffered file handle of the
// file builtins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Pixels are rows of red, green, blue, alpha bytes, top row first, at a path the caller mapped
// into the save area; none (the name was refused) fails as a file that cannot be opened does.
// A step of the format that fails says which on the console, and nothing is stored: an older
// file of that name stays whole.
bool write_png_file(const std::optional<std::string>& path, const uint8_t* rgba, int width,
                    int height);
