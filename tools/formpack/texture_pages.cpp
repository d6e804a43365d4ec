// Texture page packing and PNG encoding through libpng.
#include "tools/formpack/texture_pages.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <numeric>
#include <stdexcept>

namespace {

// Arranges images on pages and turns pages into PNG bytes and back. TexturePages_Pack first
// decides every position, then sizes and zeroes the pages, and copies pixels last, because a
// page's size is known only once its last image is placed. Png_Encode looks in a small
// process-wide list of finished files before it calls Encode. Png_Decode undoes Encode's byte
// order. Both directions hand libpng callbacks that work on vectors in memory, and both catch its
// errors through setjmp.
int PowerOfTwoAtLeast(int value) {
    int size = 1;
    while (size < value)
        size *= 2;
    return size;
}

// One page while it fills: the used extent decides its final size, and the shelf fields say where
// the next image goes. On the current shelf, everything left of shelfX is taken.
struct SShelfPage {
    int usedWidth = 0, usedHeight = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

}  // namespace

// With maxSize 64, images of 40x30, 30x20 and 64x40 are placed as 64x40 first, filling the first
// shelf. The 40x30 would need y 40 to 70, so it opens page 1 at 0,0. The 30x20 does not fit beside
// it (40 + 30 is over 64) and goes below at 0,30. Page 1 has then used 40x50 and becomes 64x64.
SPackedPages TexturePages_Pack(const std::vector<const SPackImage*>& images, int maxSize) {
    SPackedPages result;
    result.placements.resize(images.size());
    std::vector<size_t> order(images.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, then widest; ties keep input order so the output is reproducible.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (images[a]->height != images[b]->height) return images[a]->height > images[b]->height;
        return images[a]->width > images[b]->width;
    });
    std::vector<SShelfPage> shelves;
    for (size_t k : order) {
        const SPackImage& image = *images[k];
        if (image.width > maxSize || image.height > maxSize || image.width <= 0 ||
            image.height <= 0)
            throw std::runtime_error("image does not fit a texture page");
        if (shelves.empty()) shelves.emplace_back();
        // Only the newest page is tried; room left on earlier pages or shelves is not used again.
        SShelfPage* page = &shelves.back();
        if (page->shelfX + image.width > maxSize) {  // next shelf
            // Since images come tallest first, the shelf's height is that of its first image, and
            // nothing placed later on it reaches further down.
            page->shelfY += page->shelfHeight;
            page->shelfX = 0;
            page->shelfHeight = 0;
        }
        if (page->shelfY + image.height > maxSize) {  // next page
            shelves.emplace_back();
            // The pointer is taken again because growing the vector may have moved the pages. The
            // new page starts at 0,0, where the size check above guarantees a fit.
            page = &shelves.back();
        }
        // Stored under the input index k, not the sorted position, so callers can match placements
        // to their images.
        result.placements[k] = {int(shelves.size() - 1), page->shelfX, page->shelfY};
        page->shelfX += image.width;
        page->shelfHeight = std::max(page->shelfHeight, image.height);
        page->usedWidth = std::max(page->usedWidth, page->shelfX);
        page->usedHeight = std::max(page->usedHeight, page->shelfY + page->shelfHeight);
    }
    for (const SShelfPage& shelf : shelves) {
        SPackImage page;
        page.width = PowerOfTwoAtLeast(shelf.usedWidth);
        page.height = PowerOfTwoAtLeast(shelf.usedHeight);
        // Zero has an alpha of 0, so the gaps between images stay transparent.
        page.pixels.assign(size_t(page.width) * size_t(page.height), 0);
        result.pages.push_back(std::move(page));
    }
    for (size_t k = 0; k < images.size(); ++k) {
        const SPackImage& image = *images[k];
        const SPagePlacement& at = result.placements[k];
        SPackImage& page = result.pages[size_t(at.page)];
        for (int y = 0; y < image.height; ++y) {
            // Copied row by row because the page is usually wider than the image; a pixel is four
            // bytes.
            std::memcpy(&page.pixels[size_t(at.y + y) * size_t(page.width) + size_t(at.x)],
                        &image.pixels[size_t(y) * size_t(image.width)], size_t(image.width) * 4);
        }
    }
    return result;
}

