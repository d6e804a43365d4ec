// Bitmaps: the locked block of TBitmap, and the working bitmaps' background removal with
// bleeding and smoothing, resizing, fills and bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/graphics/bitmap/bitmap32.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/platform/memory_manager.h"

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
    EXPECT_EQ(b.BlockSize(), 4052u);
    TBitmap copy;
    copy.Assign(b);
    EXPECT_EQ(copy.BlockSize(), 4052u);
    const uint32_t pixel = 7;
    const BitmapLoader loader(&pixel, 1, 1);
    EXPECT_EQ(loader.GetImage(1), nullptr);
    EXPECT_EQ(loader.GetImage(0)->GetWidth(), 1);
    EXPECT_NE(loader.GetImage(-1), nullptr);  // only an index from the count on has no image
}

uint32_t U32At(const uint8_t* block, size_t at) {
    uint32_t v;
    std::memcpy(&v, block + at, 4);
    return v;
}

uint16_t U16At(const uint8_t* block, size_t at) {
    uint16_t v;
    std::memcpy(&v, block + at, 2);
    return v;
}

// The first lock makes the block: a 52-byte header saying where the rows start and what they
// hold, then pitch x height zero bytes. A copy takes its format from that header.
TEST(TBitmap, LockedBlocksCarryTheirHeaderAheadOfThePixels) {
    struct SCase {
        int format, width, height, bits, pitch;
    };
    const SCase cases[] = {{kBitmap32, 10, 2, 32, 40}, {kBitmap24, 3, 5, 24, 9},
                           {kBitmap16, 4, 4, 16, 8},   {kBitmap8, 7, 1, 8, 7},
                           {kBitmap1, 10, 3, 1, 1},    {kBitmap32, 0, 0, 32, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.bits);
        TBitmap b;
        b.SetFormat(c.format);
        b.SetWidth(c.width);
        b.SetHeight(c.height);
        const uint8_t* pixels = b.Lock(0, nullptr, nullptr);
        const uint8_t* block = b.Block();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(b.BlockSize(), 52u + static_cast<size_t>(c.pitch) * c.height);
        EXPECT_EQ(pixels, block + 52);
        EXPECT_EQ(U32At(block, 8), 52u);  // data offset
        EXPECT_EQ(U32At(block, 12), 40u);
        EXPECT_EQ(static_cast<int>(U32At(block, 16)), c.width);
        EXPECT_EQ(static_cast<int>(U32At(block, 20)), c.height);
        EXPECT_EQ(U16At(block, 24), 1u);  // planes
        EXPECT_EQ(U16At(block, 26), c.bits);
        EXPECT_EQ(std::count(pixels, block + b.BlockSize(), 0),
                  static_cast<long>(c.pitch) * c.height);
        TBitmap copy;
        copy.Assign(b);
        EXPECT_EQ(copy.GetFormat(), c.format);
        EXPECT_EQ(copy.GetPitch(), c.pitch);
        EXPECT_EQ(copy.BlockSize(), b.BlockSize());
        EXPECT_EQ(copy.Pixels() - copy.Block(), 52);
    }
    TBitmap b;
    EXPECT_EQ(b.GetPendingFlag(), 0);
    b.SetWidth(2);
    b.SetHeight(1);
    b.Lock(0, nullptr, nullptr)[0] = 9;
    b.Assign(b);  // onto itself: the pixels stay
    ASSERT_TRUE(b.HasPixels());
    EXPECT_EQ(b.Pixels()[0], 9);
    TBitmap blockless;
    blockless.SetFormat(kBitmap24);
    blockless.SetWidth(3);
    b.Assign(blockless);  // the size is taken; the format only comes with a block's header
    EXPECT_FALSE(b.HasPixels());
    EXPECT_EQ(b.GetWidth(), 3);
    EXPECT_EQ(b.GetFormat(), kBitmap32);
    EXPECT_EQ(b.GetPitch(), 12);
}

