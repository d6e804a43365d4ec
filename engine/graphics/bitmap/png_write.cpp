// The save-area PNG writer: libpng's steps one by one, each under its error jump, the bytes
// going to a file handle that stores them in the save area when it closes.
#include "engine/graphics/bitmap/png_write.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "engine/graphics/bitmap/png_jump.h"
#include "engine/platform/console_log.h"
#include "engine/support/load_save_handle.h"

namespace {

void WriteData(png_structp png, png_bytep data, png_size_t size) {
    LoadSave_FileWrite(*static_cast<SLoadSaveFile*>(png_get_io_ptr(png)), data, size);
}
void FlushData(png_structp) {}

// One step each, so that a jump out of libpng lands in a frame that owns nothing; false
// when the step failed.
bool InitIo(png_structp png, SLoadSaveFile* file) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, file, WriteData, FlushData);
    return true;
}
bool WriteHeader(png_structp png, png_infop info, int width, int height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    return true;
}
bool WriteRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_image(png, rows);
    return true;
}
bool WriteEnd(png_structp png) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_end(png, nullptr);
    return true;
}

bool WriteSteps(png_structp png, png_infop info, SLoadSaveFile* file, const uint8_t* rgba,
                int width, int height) {
    if (!InitIo(png, file)) {
        RunnerConsole().Output("[write_png_file] Error during init_io\n");
        return false;
    }
    if (!WriteHeader(png, info, width, height)) {
        RunnerConsole().Output("[write_png_file] Error during writing header\n");
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = const_cast<png_bytep>(rgba + i * rowBytes);  // libpng only reads the rows
    if (!WriteRows(png, rows.data())) {
        RunnerConsole().Output("[write_png_file] Error during writing bytes");
        return false;
    }
    if (!WriteEnd(png)) {
        RunnerConsole().Output("[write_png_file] Error during end of write");
        return false;
    }
    return true;
}

}  // namespace

bool write_png_file(const std::optional<std::string>& path, const uint8_t* rgba, int width,
                    int height) {
    if (!path || !rgba) return false;
    std::unique_ptr<SLoadSaveFile> file = LoadSave_FileOpenForWriting(*path, "wb");
    if (!file) return false;
    // The library's own version: it refuses to run for a caller built against another one.
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Png_JumpOnError, Png_IgnoreWarning);
    if (!png) {
        RunnerConsole().Output("[write_png_file] png_create_write_struct failed\n");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        RunnerConsole().Output("[write_png_file] png_create_info_struct failed\n");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const bool written = WriteSteps(png, info, file.get(), rgba, width, height);
    png_destroy_write_struct(&png, &info);
    // A part-written image is not stored: it would take the place of a whole older file.
    if (!written) return false;
    return LoadSave_FileClose(std::move(file));
}