namespace {

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// There is nothing to flush in memory. Passing null instead would select libpng's own flush, which
// expects a FILE behind the io pointer.
void FlushNothing(png_structp) {}

struct SReadCursor {
    const std::vector<uint8_t>* file;
    size_t at;
};
void ReadFromVector(png_structp png, png_bytep data, png_size_t length) {
    auto* cursor = static_cast<SReadCursor*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in Png_Decode, so the copy below never
    // reads past the file.
    if (cursor->at + length > cursor->file->size()) png_error(png, "truncated PNG");
    std::memcpy(data, cursor->file->data() + cursor->at, length);
    cursor->at += length;
}

std::vector<uint8_t> Encode(const SPackImage& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not start");
    }
    // RGBA bytes from 0xAARRGGBB words.
    std::vector<uint8_t> rows(size_t(image.width) * size_t(image.height) * 4);
    for (size_t k = 0; k < image.pixels.size(); ++k) {
        const uint32_t p = image.pixels[k];
        // The shifts make the result independent of the machine's byte order: 0x80FF4020 becomes
        // the bytes FF 40 20 80.
        rows[4 * k] = uint8_t(p >> 16);
        rows[4 * k + 1] = uint8_t(p >> 8);
        rows[4 * k + 2] = uint8_t(p);
        rows[4 * k + 3] = uint8_t(p >> 24);
    }
    // libpng reports errors by jumping here, so this has to be armed before the first call that
    // writes. The exception is thrown from this side of the jump, not through libpng's C frames.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_set_write_fn(png, &out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, &rows[size_t(y) * size_t(image.width) * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The last images encoded, with their files: a process that packs the same game again (each
// game test packs one) takes them from here rather than compressing every page anew.
struct SEncoded {
    SPackImage image;
    std::vector<uint8_t> file;
};
// Each entry holds a full copy of the pixels as well as the file, so this bound also limits the
// memory kept.
constexpr size_t kEncodedKept = 16;
std::deque<SEncoded>& Encoded() {
    static std::deque<SEncoded> encoded;
    return encoded;
}

}  // namespace

std::vector<uint8_t> Png_Encode(const SPackImage& image) {
    // The sizes are compared too, since a 2x8 and a 4x4 image can hold the same sixteen pixels. A
    // hit does not move its entry, so the one encoded longest ago is dropped first.
    for (const SEncoded& done : Encoded())
        if (done.image.width == image.width && done.image.height == image.height &&
            done.image.pixels == image.pixels)
            return done.file;
    std::vector<uint8_t> file = Encode(image);
    Encoded().push_front({image, file});
    if (Encoded().size() > kEncodedKept) Encoded().pop_back();
    return file;
}

// The image is written only after the whole file has been read, so a file that libpng rejects
// leaves the caller's image as it was.
bool Png_Decode(const std::vector<uint8_t>& file, SPackImage& image) {
    if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    SReadCursor cursor{&file, 0};
    std::vector<uint8_t> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &cursor, ReadFromVector);
    png_read_info(png, info);
    // Together these bring palette, grey, 16-bit and alpha-less files to four 8-bit channels, with
    // missing alpha set to opaque. They must precede png_read_update_info, which makes the row
    // size checked below reflect them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The side limit keeps the buffer to at most 16384 * 16384 * 4 bytes, which is 1 GiB. The row
    // size check ensures that libpng writes exactly the four bytes per pixel reserved for it.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
        png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unsupported PNG");
    rows.resize(size_t(width) * height * 4);
    std::vector<png_bytep> pointers(height);
    for (png_uint_32 y = 0; y < height; ++y)
        pointers[y] = &rows[size_t(y) * width * 4];
    // Armed again so nothing resized above is touched between here and an error.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Takes all row pointers at once because an interlaced file visits the rows in several passes.
    png_read_image(png, pointers.data());
    png_destroy_read_struct(&png, &info, nullptr);
    image.width = int(width);
    image.height = int(height);
    image.pixels.resize(size_t(width) * height);
    for (size_t k = 0; k < image.pixels.size(); ++k) {
        image.pixels[k] = uint32_t(rows[4 * k + 3]) << 24 | uint32_t(rows[4 * k]) << 16 |
                          uint32_t(rows[4 * k + 1]) << 8 | rows[4 * k + 2];
    }
    return true;
}
