// CBitmap32: the working image of run-time sprites and backgrounds, 0xAARRGGBB pixels with
// row 0 at the top, made from a TBitmap with the remove-background and smooth options.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;

struct SBitmapRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The bytes of a bitmap's pixels and where they start, for code that reads or writes them
// directly.
template <typename TPixel>
struct TPixelBlock {
    int32_t byteSize = 0;
    TPixel* pixels = nullptr;
};

class CBitmap32 {
public:
    CBitmap32() = default;
    CBitmap32(const CBitmap32& other) = default;
    CBitmap32& operator=(const CBitmap32& other) {
        Assign(other);
        return *this;
    }
    // The region at (x, y); invalid unless it lies inside a valid source.
    CBitmap32(const CBitmap32& other, int x, int y, int width, int height);
    // A copy of width x height pixels (zero-filled, so transparent, when pixels is null).
    CBitmap32(const uint32_t* pixels, int width, int height);
    // Filled with a script colour (0xBBGGRR), opaque; sizes below 1 become 1.
    CBitmap32(int width, int height, uint32_t scriptColour);
    // Keep alpha: the 32-bit pixels as they are; otherwise made opaque from a 24- or 32-bit
    // source. Either way the background is then removed (and the edges smoothed) on request.
    // The source is read through its lock.
    CBitmap32(TBitmap& source, bool removeBackground, bool smooth, bool keepAlpha);
    // Gradient kinds 0 horizontal, 1 vertical, 2 rectangle, 3 ellipse, 4 and 5 double.
    static CBitmap32 Gradient(int width, int height, uint32_t colour1, uint32_t colour2, int kind);

    // Gives up the own pixels and takes the other's valid flag, size and pixels.
    void Assign(const CBitmap32& other);

    bool IsValid() const { return valid_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    uint32_t* Pixels() { return pixels_.data(); }
    const uint32_t* Pixels() const { return pixels_.data(); }
    TPixelBlock<uint32_t> GetPixelBlock() { return {ByteSize(), pixels_.data()}; }
    TPixelBlock<const uint32_t> GetPixelBlock() const { return {ByteSize(), pixels_.data()}; }
    uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    void Resize(int width, int height);
    void RemoveBackground();
    void BleedColours();
    void SmoothEdges();
    void SetAlphaFromBrightness(const CBitmap32& other);
    SBitmapRect GetOpaqueBounds() const;
    // Red, green, blue, alpha byte order; null for an invalid bitmap.
    std::unique_ptr<TBitmap> ToTBitmap() const;

private:
    int32_t ByteSize() const { return static_cast<int32_t>(pixels_.size() * sizeof(uint32_t)); }
    void Allocate(int width, int height);
    bool valid_ = false;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
};

// Channel-wise blend of two script colours, rounded half to even; top byte 0.
uint32_t Colour_Lerp(uint32_t a, uint32_t b, double t);
