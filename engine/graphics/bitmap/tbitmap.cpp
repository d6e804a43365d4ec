// TBitmap, BitmapLoader and the BMP reader.
#include "engine/graphics/bitmap/tbitmap.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/device/image_limits.h"
#include "engine/platform/memory_manager.h"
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

void WriteU32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

void WriteU16(uint8_t* p, uint16_t v) {
    std::memcpy(p, &v, 2);
}

int32_t ReadI32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
// The file's signature is not part of the block, so its offsets are two bytes lower.
constexpr size_t kSignature = 2;

// Each stored format with the bit count its header carries; anything else is 32-bit.
struct SFormatBits {
    int format, bits;
};
constexpr SFormatBits kFormatBits[] = {{kBitmap1, 1},   {kBitmap4, 4},   {kBitmap8, 8},
                                       {kBitmap15, 15}, {kBitmap16, 16}, {kBitmap24, 24}};

int BitCountOf(int format) {
    for (const SFormatBits& f : kFormatBits)
        if (f.format == format) return f.bits;
    return 32;
}

// A size with no pixels still gets its header; negative or over-limit sizes get no block.
bool SizeMakesBlock(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 &&
           (width == 0 || height == 0 || Image_SizeAllowed(width, height));
}

uint8_t* NewBlock(size_t size) {
    return static_cast<uint8_t*>(MemoryManager_Allocate(size, __FILE__, __LINE__, true));
}

// The header of a block made in memory, its pixels right after it.
void WriteHeader(uint8_t* block, int width, int height, int bits) {
    WriteU32(block + kBitmapDataOffsetAt, kBitmapHeaderSize);
    WriteU32(block + kBitmapInfoSizeAt, kInfoHeader);
    WriteU32(block + kBitmapWidthAt, static_cast<uint32_t>(width));
    WriteU32(block + kBitmapHeightAt, static_cast<uint32_t>(height));
    WriteU16(block + kBitmapPlanesAt, 1);
    WriteU16(block + kBitmapBitCountAt, static_cast<uint16_t>(bits));
}

}  // namespace