// An attached block is adopted as it is, its rows at its data offset; the loader's images each
// attach a copy of its block. A block that cannot hold the rows its header claims is freed.
TEST(TBitmap, AttachAdoptsABlockAtItsDataOffset) {
    const int64_t blocks = MemoryManager_TotalBlocks();
    {
        const uint32_t pixels[2] = {0xFF010203u, 0x80A0B0C0u};
        const auto loader = BitmapLoader_Create(pixels, 2, 1);
        const std::unique_ptr<TBitmap> first = loader->GetImage(0), second = loader->GetImage(0);
        ASSERT_TRUE(first && second);
        EXPECT_NE(first->Block(), second->Block());
        EXPECT_EQ(first->BlockSize(), 52u + 8);
        EXPECT_EQ(U16At(first->Block(), 26), 32u);
        EXPECT_EQ(first->Pixels(), first->Block() + 52);
        EXPECT_EQ(std::memcmp(first->Pixels(), pixels, 8), 0);
        EXPECT_EQ(first->GetWidth(), 2);
        EXPECT_EQ(first->GetPitch(), 8);

        const size_t size = 64 + 3 * 2 * 4;
        auto* block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(size));
        const uint32_t header[] = {64, 40, 3, 2};  // data offset, header size, width, height
        std::memcpy(block + 8, header, sizeof header);
        block[64] = 0x7F;
        TBitmap attached;
        attached.SetFormat(kBitmap8);
        attached.Attach(block, size);
        EXPECT_EQ(attached.Block(), block);
        EXPECT_EQ(attached.BlockSize(), size);
        EXPECT_EQ(attached.Pixels(), block + 64);
        EXPECT_EQ(attached.GetFormat(), kBitmap32);
        EXPECT_EQ(attached.GetHeight(), 2);
        EXPECT_EQ(attached.GetPitch(), 12);
        CBitmap32 image(attached, false, false, true);
        EXPECT_EQ(image.At(0, 0), 0x0000007Fu);

        auto* tooShort = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(size - 1));
        std::memcpy(tooShort + 8, header, sizeof header);
        attached.Attach(tooShort, size - 1);
        EXPECT_FALSE(attached.HasPixels());

        // An image of no pixels still comes with its header.
        const std::unique_ptr<TBitmap> empty = BitmapLoader_Create(nullptr, 0, 0)->GetImage(0);
        ASSERT_TRUE(empty->HasPixels());
        EXPECT_EQ(empty->BlockSize(), 52u);
        EXPECT_EQ(U32At(empty->Block(), 12), 40u);
        EXPECT_EQ(empty->Pixels(), empty->Block() + 52);
    }
    EXPECT_EQ(MemoryManager_TotalBlocks(), blocks);  // every block freed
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
    const TPixelBlock<uint32_t> block = row.GetPixelBlock();
    EXPECT_EQ(block.byteSize, 16) << "the block follows the resize";
    EXPECT_EQ(block.pixels[2], 3u);
    EXPECT_FALSE(CBitmap32(row, 3, 0, 2, 1).IsValid());  // reaches past the right edge
    EXPECT_EQ(CBitmap32(row, 3, 0, 2, 1).GetPixelBlock().byteSize, 0);
    EXPECT_EQ(CBitmap32(2, 2, 0x0000FF).At(1, 1), 0xFFFF0000u);
    const SBitmapRect empty = CBitmap32(nullptr, 10, 10).GetOpaqueBounds();
    EXPECT_EQ(empty.left, 9);
    EXPECT_EQ(empty.right, 0);
    EXPECT_EQ(CBitmap32::Gradient(2, 1, 0, 0xFFFFFF, 0).At(1, 0), 0xFF808080u);

    CBitmap32 taken(2, 2, 0x0000FF);
    taken.Assign(row);
    EXPECT_EQ(taken.GetWidth(), 4);
    EXPECT_EQ(taken.At(2, 0), 3u);
    taken.Assign(CBitmap32(row, 3, 0, 2, 1));  // an invalid one leaves nothing
    EXPECT_FALSE(taken.IsValid());
    EXPECT_EQ(taken.GetPixelBlock().byteSize, 0);
    row.Resize(0, 1);  // no column left: a valid bitmap without pixels
    EXPECT_TRUE(row.IsValid());
    EXPECT_EQ(row.GetWidth(), 0);
    EXPECT_EQ(row.GetPixelBlock().byteSize, 0);
    EXPECT_EQ(row.GetOpaqueBounds().left, 0) << "an empty bitmap's bounds are all zero";
}

}  // namespace
