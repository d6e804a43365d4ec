// Run-time PNG images through libpng's row reader: the transformations ask for no gamma
// handling, so a file's gAMA, sRGB or iCCP chunk does not change the colours it stores.
#include "engine/graphics/bitmap/png_read.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/graphics/bitmap/png_jump.h"
#include "engine/graphics/device/image_limits.h"

namespace {

struct SPngSource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void ReadPNG_ReadData(png_structp png, png_bytep out, png_size_t n) {
    auto* source = static_cast<SPngSource*>(png_get_io_ptr(png));
    if (n > source->size - source->at) png_error(png, "the data ends inside the image");
    std::memcpy(out, source->data + source->at, n);
    source->at += n;
}

// Everything that a libpng error can jump out of; the caller owns every object, so the jump
// skips no destructor.
bool ReadImage(png_structp png, png_infop info, std::vector<uint32_t>& pixels,
               std::vector<png_bytep>& rows, int& width, int& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Opaque, whatever the bit depth: every image is delivered with 8-bit channels.
    if (!(type & PNG_COLOR_MASK_ALPHA) &&
        !(type == PNG_COLOR_TYPE_PALETTE && png_get_valid(png, info, PNG_INFO_tRNS)))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (!Image_SizeAllowed(w, h) || png_get_rowbytes(png, info) != size_t{w} * 4) return false;
    pixels.assign(size_t{w} * h, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels.data() + size_t{y} * w);
    png_read_image(png, rows.data());
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool Png_DecodeRaw(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int& width,
                   int& height) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Png_JumpOnError, Png_IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    SPngSource source{data, size, 8};
    png_set_read_fn(png, &source, ReadPNG_ReadData);
    std::vector<png_bytep> rows;
    const bool ok = ReadImage(png, info, pixels, rows, width, height);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) pixels.clear();
    return ok;
}
