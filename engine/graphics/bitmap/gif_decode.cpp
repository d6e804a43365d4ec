// GIF decoding through giflib from a memory cursor. Only the first image is read; the records
// before it are walked one by one so that its size is checked before any raster is made.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/device/image_limits.h"

namespace {

struct SGifCursor {
    const uint8_t* data;
    size_t size, at;
};

// Copies what is left of the request; a short count tells giflib the data ended.
int Image_GIFReadData(GifFileType* gif, GifByteType* buffer, int length) {
    auto* cursor = static_cast<SGifCursor*>(gif->UserData);
    if (length <= 0) return 0;
    const size_t n = std::min(static_cast<size_t>(length), cursor->size - cursor->at);
    std::memcpy(buffer, cursor->data + cursor->at, n);
    cursor->at += n;
    return static_cast<int>(n);
}

// Reads up to the first image's raster; false for broken, truncated or oversized data.
bool ReadFirstImage(GifFileType* gif, std::vector<uint8_t>& raster, int& transparent) {
    transparent = -1;
    GifRecordType record;
    do {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4)
                transparent = (block[1] & 1) ? block[4] : -1;
            while (block)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        } else if (record == TERMINATE_RECORD_TYPE) {
            return false;  // no image at all
        }
    } while (record != IMAGE_DESC_RECORD_TYPE);
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    const GifImageDesc& d = gif->Image;
    if (!Image_SizeAllowed(d.Width, d.Height)) return false;
    raster.assign(static_cast<size_t>(d.Width) * d.Height, 0);
    std::vector<int> order;
    if (d.Interlace) {
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
                order.push_back(y);
    } else {
        for (int y = 0; y < d.Height; ++y)
            order.push_back(y);
    }
    for (int y : order)
        if (DGifGetLine(gif, &raster[static_cast<size_t>(y) * d.Width], d.Width) == GIF_ERROR)
            return false;
    return true;
}

// Reads the records after the first image to the trailer, each later image line by line into
// one row, so a file broken or cut anywhere is refused without holding its other images.
bool ReadToTrailer(GifFileType* gif) {
    std::vector<GifByteType> row;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
        if (record == TERMINATE_RECORD_TYPE) return true;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
            while (block)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
            const GifImageDesc& d = gif->Image;
            if (d.Width <= 0 || d.Height <= 0) return false;
            row.assign(static_cast<size_t>(d.Width), 0);
            for (int y = 0; y < d.Height; ++y)
                if (DGifGetLine(gif, row.data(), d.Width) == GIF_ERROR) return false;
        }
    }
}

}  // namespace

bool Image_LoadGIF(const uint8_t* data, size_t size, SDecodedImage& out) {
    out = SDecodedImage{};
    if (!data || size == 0) return false;
    SGifCursor cursor{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&cursor, Image_GIFReadData, &error);
    if (!gif) return false;
    std::vector<uint8_t> raster;
    int transparent = -1;
    bool ok =
        Image_SizeAllowed(gif->SWidth, gif->SHeight) && ReadFirstImage(gif, raster, transparent);
    if (ok) {
        const GifImageDesc& d = gif->Image;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        const int w = gif->SWidth, h = gif->SHeight;
        out.width = w;
        out.height = h;
        // Screen pixels outside the first image stay transparent; indices beyond the map
        // are black.
        out.pixels.assign(static_cast<size_t>(w) * h, 0);
        for (int y = std::max(0, d.Top); y < std::min(h, d.Top + d.Height); ++y)
            for (int x = std::max(0, d.Left); x < std::min(w, d.Left + d.Width); ++x) {
                const uint8_t index =
                    raster[static_cast<size_t>(y - d.Top) * d.Width + (x - d.Left)];
                uint32_t colour = 0;
                if (map && index < map->ColorCount) {
                    const GifColorType& c = map->Colors[index];
                    colour = uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
                }
                out.pixels[static_cast<size_t>(y) * w + x] =
                    (index == transparent ? 0u : 0xFF000000u) | colour;
            }
    }
    // Read once the first image's pixels are taken: a later image replaces its colour map.
    ok = ok && ReadToTrailer(gif);
    DGifCloseFile(gif, &error);
    if (!ok) out = SDecodedImage{};
    return ok;
}