int Bitmap_FormatFromBitCount(int bits) {
    for (const SFormatBits& f : kFormatBits)
        if (f.bits == bits) return f.format;
    return kBitmap32;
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

TBitmap::~TBitmap() {
    FreeBlock();
}

void TBitmap::Release() {
    MemoryManager_Release(block_);
    block_ = pixels_ = nullptr;
    blockSize_ = 0;
}

bool TBitmap::RowsFit() const {
    const int64_t pitch = Bitmap_Pitch(format_, width_);
    if (pitch < 0 || height_ < 0) return false;
    const auto offset = static_cast<uint64_t>(pixels_ - block_);
    return offset <= blockSize_ &&
           static_cast<uint64_t>(pitch) * static_cast<uint64_t>(height_) <= blockSize_ - offset;
}

// A block too small for the new size is dropped: its readers take pitch x height bytes from
// the pixels.
void TBitmap::Changed() {
    ++changes_;
    pitch_ = static_cast<int>(Bitmap_Pitch(format_, width_));
    if (block_ && !RowsFit()) Release();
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

// The header is filled whole, not only its data offset: a copy takes its format from it.
uint8_t* TBitmap::Lock(int row, uint8_t** rowAddress, int* pitch) {
    if (!block_ && pitch_ >= 0 && SizeMakesBlock(width_, height_)) {
        blockSize_ = kBitmapHeaderSize + static_cast<size_t>(pitch_) * static_cast<size_t>(height_);
        block_ = NewBlock(blockSize_);
        WriteHeader(block_, width_, height_, BitCountOf(format_));
        pixels_ = block_ + kBitmapHeaderSize;
    }
    if (pitch) *pitch = pitch_;
    if (rowAddress)
        *rowAddress = pixels_ && row >= 0 && row < height_
                          ? pixels_ + static_cast<size_t>(row) * static_cast<size_t>(pitch_)
                          : nullptr;
    return pixels_;
}

void TBitmap::Assign(const IBitmap& other) {
    if (&other == this) return;  // freeing the own block first would lose the pixels
    FreeBlock();
    width_ = other.GetWidth();
    height_ = other.GetHeight();
    if (other.HasPixels() && other.BlockSize() >= kBitmapHeaderSize &&
        other.Pixels() >= other.Block() &&
        static_cast<size_t>(other.Pixels() - other.Block()) <= other.BlockSize()) {
        blockSize_ = other.BlockSize();
        block_ = NewBlock(blockSize_);
        std::memcpy(block_, other.Block(), blockSize_);
        pixels_ = block_ + (other.Pixels() - other.Block());
        format_ = Bitmap_FormatFromBitCount(ReadU16(block_ + kBitmapBitCountAt));
    }
    Changed();
}

void TBitmap::FreeBlock() {
    Release();
    ++changes_;
}

// A block whose header does not describe 32-bit rows inside it is released, not adopted.
void TBitmap::Attach(uint8_t* block, size_t size) {
    Release();
    if (block && size >= kBitmapHeaderSize) {
        const uint32_t dataOffset = ReadU32(block + kBitmapDataOffsetAt);
        const int32_t width = ReadI32(block + kBitmapWidthAt);
        const int32_t height = ReadI32(block + kBitmapHeightAt);
        if (SizeMakesBlock(width, height) && dataOffset <= size &&
            static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4 <= size - dataOffset) {
            block_ = block;
            blockSize_ = size;
            pixels_ = block + dataOffset;
            width_ = width;
            height_ = height;
            format_ = kBitmap32;
        }
    }
    if (!block_) MemoryManager_Release(block);
    Changed();
}

// The signature is read where the stream stands; the file itself is read from the start, and
// the stream is left at its end.
bool TBitmap::LoadFromStream(CByteStream& stream) {
    FreeBlock();
    const int64_t size = stream.GetSize();
    if (stream.GetPosition() >= size || !stream.GetBuffer()) return false;
    uint8_t signature[2] = {};
    if (stream.Read(signature, 2) != 2 || signature[0] != 'B' || signature[1] != 'M') return false;
    return LoadBMP(stream);
}

// The whole file from its first byte; the stream is left at its end.
bool TBitmap::LoadBMP(CByteStream& stream) {
    const int64_t size = stream.GetSize();
    stream.SetPosition(size);
    if (!stream.GetBuffer() || size <= 0) {
        FreeBlock();
        return false;
    }
    return LoadBMP(stream.GetBuffer(), static_cast<size_t>(size));
}

// The block holds the file from its third byte on, the rows at the file's data offset, top row
// first. Rows are padded to four bytes as BMP files store them, and lose the padding in the
// block; a negative height is a top-down file. An 8-bit image becomes a 32-bit one in a block
// of its own header and the pixels. Every offset and size is checked against the data before
// it is used.
bool TBitmap::LoadBMP(const uint8_t* data, size_t size) {
    FreeBlock();
    if (!data || size < kFileHeader + kInfoHeader || size > kMemoryMaxBlockSize || data[0] != 'B' ||
        data[1] != 'M')
        return false;
    const uint32_t dataOffset = ReadU32(data + 10);
    const uint32_t headerSize = ReadU32(data + 14);
    const int32_t width = ReadI32(data + 18);
    const int32_t height = ReadI32(data + 22);
    const int bits = ReadU16(data + 28);
    const uint32_t compression = ReadU32(data + 30);
    if (headerSize < kInfoHeader || compression != 0 || dataOffset < kFileHeader + kInfoHeader)
        return false;
    const bool topDown = height < 0;
    const int64_t rows = topDown ? -int64_t{height} : height;
    if (!Image_SizeAllowed(width, rows)) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // A 15-bit pixel is stored in two bytes.
    const int storedBits = bits == 15 ? 16 : bits;
    const int64_t rowBytes = (int64_t{width} * storedBits + 31) / 32 * 4;
    if (uint64_t{dataOffset} + static_cast<uint64_t>(rowBytes * rows) > size) return false;

    // Every index selects its entry, whatever count of colours the header claims; an entry the
    // file has no room for before its pixels reads as zero bytes: opaque black.
    uint32_t palette[256];
    std::fill(std::begin(palette), std::end(palette), 0xFF000000u);
    if (bits == 8) {
        const uint64_t paletteAt = kFileHeader + uint64_t{headerSize};
        const uint64_t available = dataOffset > paletteAt ? (dataOffset - paletteAt) / 4 : 0;
        const auto colours = static_cast<uint32_t>(std::min<uint64_t>(256, available));
        for (uint32_t i = 0; i < colours; ++i)
            palette[i] = 0xFF000000u | (ReadU32(data + paletteAt + i * 4) & 0xFFFFFF);
        blockSize_ = kBitmapHeaderSize + static_cast<size_t>(width) * static_cast<size_t>(rows) * 4;
        block_ = NewBlock(blockSize_);
        std::memcpy(block_, data + kSignature, kBitmapHeaderSize);
        WriteU16(block_ + kBitmapBitCountAt, 32);
        WriteU32(block_ + kBitmapDataOffsetAt, kBitmapHeaderSize);
        pixels_ = block_ + kBitmapHeaderSize;
    } else {
        // Made as large as the file; the signature's two bytes stay unused at its end.
        blockSize_ = size - kSignature;
        block_ = NewBlock(size);
        std::memcpy(block_, data + kSignature, blockSize_);
        pixels_ = block_ + (dataOffset - kSignature);
    }
    format_ = bits == 8 ? kBitmap32 : Bitmap_FormatFromBitCount(bits);
    width_ = width;
    height_ = static_cast<int>(rows);
    Changed();
    for (int64_t y = 0; y < rows; ++y) {
        const uint8_t* src = data + dataOffset + (topDown ? y : rows - 1 - y) * rowBytes;
        uint8_t* dst = pixels_ + y * pitch_;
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

BitmapLoader::BitmapLoader(const uint32_t* pixels, int width, int height) {
    if (!SizeMakesBlock(width, height)) return;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (bytes > 0 && !pixels) return;
    block_ = NewBlock(kBitmapHeaderSize + bytes);
    WriteHeader(block_, width, height, 32);
    if (bytes > 0) std::memcpy(block_ + kBitmapHeaderSize, pixels, bytes);
}

BitmapLoader::~BitmapLoader() {
    MemoryManager_Release(block_);
}

std::unique_ptr<TBitmap> BitmapLoader::GetImage(int index) const {
    if (index >= GetImageCount()) return nullptr;
    auto bitmap = TBitmap_Create();
    if (block_) {
        const size_t size = MemoryManager_BlockSize(block_);
        uint8_t* copy = NewBlock(size);
        std::memcpy(copy, block_, size);
        bitmap->Attach(copy, size);
    }
    return bitmap;
}

std::unique_ptr<BitmapLoader> BitmapLoader_Create(const uint32_t* pixels, int width, int height) {
    return std::make_unique<BitmapLoader>(pixels, width, height);
}
