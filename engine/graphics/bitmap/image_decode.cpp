// Choosing a decoder by the first bytes, and PNG through the one PNG reader of the engine.
#include "engine/graphics/bitmap/image_decode.h"

#include <cstring>

#include "engine/graphics/bitmap/png_read.h"
#include "engine/platform/console_log.h"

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

bool Image_DecodeAny(const uint8_t* data, size_t size, SDecodedImage& out) {
    if (Image_IsJPEG(data, size) && Image_LoadJPEG(data, size, out)) return true;
    if (Image_IsGIF(data, size) && Image_LoadGIF(data, size, out)) return true;
    return Image_LoadPNG(data, size, out);
}
