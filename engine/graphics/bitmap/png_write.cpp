// PNG files through libpng's simplified writer, made whole before they take their name.
#include "engine/graphics/bitmap/png_write.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/debug/console.h"
#include "engine/graphics/bitmap/image_limits.h"
#include "engine/host/paths.h"
#include "engine/run/paths.h"

bool Png_WriteFileAtomic(const std::string& path, const uint8_t* rgba, int width, int height) {
    TConsole& con = RunnerConsole();
    if (!rgba || !Image_SizeAllowed(width, height)) {
        con.Output("[write_png_file] png_create_write_struct failed\n");
        return false;
    }
    std::error_code error;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    const std::string temporary = path + ".part";
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const bool written =
        png_image_write_to_file(&image, temporary.c_str(), 0, rgba, 0, nullptr) != 0;
    png_image_free(&image);
    if (!written) {
        con.Output("[write_png_file] Error during writing bytes\n");
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        con.Output("[write_png_file] Error during end of write\n");
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool write_png_file(const char* fileName, const uint8_t* rgba, int width, int height) {
    const std::optional<std::string> area = GetSavePrePend();
    const std::optional<std::string> path =
        area && fileName ? host::ResolveInside(*area, fileName) : std::nullopt;
    if (!path) {
        RunnerConsole().Output("[write_png_file] Error during init_io\n");
        return false;
    }
    return Png_WriteFileAtomic(*path, rgba, width, height);
}
