// PNG reading and writing of 0xAARRGGBB pixel blocks (built-in images, golden images).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

bool DecodePng(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int& width,
               int& height);
bool DecodePngFile(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);
// Written whole or not at all: a failure leaves any older file of that name as it was.
bool EncodePngFile(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace gfx
