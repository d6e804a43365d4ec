// PNG files at paths their callers resolved, through the engine's one PNG writer.
#include "engine/graphics/bitmap/png_write.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/graphics/device/image_limits.h"
#include "engine/graphics/device/png_io.h"
#include "engine/platform/console_log.h"

bool Png_WriteFileAtomic(const std::string& path, const uint8_t* rgba, int width, int height) {
    if (!rgba || !Image_SizeAllowed(width, height)) {
        RunnerConsole().Output("[write_png_file] png_create_write_struct failed\n");
        return false;
    }
    std::error_code error;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    // Red, green, blue, alpha bytes to the 0xAARRGGBB words of the engine's PNG writer.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = rgba + i * 4;
        pixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    if (!gfx::EncodePngFile(path, pixels.data(), width, height)) {
        RunnerConsole().Output("[write_png_file] Error during writing bytes\n");
        return false;
    }
    return true;
}

bool write_png_file(const std::optional<std::string>& path, const uint8_t* rgba, int width,
                    int height) {
    if (!path) {
        RunnerConsole().Output("[write_png_file] Error during init_io\n");
        return false;
    }
    return Png_WriteFileAtomic(*path, rgba, width, height);
}
