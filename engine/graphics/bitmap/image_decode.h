// Run-time image decoding: PNG, JPEG and GIF data in memory to 0xAARRGGBB pixels (bytes blue,
// green, red, alpha), row 0 at the top. Each decoder refuses truncated data and images beyond
// the limits of image_limits.h, and never reads past the data it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDecodedImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// Palette with transparency to alpha, grey to RGB, an opaque alpha where the file has none.
// A failure prints "Not a PNG" (bad signature) and "ReadPNG :: a PNG error occured".
bool Image_LoadPNG(const uint8_t* data, size_t size, SDecodedImage& out);
// Releases a decoded image's pixels once the caller has copied them (into a texture, a bitmap).
void Image_FreePNG(SDecodedImage& image);
// Grey, RGB and four-component images; nothing is printed on failure.
bool Image_LoadJPEG(const uint8_t* data, size_t size, SDecodedImage& out);
// The first image only, placed on the logical screen; the transparent index of its graphic
// control block gives alpha 0.
bool Image_LoadGIF(const uint8_t* data, size_t size, SDecodedImage& out);

// Reduces an image to (newWidth, newHeight) in its own buffer: each target pixel is the
// channel-wise average of the 2 x 2 source block at its 16.16 fixed-point position, rows
// written at the new width. Reads at the right and bottom edges stay inside the image.
void Image_HalveInPlace(int newWidth, int newHeight, uint32_t* pixels, int width, int height);

bool Image_IsJPEG(const uint8_t* data, size_t size);
bool Image_IsGIF(const uint8_t* data, size_t size);
bool Image_IsPNG(const uint8_t* data, size_t size);

// JPEG, then GIF by their first bytes, each failure falling through; everything else is tried
// as PNG (so is a JPEG or GIF that does not decode).
bool Image_DecodeAny(const uint8_t* data, size_t size, SDecodedImage& out);
