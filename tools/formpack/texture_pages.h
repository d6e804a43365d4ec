// Packing images onto power-of-two texture pages and encoding the pages as PNG.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/formpack/pack_game.h"

struct SPagePlacement {
    int page = 0;
    int x = 0, y = 0;
};

struct SPackedPages {
    std::vector<SPackImage> pages;           // width and height powers of two
    std::vector<SPagePlacement> placements;  // one per input image, in input order
};

// Shelf packing, tallest first; an image larger than `maxSize` throws std::runtime_error.
SPackedPages TexturePages_Pack(const std::vector<const SPackImage*>& images, int maxSize);

// An 8-bit RGBA PNG of the image.
std::vector<uint8_t> Png_Encode(const SPackImage& image);
// Reads an 8-bit RGBA (or convertible) PNG file; false when it is not one.
bool Png_Decode(const std::vector<uint8_t>& file, SPackImage& image);
