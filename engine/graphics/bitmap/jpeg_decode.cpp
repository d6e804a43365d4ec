// JPEG decoding through libjpeg from a memory source. The data's end is the image's end: a
// stream that runs out before its last scanline is refused, not padded.
#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/device/image_limits.h"

namespace {

// Decodes a JPEG one scanline at a time, turning each row into 32-bit pixels by its component
// count. Image_LoadJPEG owns the state, installs the callbacks before Decode creates the
// decompressor, and destroys it whatever the outcome. A fatal libjpeg error jumps from OnError
// back into Decode, which then returns false. Data that ends early only raises a warning, so
// OnMessage records it in a flag that Decode tests as it goes.
struct SJpegError {
    // Must stay the first member: the callbacks cast libjpeg's pointer to it back to the whole
    // SJpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated = false;
};

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<SJpegError*>(info->err)->jump, 1);
}

// Warnings are silent; the one that says the data ended early marks the image refused.
void OnMessage(j_common_ptr info, int level) {
    auto* error = reinterpret_cast<SJpegError*>(info->err);
    // On this warning libjpeg carries on with a made-up end marker, so without the flag a cut file
    // would pass as complete.
    if (level < 0 && error->manager.msg_code == JWRN_JPEG_EOF) error->truncated = true;
}

void OnOutput(j_common_ptr) {}

// Everything that must survive the jump lives outside the function that sets it.
struct SJpegState {
    jpeg_decompress_struct info{};
    SJpegError error;
    std::vector<uint8_t> row;
};

bool Decode(SJpegState& s, const uint8_t* data, size_t size, SDecodedImage& out) {
    if (setjmp(s.error.jump)) return false;
    jpeg_create_decompress(&s.info);
    jpeg_mem_src(&s.info, data, static_cast<unsigned long>(size));
    int status;
    while ((status = jpeg_read_header(&s.info, TRUE)) == JPEG_HEADER_TABLES_ONLY) {
    }
    if (status != JPEG_HEADER_OK || s.error.truncated) return false;
    // Tested before jpeg_start_decompress, which allocates working memory according to the image
    // size.
    if (!Image_SizeAllowed(s.info.image_width, s.info.image_height)) return false;
    if (!jpeg_start_decompress(&s.info)) return false;
    const int width = static_cast<int>(s.info.output_width);
    const int height = static_cast<int>(s.info.output_height);
    const int components = s.info.output_components;
    if (!Image_SizeAllowed(width, height) ||
        (components != 1 && components != 3 && components != 4))
        return false;
    s.row.assign(static_cast<size_t>(width) * components, 0);
    out.pixels.assign(static_cast<size_t>(width) * height, 0);
    while (s.info.output_scanline < s.info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = static_cast<int>(s.info.output_scanline);
        JSAMPROW rows[1] = {s.row.data()};
        if (jpeg_read_scanlines(&s.info, rows, 1) != 1 || s.error.truncated) return false;
        uint32_t* dst = &out.pixels[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &s.row[static_cast<size_t>(x) * components];
            // The product copies the grey value into three channels: 0x80 becomes 0x808080, and
            // 0xFF808080 with alpha. It never exceeds 0xFFFFFF, so nothing carries into alpha.
            if (components == 1)
                dst[x] = 0xFF000000u + p[0] * 0x010101u;
            else if (components == 3)
                dst[x] = 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
            else
                dst[x] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
    }
    // Finishing reads on to the end marker, so the data can still run out here, after the last
    // row.
    jpeg_finish_decompress(&s.info);
    if (s.error.truncated) return false;
    out.width = width;
    out.height = height;
    return true;
}

}  // namespace

bool Image_LoadJPEG(const uint8_t* data, size_t size, SDecodedImage& out) {
    out = SDecodedImage{};
    if (!data || size == 0) return false;
    SJpegState state;
    // Fills in the default handlers, so the replacements must follow it; the default error_exit
    // would end the process.
    state.info.err = jpeg_std_error(&state.error.manager);
    state.error.manager.error_exit = OnError;
    state.error.manager.emit_message = OnMessage;
    state.error.manager.output_message = OnOutput;
    const bool ok = Decode(state, data, size, out);
    jpeg_destroy_decompress(&state.info);
    if (!ok) out = SDecodedImage{};
    return ok;
}
