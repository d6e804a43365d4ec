// Images held in memory that producers fill and consumers read through a lock (TBitmap), the
// loader of one decoded image (BitmapLoader) and our reader of BMP files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CByteStream;

// Pixel format codes and the bits per pixel they stand for.
enum EBitmapFormat : int {
    kBitmap1 = 1,
    kBitmap4 = 2,
    kBitmap8 = 3,
    kBitmap15 = 4,
    kBitmap16 = 5,
    kBitmap24 = 6,
    kBitmap32 = 7
};
int Bitmap_FormatFromBitCount(int bits);
// Bytes per row of a format, no padding.
int64_t Bitmap_Pitch(int format, int64_t width);

// The block an image lives in: a BMP file's headers without the two-byte signature, then the
// pixels. A block made in memory holds its pixels right after the header.
inline constexpr size_t kBitmapHeaderSize = 52;
inline constexpr size_t kBitmapDataOffsetAt = 8;
inline constexpr size_t kBitmapInfoSizeAt = 12;
inline constexpr size_t kBitmapWidthAt = 16;
inline constexpr size_t kBitmapHeightAt = 20;
inline constexpr size_t kBitmapPlanesAt = 24;
inline constexpr size_t kBitmapBitCountAt = 26;

class IBitmap {
public:
    virtual ~IBitmap() = default;
    virtual bool LoadFromStream(CByteStream& stream) = 0;
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetFormat(int format) = 0;
    virtual int GetFormat() const = 0;
    // The pixels (a zero-filled block is made on first use); the row's address and the pitch
    // go out.
    virtual uint8_t* Lock(int row, uint8_t** rowAddress, int* pitch) = 0;
    virtual void Unlock(uint8_t* pixels) = 0;
    virtual void Assign(const IBitmap& other) = 0;
    virtual void FreeBlock() = 0;
    // Always 0 for the bitmaps made here.
    virtual int GetPendingFlag() const = 0;
    // Takes over a block of the memory manager laid out as BitmapLoader makes it.
    virtual void Attach(uint8_t* block, size_t size) = 0;
    virtual bool HasPixels() const = 0;
    // The block from its header on, its size, and the first byte of row 0 inside it.
    virtual const uint8_t* Block() const = 0;
    virtual size_t BlockSize() const = 0;
    virtual const uint8_t* Pixels() const = 0;
};

// Row 0 is the top row; 32-bit producers store their bytes as they say (the decoders blue,
// green, red, alpha). A change of size or format keeps the block while its rows still fit in
// it, so producers set both before the first lock.
class TBitmap : public IBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    ~TBitmap() override;
    bool LoadFromStream(CByteStream& stream) override;
    // A whole BMP file in memory: 8-bit palette images become 32-bit ones, 1-, 4-, 15-, 16-,
    // 24- and 32-bit images keep their bytes. False, with no pixels, for anything malformed or
    // truncated.
    bool LoadBMP(const uint8_t* data, size_t size);
    bool LoadBMP(CByteStream& stream);
    void SetWidth(int width) override;
    int GetWidth() const override { return width_; }
    void SetHeight(int height) override;
    int GetHeight() const override { return height_; }
    void SetFormat(int format) override;
    int GetFormat() const override { return format_; }
    int GetPitch() const { return pitch_; }
    uint8_t* Lock(int row, uint8_t** rowAddress, int* pitch) override;
    void Unlock(uint8_t*) override {}
    void Assign(const IBitmap& other) override;
    void FreeBlock() override;
    int GetPendingFlag() const override { return pendingFlag_; }
    void Attach(uint8_t* block, size_t size) override;
    bool HasPixels() const override { return block_ != nullptr; }
    const uint8_t* Block() const override { return block_; }
    size_t BlockSize() const override { return blockSize_; }
    const uint8_t* Pixels() const override { return pixels_; }
    int ChangeCount() const { return changes_; }

private:
    void Changed();
    void Release();
    bool RowsFit() const;
    uint8_t* block_ = nullptr;
    int pendingFlag_ = 0;
    uint8_t* pixels_ = nullptr;
    size_t blockSize_ = 0;
    int format_ = kBitmap32;
    int width_ = 0, height_ = 0, pitch_ = 0;
    int changes_ = -1;
};

std::unique_ptr<TBitmap> TBitmap_Create();
// A 32-bit TBitmap holding a copy of width x height pixels.
std::unique_ptr<TBitmap> TBitmap_FromPixels(const uint32_t* pixels, int width, int height);

class IBitmapLoader {
public:
    virtual ~IBitmapLoader() = default;
    virtual bool IsMultiImage() const = 0;
    virtual int GetImageCount() const = 0;
    // A new bitmap, or null for an index not below the count.
    virtual std::unique_ptr<TBitmap> GetImage(int index) const = 0;
};

// One decoded 32-bit image, kept as a block with its header; each image handed out attaches a
// copy of it.
class BitmapLoader : public IBitmapLoader {
public:
    BitmapLoader(const uint32_t* pixels, int width, int height);
    BitmapLoader(const BitmapLoader&) = delete;
    BitmapLoader& operator=(const BitmapLoader&) = delete;
    ~BitmapLoader() override;
    bool IsMultiImage() const override { return false; }
    int GetImageCount() const override { return count_; }
    std::unique_ptr<TBitmap> GetImage(int index) const override;

private:
    uint8_t* block_ = nullptr;
    int count_ = 1;
};

std::unique_ptr<BitmapLoader> BitmapLoader_Create(const uint32_t* pixels, int width, int height);
