// Sprite frames from images at run time: files and encoded data, strips of pixels, grabbed
// bitmaps, added frames, merged sprites and alpha taken from another sprite.
#include <strings.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/code/code_error.h"
#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/platform/console_log.h"
#include "engine/sprite/sprite.h"

namespace {

// Reads in binary mode, so the encoded bytes arrive without newline translation. A file that
// cannot be opened leaves bytes untouched and gives false. An empty file that opens gives true
// with no bytes, and the decoder then has the say.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

// Textures, page entries, box and masks once the frame bitmaps are in place.
void CSprite::FinishFrames() {
    // Runs after the bitmaps, width, height and frameCount are set, since CreateMask sizes its
    // masks from them. CreateMask starts by freeing the old masks, so a shape set earlier through
    // SetCollisionMask does not outlast an added or merged frame.
    InitTexture();
    InitLocalTPE();
    ComputeBoundingBox();
    CreateMask();
}

// An image file goes from here through LoadFromData, with any format allowed, to LoadFromImage. A
// null path fails, and a skeleton that loads returns at once with the frame count, flags and
// origin arguments unused.
bool CSprite::LoadFromFile(const char* path, int frames, bool precise_, bool transparent_,
                           bool smooth_, bool, int xorigin_, int yorigin_, bool keepAlpha) {
    // A ".json" name is a skeleton; one that does not load is tried as an image.
    const size_t length = path ? std::strlen(path) : 0;
    // The length test keeps path + length - 5 inside the string. For "A.JSON", of length 6, the
    // comparison starts at index 1 and ignores case.
    if (length > 4 && strcasecmp(path + length - 5, ".json") == 0 && LoadSkeletonFile(path))
        return true;
    std::vector<uint8_t> bytes;
    if (!path || !ReadWholeFile(path, bytes)) return false;
    return LoadFromData(bytes.data(), bytes.size(), frames, precise_, transparent_, smooth_,
                        xorigin_, yorigin_, keepAlpha, true);
}

// With anyFormat the general decoder decides what the bytes are. Without it, a signature and the
// decoder belonging to it must both accept them, and data with none of the three signatures is
// refused before any decoding.
bool CSprite::LoadFromData(const uint8_t* data, size_t size, int frames, bool precise_,
                           bool transparent_, bool smooth_, int xorigin_, int yorigin_,
                           bool keepAlpha, bool anyFormat) {
    if (!anyFormat) {
        // A download must carry one of the three signatures.
        return (Image_IsJPEG(data, size) && LoadFromJPEG(data, size, frames, precise_, transparent_,
                                                         smooth_, xorigin_, yorigin_, keepAlpha)) ||
               (Image_IsGIF(data, size) && LoadFromGIF(data, size, frames, precise_, transparent_,
                                                       smooth_, xorigin_, yorigin_, keepAlpha)) ||
               (Image_IsPNG(data, size) && LoadFromPNG(data, size, frames, precise_, transparent_,
                                                       smooth_, xorigin_, yorigin_, keepAlpha));
    }
    SDecodedImage image;
    if (!Image_DecodeAny(data, size, image)) return false;
    return LoadFromImage(image.pixels.data(), image.width, image.height, frames, precise_,
                         transparent_, smooth_, xorigin_, yorigin_, keepAlpha);
}

// Shared body of the three loaders below, which differ only in the decoder they pass. A decoder
// failure returns before the sprite is touched, so its earlier frames stay.
bool CSprite::LoadFromDecoded(TImageDecoder decode, const uint8_t* data, size_t size, int frames,
                              bool precise_, bool transparent_, bool smooth_, int xorigin_,
                              int yorigin_, bool keepAlpha) {
    // The decoded pixels live in this local, so LoadFromImage has to finish with them before it
    // returns.
    SDecodedImage image;
    if (!decode(data, size, image)) return false;
    return LoadFromImage(image.pixels.data(), image.width, image.height, frames, precise_,
                         transparent_, smooth_, xorigin_, yorigin_, keepAlpha);
}

// Like the JPEG and GIF forms below, this does not look at the signature itself. LoadFromData does
// that before it calls here.
bool CSprite::LoadFromPNG(const uint8_t* data, size_t size, int frames, bool precise_,
                          bool transparent_, bool smooth_, int xorigin_, int yorigin_,
                          bool keepAlpha) {
    return LoadFromDecoded(Image_LoadPNG, data, size, frames, precise_, transparent_, smooth_,
                           xorigin_, yorigin_, keepAlpha);
}

bool CSprite::LoadFromJPEG(const uint8_t* data, size_t size, int frames, bool precise_,
                           bool transparent_, bool smooth_, int xorigin_, int yorigin_,
                           bool keepAlpha) {
    return LoadFromDecoded(Image_LoadJPEG, data, size, frames, precise_, transparent_, smooth_,
                           xorigin_, yorigin_, keepAlpha);
}

bool CSprite::LoadFromGIF(const uint8_t* data, size_t size, int frames, bool precise_,
                          bool transparent_, bool smooth_, int xorigin_, int yorigin_,
                          bool keepAlpha) {
    return LoadFromDecoded(Image_LoadGIF, data, size, frames, precise_, transparent_, smooth_,
                           xorigin_, yorigin_, keepAlpha);
}

// Last stage of every image load: LoadStrip cuts the frames, then the settings, textures, page
// entries, box and masks follow in that order.
bool CSprite::LoadFromImage(const uint32_t* pixels, int w, int h, int frames, bool precise_,
                            bool transparent_, bool smooth_, int xorigin_, int yorigin_,
                            bool keepAlpha) {
    const std::unique_ptr<BitmapLoader> loader = BitmapLoader_Create(pixels, w, h);
    if (!LoadStrip(*loader, transparent_, smooth_, frames, keepAlpha)) return false;
    // Set only after LoadStrip, which clears the sprite before it fills it. The precise flag must
    // also be in place before CreateMask, which makes no masks without it.
    xorigin = xorigin_;
    yorigin = yorigin_;
    bboxMode = 0;
    preload = true;
    precise = precise_;
    if (!InitTexture()) {  // a frame beyond the texture limit: nothing of it is kept
        Clear();
        return false;
    }
    InitLocalTPE();
    ComputeBoundingBox();
    CreateMask();
    return true;
}

// Replaces the sprite's frames with equal slices of one image, laid out from left to right. The
// sprite is cleared before the image is checked, so a failed load does not bring the old frames
// back.
bool CSprite::LoadStrip(const BitmapLoader& loader, bool transparent_, bool smooth_, int frames,
                        bool keepAlpha) {
    std::unique_ptr<TBitmap> image = loader.GetImage(0);
    Clear();
    transparent = transparent_;
    smooth = smooth_;
    // A count of zero or less means the whole image is one frame, which also keeps the division
    // below from dividing by zero.
    if (frames < 1) frames = 1;
    // Integer division: an image 100 wide cut into 3 gives frames 33 wide and leaves out the last
    // column. Cut into 200 it gives 0, which the next test refuses.
    const int frameWidth = image ? image->GetWidth() / frames : 0;
    if (!image || frameWidth < 1 || image->GetHeight() < 1) {
        RunnerConsole().Output("CSprite::LoadStrip :: Unable to load sprite data\n");
        return false;
    }
    // The strip is cut into frames; pixels right of the last whole frame are dropped.
    const CBitmap32 strip(*image, transparent, smooth, keepAlpha);
    if (!strip.IsValid()) return false;
    width = frameWidth;
    height = image->GetHeight();
    for (int i = 0; i < frames; ++i)
        bitmaps_.push_back(std::make_unique<CBitmap32>(strip, i * frameWidth, 0, width, height));
    frameCount = frames;
    return true;
}

// Makes a sprite of exactly one frame, the size of the bitmap. It returns nothing, and an invalid
// bitmap ends it after the clear, so a caller has to look at the sprite itself to learn whether a
// frame was made.
void CSprite::CreateFromBitmap(TBitmap& bitmap, bool precise_, bool transparent_, bool smooth_,
                               bool preload_, int xorigin_, int yorigin_, bool keepAlpha) {
    Clear();
    auto frame = std::make_unique<CBitmap32>(bitmap, transparent_, smooth_, keepAlpha);
    if (!frame->IsValid()) return;
    width = frame->GetWidth();
    height = frame->GetHeight();
    frameCount = 1;
    transparent = transparent_;
    smooth = smooth_;
    preload = preload_;
    precise = precise_;
    xorigin = xorigin_;
    yorigin = yorigin_;
    bboxMode = 0;
    bitmaps_.push_back(std::move(frame));
    TConsole& con = RunnerConsole();
    con.Output("Init Texture\n");
    InitTexture();
    con.Output("Init local TPE\n");
    InitLocalTPE();
    con.Output("Compute Bounding Box\n");
    ComputeBoundingBox();
    con.Output("Create Mask\n");
    CreateMask();
}

// Appends one frame and rebuilds what is derived from the frames. Each refusal comes before the
// sprite is changed.
bool CSprite::AddFrameFromBitmap(TBitmap& bitmap, bool transparent_, bool smooth_, bool keepAlpha) {
    // A game-data sprite's frames live on the texture pages: it has no bitmaps to add to.
    if (kind != kSpriteBitmap || HasDataEntries()) return false;
    auto frame = std::make_unique<CBitmap32>(bitmap, transparent_, smooth_, keepAlpha);
    if (!frame->IsValid()) return false;
    // The first frame gives the sprite its size. Later ones are resized to that size below, so
    // that one width and height holds for all frames and their masks.
    if (frameCount <= 0) {
        width = frame->GetWidth();
        height = frame->GetHeight();
    }
    frame->Resize(width, height);
    bitmaps_.push_back(std::move(frame));
    frameCount = BitmapCount();
    FinishFrames();
    return true;
}

// Appends copies of the source's bitmaps, resized to this sprite's size. The source keeps its own
// frames. Both sprites need bitmaps of their own; otherwise an error is reported and no frame is
// added.
void CSprite::Merge(const CSprite& source) {
    if (frameCount <= 0) {
        width = source.width;
        height = source.height;
    }
    // Frames on the game data's pages, or none at all, give no bitmaps to merge.
    if (BitmapCount() == 0) {
        Code_Error_Report("sprite_merge() requires the destination sprite to have been duplicated",
                          false);
        return;
    }
    if (source.BitmapCount() == 0) {
        Code_Error_Report("sprite_merge() requires the source sprite to have been duplicated",
                          false);
        return;
    }
    // Counted first, so a sprite merged into itself takes its own frames once.
    const size_t count = source.bitmaps_.size();
    // Walks by index up to the count taken above, because in a self-merge push_back grows the very
    // vector being read. A sprite of 3 frames merged into itself ends with 6.
    for (size_t i = 0; i < count; ++i) {
        auto copy = std::make_unique<CBitmap32>(*source.bitmaps_[i]);
        copy->Resize(width, height);
        bitmaps_.push_back(std::move(copy));
    }
    frameCount = BitmapCount();
    FinishFrames();
}

// Rewrites the alpha of each bitmap here from the brightness of a source frame. A source without
// frames is passed over without a report, while game-data frames on either side are reported.
void CSprite::SetAlphaFromSprite(const CSprite& source) {
    if (source.frameCount <= 0) return;
    if (HasDataEntries()) {
        Code_Error_Report(
            "sprite_set_alpha_from_sprite() requires the destination sprite to have been "
            "duplicated",
            false);
        return;
    }
    if (source.HasDataEntries()) {
        Code_Error_Report(
            "sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated",
            false);
        return;
    }
    for (int i = 0; i < BitmapCount(); ++i) {
        // Source frames repeat when there are fewer of them: 5 frames here and 2 in the source
        // pair up as 0, 1, 0, 1, 0.
        const int s = i % source.frameCount;
        // frameCount may exceed the number of bitmaps, so a source frame without one leaves this
        // frame's alpha as it was.
        if (s < source.BitmapCount())
            bitmaps_[static_cast<size_t>(i)]->SetAlphaFromBrightness(
                *source.bitmaps_[static_cast<size_t>(s)]);
    }
    // The pixels changed, so textures and page entries are made again. The bounding box and the
    // masks are not, and still describe the alpha from before.
    InitTexture();
    InitLocalTPE();
}
