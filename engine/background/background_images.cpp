// Background images made at run time: from grabbed or decoded bitmaps, solid colours and
// gradients, copies of other backgrounds, and their textures.
#include <algorithm>
#include <vector>

#include "engine/background/background.h"
#include "engine/graphics/bitmap/bitmap_texture.h"
#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/surface.h"
#include "engine/platform/console_log.h"
#include "engine/texture/texture_table.h"

namespace {

constexpr uint32_t kOversizeColour = 0xFF0000;  // opaque blue in script order

using TImageDecoder = bool (*)(const uint8_t* data, size_t size, SDecodedImage& out);

// The background made from what the decoder gives; false, the background unchanged, when it
// gives nothing.
bool CreateDecoded(CBackground& background, TImageDecoder decode, const uint8_t* data, size_t size,
                   bool removeBack, bool smooth, bool preload, bool asIs) {
    SDecodedImage image;
    if (!decode(data, size, image)) return false;
    background.CreateFromPixels(image.pixels.data(), image.width, image.height, removeBack, smooth,
                                preload, asIs);
    Image_FreePNG(image);
    return true;
}

}  // namespace

void CBackground::FreeTexture() {
    if (texture_ >= 0) Texture_Free(texture_);
    texture_ = -1;
}

void CBackground::InitTexture() {
    FreeTexture();
    texture_ = Texture_CreateFromBitmap(bitmap_.get());
    if (preload_ && texture_ >= 0) Texture_Preload(texture_);
}

void CBackground::Reset() {
    FreeTexture();
    bitmap_.reset();
    width_ = height_ = 0;
    transparent_ = smooth_ = preload_ = false;
    entry_ = nullptr;
}

void CBackground::CreateFromBitmap(TBitmap& image, bool removeBack, bool smooth, bool preload,
                                   bool asIs) {
    Reset();
    transparent_ = removeBack;
    smooth_ = smooth;
    preload_ = preload;
    width_ = image.GetWidth();
    height_ = image.GetHeight();
    const int limit = GR_Texture_MaxSize();
    if (width_ > limit || height_ > limit) {
        RunnerConsole().Output(
            "Error creating background: image width or height exceeds maximum texture size of "
            "%d\n",
            limit);
        width_ = std::min(width_, limit);
        height_ = std::min(height_, limit);
        // The blank image stands in for the image, so it takes the same options.
        const CBitmap32 fill(width_, height_, kOversizeColour);
        const std::unique_ptr<TBitmap> blank = TBitmap_FromPixels(fill.Pixels(), width_, height_);
        bitmap_ = std::make_unique<CBitmap32>(*blank, removeBack, smooth, asIs);
    } else {
        bitmap_ = std::make_unique<CBitmap32>(image, removeBack, smooth, asIs);
    }
    InitTexture();
}

void CBackground::CreateColour(int width, int height, uint32_t colour, bool preload) {
    Reset();
    width_ = width;
    height_ = height;
    preload_ = preload;
    bitmap_ = std::make_unique<CBitmap32>(width, height, colour);
    InitTexture();
}

void CBackground::CreateGradient(int width, int height, uint32_t colour1, uint32_t colour2,
                                 int kind, bool preload) {
    Reset();
    width_ = width;
    height_ = height;
    preload_ = preload;
    bitmap_ =
        std::make_unique<CBitmap32>(CBitmap32::Gradient(width, height, colour1, colour2, kind));
    InitTexture();
}

void CBackground::Assign(const CBackground& source) {
    if (&source == this) return;
    Reset();
    width_ = source.width_;
    height_ = source.height_;
    transparent_ = source.transparent_;
    smooth_ = source.smooth_;
    preload_ = source.preload_;
    entry_ = source.entry_;
    if (source.bitmap_) bitmap_ = std::make_unique<CBitmap32>(*source.bitmap_);
    InitTexture();
}

bool CBackground::MakeOwnBitmap() {
    if (bitmap_ || !entry_) return false;
    const TexturePageEntry& e = *entry_;
    // The read clips the region to the texture and says what it kept.
    int width = e.sourceWidth;
    int height = e.sourceHeight;
    const std::vector<uint32_t> pixels = Graphics_ReadTextureRegion(
        Texture_GetDeviceTexture(e.texture), e.sourceX, e.sourceY, width, height);
    if (pixels.empty()) return false;
    const std::unique_ptr<TBitmap> image = TBitmap_FromPixels(pixels.data(), width, height);
    if (!image) return false;
    // Width and height stay the original size although the bitmap holds the stored part.
    bitmap_ = std::make_unique<CBitmap32>(*image, false, false, true);
    entry_ = nullptr;
    InitTexture();
    return true;
}

void CBackground::SetAlphaFrom(const CBackground& source) {
    if (!bitmap_ || !source.bitmap_) {
        RunnerConsole().Output("Both bitmaps need to be duplicated first\n");
        return;
    }
    bitmap_->SetAlphaFromBrightness(*source.bitmap_);
    InitTexture();
}

bool CBackground::LoadPNG(const uint8_t* data, size_t size, bool removeBack, bool smooth,
                          bool preload, bool asIs) {
    return CreateDecoded(*this, Image_LoadPNG, data, size, removeBack, smooth, preload, asIs);
}

bool CBackground::LoadJPEG(const uint8_t* data, size_t size, bool removeBack, bool smooth,
                           bool preload, bool asIs) {
    return CreateDecoded(*this, Image_LoadJPEG, data, size, removeBack, smooth, preload, asIs);
}

bool CBackground::LoadGIF(const uint8_t* data, size_t size, bool removeBack, bool smooth,
                          bool preload, bool asIs) {
    return CreateDecoded(*this, Image_LoadGIF, data, size, removeBack, smooth, preload, asIs);
}

bool CBackground::Decode(const char* name, const uint8_t* data, size_t size, bool removeBack,
                         bool smooth, bool preload, bool asIs) {
    // The leading bytes choose; a decoder that fails lets the next kind try.
    const bool decoded =
        (Image_IsJPEG(data, size) && LoadJPEG(data, size, removeBack, smooth, preload, asIs)) ||
        (Image_IsGIF(data, size) && LoadGIF(data, size, removeBack, smooth, preload, asIs)) ||
        (Image_IsPNG(data, size) && LoadPNG(data, size, removeBack, smooth, preload, asIs));
    if (!decoded)
        RunnerConsole().Output("Failed to decode background data in %s\n", name ? name : "");
    return decoded;
}

void CBackground::CreateFromPixels(const uint32_t* pixels, int width, int height, bool removeBack,
                                   bool smooth, bool preload, bool asIs) {
    const std::unique_ptr<BitmapLoader> loader = BitmapLoader_Create(pixels, width, height);
    const std::unique_ptr<TBitmap> image = loader->GetImage(0);
    if (image) CreateFromBitmap(*image, removeBack, smooth, preload, asIs);
}
