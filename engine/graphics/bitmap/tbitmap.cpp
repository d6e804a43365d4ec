// TBitmap, BitmapLoader and the BMP reader.
#include "engine/graphics/bitmap/tbitmap.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/device/image_limits.h"
#include "engine/support/byte_stream.h"

namespace {

uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

}  // namespace

int Bitmap_FormatFromBitCount(int bits) {
    switch (bits) {
        case 1:
            return kBitmap1;
        case 4:
            return kBitmap4;
        case 8:
            return kBitmap8;
        case 15:
            return kBitmap15;
        case 16:
            return kBitmap16;
        case 24:
            return kBitmap24;
        default:
            return kBitmap32;
    }
}

int64_t Bitmap_Pitch(int format, int64_t width) {
    switch (format) {
        case kBitmap1:
            return width / 8;
        case kBitmap4:
            return width / 2;
        case kBitmap8:
            return width;
        case kBitmap15:
        case kBitmap16:
            return width * 2;
        case kBitmap24:
            return width * 3;
        default:
            return width * 4;
    }
}

void TBitmap::Changed() {
    ++changes_;
    pitch_ = static_cast<int>(Bitmap_Pitch(format_, width_));
    if (!pixels_.empty() &&
        pixels_.size() != static_cast<size_t>(pitch_) * static_cast<size_t>(std::max(height_, 0)))
        pixels_.clear();
}

void TBitmap::SetWidth(int width) {
    width_ = width;
    Changed();
}

void TBitmap::SetHeight(int height) {
    height_ = height;
    Changed();
}

void TBitmap::SetFormat(int format) {
    format_ = format;
    Changed();
}

uint8_t* TBitmap::Lock(int row, uint8_t** rowAddress, int* pitch) {
    if (pixels_.empty() && width_ > 0 && height_ > 0 && Image_SizeAllowed(width_, height_))
        pixels_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(height_), 0);
    if (pitch) *pitch = pitch_;
    uint8_t* base = pixels_.empty() ? nullptr : pixels_.data();
    if (rowAddress)
        *rowAddress = base && row >= 0 && row < height_
                          ? base + static_cast<size_t>(row) * static_cast<size_t>(pitch_)
                          : nullptr;
    return base;
}

void TBitmap::Assign(const IBitmap& other) {
    FreeBlock();
    width_ = other.GetWidth();
    height_ = other.GetHeight();
    format_ = other.GetFormat();
    Changed();
    if (other.HasPixels() &&
        other.BlockSize() == static_cast<size_t>(pitch_) * static_cast<size_t>(height_))
        pixels_.assign(other.Pixels(), other.Pixels() + other.BlockSize());
}

void TBitmap::FreeBlock() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    ++changes_;
}

// The signature is read where the stream stands; the file itself is read from the start, and
// the stream is left at its end.
bool TBitmap::LoadFromStream(CByteStream& stream) {
    FreeBlock();
    const int64_t size = stream.GetSize();
    if (stream.GetPosition() >= size || !stream.GetBuffer()) return false;
    uint8_t signature[2] = {};
    if (stream.Read(signature, 2) != 2 || signature[0] != 'B' || signature[1] != 'M') return false;
    stream.SetPosition(size);
    return LoadBMP(stream.GetBuffer(), static_cast<size_t>(size));
}

// Rows are padded to four bytes as BMP files store them; a negative height is a top-down
// file. Images of other than 8 bits keep their stored bytes in the format of their bit count.
// Every offset and size is checked against the data before it is used.
bool TBitmap::LoadBMP(const uint8_t* data, size_t size) {
    FreeBlock();
    if (!data || size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') return false;
    const uint32_t dataOffset = ReadU32(data + 10);
    const uint32_t headerSize = ReadU32(data + 14);
    int32_t width, height;
    std::memcpy(&width, data + 18, 4);
    std::memcpy(&height, data + 22, 4);
    const int bits = ReadU16(data + 28);
    const uint32_t compression = ReadU32(data + 30);
    if (headerSize < kInfoHeader || compression != 0) return false;
    const bool topDown = height < 0;
    const int64_t rows = topDown ? -int64_t{height} : height;
    if (!Image_SizeAllowed(width, rows)) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // A 15-bit pixel is stored in two bytes.
    const int storedBits = bits == 15 ? 16 : bits;
    const int64_t rowBytes = (int64_t{width} * storedBits + 31) / 32 * 4;
    if (uint64_t{dataOffset} + static_cast<uint64_t>(rowBytes * rows) > size) return false;

    uint32_t palette[256] = {};
    if (bits == 8) {
        const uint64_t paletteAt = kFileHeader + uint64_t{headerSize};
        uint32_t colours = ReadU32(data + 46);
        if (colours == 0 || colours > 256) colours = 256;
        const uint64_t available = dataOffset > paletteAt ? (dataOffset - paletteAt) / 4 : 0;
        colours = static_cast<uint32_t>(std::min<uint64_t>(colours, available));
        for (uint32_t i = 0; i < colours; ++i)
            palette[i] = 0xFF000000u | (ReadU32(data + paletteAt + i * 4) & 0xFFFFFF);
    }
    format_ = bits == 8 ? kBitmap32 : Bitmap_FormatFromBitCount(bits);
    width_ = width;
    height_ = static_cast<int>(rows);
    Changed();
    pixels_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(rows), 0);
    for (int64_t y = 0; y < rows; ++y) {
        const uint8_t* src = data + dataOffset + (topDown ? y : rows - 1 - y) * rowBytes;
        uint8_t* dst = pixels_.data() + y * pitch_;
        if (bits == 8) {
            for (int32_t x = 0; x < width; ++x)
                std::memcpy(dst + x * 4, &palette[src[x]], 4);
        } else {
            std::memcpy(dst, src, static_cast<size_t>(pitch_));
        }
    }
    return true;
}

std::unique_ptr<TBitmap> TBitmap_Create() {
    return std::make_unique<TBitmap>();
}

std::unique_ptr<TBitmap> TBitmap_FromPixels(const uint32_t* pixels, int width, int height) {
    auto bitmap = TBitmap_Create();
    bitmap->SetFormat(kBitmap32);
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    uint8_t* block = bitmap->Lock(0, nullptr, nullptr);
    if (block && pixels)
        std::memcpy(block, pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return bitmap;
}

BitmapLoader::BitmapLoader(const uint32_t* pixels, int width, int height)
    : pixels_(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height)),
      width_(width),
      height_(height) {}

std::unique_ptr<TBitmap> BitmapLoader::GetImage(int index) const {
    if (index >= GetImageCount()) return nullptr;
    return TBitmap_FromPixels(pixels_.data(), width_, height_);
}
