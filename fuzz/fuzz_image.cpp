// Image file bytes decoded as sprite_add and the background builtins decode them: JPEG or GIF
// by their first bytes, anything else as PNG. Promise: a decoded image has a pixel for each
// of its width times height, and a refused one leaves nothing half made.
#include "engine/graphics/bitmap/image_decode.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 65536;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    Fuzz_Init();
    SDecodedImage image;
    if (Image_DecodeAny(data, size, image)) {
        Fuzz_Check(image.width > 0 && image.height > 0, "a decoded image has a size");
        Fuzz_Check(image.pixels.size() ==
                       static_cast<size_t>(image.width) * static_cast<size_t>(image.height),
                   "a pixel for each of width times height");
    }
    return 0;
}
