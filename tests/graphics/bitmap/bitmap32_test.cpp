// Bitmaps: the locked block of TBitmap, and the working bitmaps' background removal with
// bleeding and smoothing, resizing, fills and bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/bitmap/bitmap32.h"
#include "engine/graphics/bitmap/tbitmap.h"

namespace {

CBitmap32 From(const std::vector<uint32_t>& pixels, int w, int h, bool remove, bool smooth,
               bool keepAlpha = false) {
    auto source = TBitmap_FromPixels(pixels.data(), w, h);
    return CBitmap32(*source, remove, smooth, keepAlpha);
}

TEST(TBitmap, PitchesLocksAndBlocksThatFollowTheSize) {
    TBitmap b;
    EXPECT_EQ(b.GetFormat(), kBitmap32);
    b.SetWidth(10);
    EXPECT_EQ(b.GetPitch(), 40);
    b.SetFormat(kBitmap1);
    EXPECT_EQ(b.GetPitch(), 1);
    b.SetFormat(kBitmap32);
    b.SetHeight(2);
    uint8_t* row = nullptr;
    int pitch = 0;
    uint8_t* first = b.Lock(1, &row, &pitch);
    EXPECT_EQ(row, first + 40);
    EXPECT_EQ(b.Lock(0, nullptr, nullptr), first);  // the same block, zero-filled
    EXPECT_EQ(std::count(first, first + 80, 0), 80);
    b.SetHeight(100);  // a larger size never writes past the old block
    b.Lock(0, nullptr, nullptr);
    EXPECT_EQ(b.BlockSize(), 4000u);
    TBitmap copy;
    copy.Assign(b);
    EXPECT_EQ(copy.BlockSize(), 4000u);
    const uint32_t pixel = 7;
    const BitmapLoader loader(&pixel, 1, 1);
    EXPECT_EQ(loader.GetImage(1), nullptr);
    EXPECT_EQ(loader.GetImage(0)->GetWidth(), 1);
    EXPECT_NE(loader.GetImage(-1), nullptr);  // only an index from the count on has no image
}

constexpr uint32_t kMagenta = 0xFFFF00FFu, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;

TEST(Bitmap32, BackgroundKeyIsTheBottomLeftColourAndBleedsFromTheLeft) {
    // Row: red, magenta, magenta / bottom row: magenta, green, magenta.
    const CBitmap32 b =
        From({kRed, kMagenta, kMagenta, kMagenta, kGreen, kMagenta}, 3, 2, true, false);
    EXPECT_EQ(b.At(0, 0), kRed);
    EXPECT_EQ(b.At(1, 0), 0x00FF0000u);  // transparent, red from its left neighbour
    EXPECT_EQ(b.At(0, 1), 0x0000FF00u);  // no left neighbour: the one on the right
    EXPECT_EQ(b.At(2, 1), 0x0000FF00u);
    EXPECT_EQ(b.At(1, 1), kGreen);
}

TEST(Bitmap32, SmoothingLowersOpaqueNeighboursPerTransparentPixel) {
    // A single opaque pixel between two background ones loses 0x20 for each.
    EXPECT_EQ(From({kMagenta, kRed, kMagenta}, 3, 1, true, true).At(1, 0) >> 24, 191u);
    EXPECT_EQ(From({kRed, kRed, kMagenta, kRed}, 2, 2, true, true).At(1, 0) >> 24, 223u);
    EXPECT_EQ(From({kRed, kMagenta}, 2, 1, false, true).At(1, 0), kMagenta);  // smooth alone
}

TEST(Bitmap32, AlphaIsKeptOnlyAsItIs) {
    EXPECT_EQ(From({0x40123456u}, 1, 1, false, false, true).At(0, 0), 0x40123456u);
    EXPECT_EQ(From({0x40123456u}, 1, 1, false, false, false).At(0, 0), 0xFF123456u);
}

TEST(Bitmap32, ResizeRegionFillAndBounds) {
    CBitmap32 row(std::vector<uint32_t>{1, 2, 3, 4}.data(), 4, 1);
    row.Resize(2, 1);
    EXPECT_EQ(row.At(0, 0), 1u);
    EXPECT_EQ(row.At(1, 0), 3u);
    row.Resize(4, 1);
    EXPECT_EQ(row.At(1, 0), 1u);
    EXPECT_EQ(row.At(2, 0), 3u);
    EXPECT_FALSE(CBitmap32(row, 3, 0, 2, 1).IsValid());  // reaches past the right edge
    EXPECT_EQ(CBitmap32(2, 2, 0x0000FF).At(1, 1), 0xFFFF0000u);
    const SBitmapRect empty = CBitmap32(nullptr, 10, 10).GetOpaqueBounds();
    EXPECT_EQ(empty.left, 9);
    EXPECT_EQ(empty.right, 0);
    EXPECT_EQ(CBitmap32::Gradient(2, 1, 0, 0xFFFFFF, 0).At(1, 0), 0xFF808080u);
}

}  // namespace
