// PNG through libpng's simplified interface; words of 0xAARRGGBB are BGRA bytes in memory.
#include "engine/graphics/device/png_io.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/graphics/device/image_limits.h"

namespace gfx {

bool DecodePng(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int& width,
               int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!data || !png_image_begin_read_from_memory(&image, data, size)) return false;
    image.format = PNG_FORMAT_BGRA;
    if (!Image_SizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

bool DecodePngFile(const std::string& path, std::vector<uint32_t>& pixels, int& width,
                   int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return DecodePng(bytes.data(), bytes.size(), pixels, width, height);
}

// The image goes to a temporary file that takes the name only once it is whole, so a failed
// write leaves no truncated file (and an older file of that name intact).
bool EncodePngFile(const std::string& path, const uint32_t* pixels, int width, int height) {
    if (!pixels || !Image_SizeAllowed(width, height)) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    const std::string temporary = path + ".part";
    bool ok = png_image_write_to_file(&image, temporary.c_str(), 0, pixels, 0, nullptr) != 0;
    png_image_free(&image);
    std::error_code error;
    if (ok) {
        std::filesystem::rename(temporary, path, error);
        ok = !error;
    }
    if (!ok) std::filesystem::remove(temporary, error);
    return ok;
}

}  // namespace gfx
