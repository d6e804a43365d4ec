// Choosing a decoder by the first bytes, and PNG through the one PNG reader of the engine.
#include "engine/graphics/bitmap/image_decode.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/bitmap/png_read.h"
#include "engine/platform/console_log.h"

// Picks a decoder from the leading bytes and hands the data on, with PNG as the last resort. The
// signature tests check the length before touching a byte, so null or short data simply fails
// them. A PNG must pass the full eight-byte signature before Png_DecodeRaw sees it, and both
// failure paths end in RefusePng. Halving stands apart and works on a bare pixel buffer.
bool Image_IsJPEG(const uint8_t* data, size_t size) {
    return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool Image_IsGIF(const uint8_t* data, size_t size) {
    return data && size >= 4 && std::memcmp(data, "GIF8", 4) == 0;
}

bool Image_IsPNG(const uint8_t* data, size_t size) {
    return data && size >= 4 && data[0] == 0x89 && std::memcmp(data + 1, "PNG", 3) == 0;
}

namespace {
// A refused PNG has no pixels and the size -1 by -1.
bool RefusePng(SDecodedImage& out) {
    out = SDecodedImage{};
    out.width = out.height = -1;
    RunnerConsole().Output("ReadPNG :: a PNG error occured\n");
    return false;
}
}  // namespace

bool Image_LoadPNG(const uint8_t* data, size_t size, SDecodedImage& out) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) {
        RunnerConsole().Output("Not a PNG\n");
        return RefusePng(out);
    }
    if (!Png_DecodeRaw(data, size, out.pixels, out.width, out.height)) return RefusePng(out);
    return true;
}

void Image_FreePNG(SDecodedImage& image) {
    image = SDecodedImage{};
}

// Working in place relies on neither side growing: a larger target would overwrite pixels still to
// be read. Shrinking 5 columns to 2 gives a step of 163840, or 2.5, so the targets read columns 0
// and 1, then 2 and 3.
void Image_HalveInPlace(int newWidth, int newHeight, uint32_t* pixels, int width, int height) {
    if (!pixels || newWidth <= 0 || newHeight <= 0 || width <= 0 || height <= 0) return;
    // 64-bit products: the steps of a wide image overflow 32 bits.
    const int64_t xstep = int64_t{width} * 65536 / newWidth;
    const int64_t ystep = int64_t{height} * 65536 / newHeight;
    const auto at = [&](int64_t x, int64_t y) {
        return pixels[std::min<int64_t>(y, height - 1) * width + std::min<int64_t>(x, width - 1)];
    };
    for (int y = 0; y < newHeight; ++y) {
        const int64_t sy = (y * ystep) >> 16;
        for (int x = 0; x < newWidth; ++x) {
            const int64_t sx = (x * xstep) >> 16;
            const uint32_t quad[4] = {at(sx, sy), at(sx + 1, sy), at(sx, sy + 1),
                                      at(sx + 1, sy + 1)};
            uint32_t average = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t p : quad)
                    sum += p >> shift & 0xFF;
                // The division rounds down: 255, 255, 255 and 254 sum to 1019 and give 254. Alpha
                // is averaged like the colours and does not weight them.
                average |= (sum / 4) << shift;
            }
            // Every target lies at or before the pixels it reads.
            pixels[int64_t{y} * newWidth + x] = average;
        }
    }
}

// A JPEG or GIF that fails to decode therefore ends with the PNG reader's console messages.
bool Image_DecodeAny(const uint8_t* data, size_t size, SDecodedImage& out) {
    if (Image_IsJPEG(data, size) && Image_LoadJPEG(data, size, out)) return true;
    if (Image_IsGIF(data, size) && Image_LoadGIF(data, size, out)) return true;
    return Image_LoadPNG(data, size, out);
}
