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
    // The pixels (made zero-filled on first use); the row's address and the pitch go out.
    virtual uint8_t* Lock(int row, uint8_t** rowAddress, int* pitch) = 0;
    virtual void Unlock(uint8_t* pixels) = 0;
    virtual void Assign(const IBitmap& other) = 0;
    virtual void FreeBlock() = 0;
    virtual bool HasPixels() const = 0;
    virtual const uint8_t* Pixels() const = 0;
    virtual size_t BlockSize() const = 0;
};

// Row 0 is the top row; 32-bit producers store their bytes as they say (the decoders blue,
// green, red, alpha). The block always holds pitch x height bytes: a change of size or format
// drops a block that no longer fits, and the next lock makes a fresh one.
class TBitmap : public IBitmap {
public:
    bool LoadFromStream(CByteStream& stream) override;
    // A whole BMP file in memory: 8-bit palette images become 32-bit ones, 1-, 4-, 15-, 16-,
    // 24- and 32-bit images keep their bytes. False, with no pixels, for anything malformed or
    // truncated.
    bool LoadBMP(const uint8_t* data, size_t size);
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
    bool HasPixels() const override { return !pixels_.empty(); }
    const uint8_t* Pixels() const override { return pixels_.data(); }
    size_t BlockSize() const override { return pixels_.size(); }
    int ChangeCount() const { return changes_; }

private:
    void Changed();
    std::vector<uint8_t> pixels_;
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

// One decoded 32-bit image.
class BitmapLoader : public IBitmapLoader {
public:
    BitmapLoader(const uint32_t* pixels, int width, int height);
    bool IsMultiImage() const override { return false; }
    int GetImageCount() const override { return 1; }
    std::unique_ptr<TBitmap> GetImage(int index) const override;

private:
    std::vector<uint32_t> pixels_;
    int width_, height_;
};
