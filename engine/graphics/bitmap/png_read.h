// Decoding PNG data that scripts load at run time into 0xAARRGGBB words, keeping the file's
// own colour values (no gamma or colour-space conversion).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Palette with transparency to alpha, grey to RGB, an opaque alpha where the file has none,
// 16-bit channels cut to 8. False for data that is not a whole, decodable PNG image; nothing
// past `size` is read.
bool Png_DecodeRaw(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int& width,
                   int& height);
