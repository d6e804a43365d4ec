// CSprite: its record, box and radius, textures and local page entries, copying and clearing.
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_vector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/code/value_rules.h"
#include "engine/form/form_layout.h"
#include "engine/form/form_reader.h"
#include "engine/graphics/bitmap/bitmap_texture.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/surface.h"
#include "engine/platform/console_log.h"
#include "engine/sprite/sprite_skeleton.h"

namespace L = form_layout;

CSprite::CSprite() {
    // The members have initialisers of their own, but running Clear here keeps a new sprite and a
    // reused one on the same starting state.
    Clear();
}

CSprite::~CSprite() {
    Clear();
}

// Returns the sprite to an empty bitmap sprite. LoadFromChunk, Assign and LoadSkeletonFile call it
// before filling in new content, so name and index have to be set again after any of them
// succeeds.
void CSprite::Clear() {
    FreeVector();
    skeleton_.reset();
    // Local page entries live in this store and entries_ points into it, so until entries_ is
    // emptied below, its pointers must not be followed.
    localEntryStore_.clear();
    localEntries_ = false;
    bitmaps_.clear();
    // The ids are plain numbers: emptying the array first would lose them while their textures
    // were still held.
    FreeTextures();
    textures_.clear();
    frameCount = 0;
    bbox = {};
    width = height = 1;
    transparent = true;
    smooth = false;
    preload = true;
    bboxMode = 0;
    precise = true;
    xorigin = yorigin = 0;
    entries_.clear();
    hasEntries_ = false;
    FreeMasks();
    name = nullptr;
    index = 0;
    kind = kSpriteBitmap;
}

int CSprite::WrapFrame(int frame) const {
    // Without frames there is nothing to divide by, so the answer is 0, which Entry and TextureId
    // then range-check for themselves.
    if (frameCount <= 0) return 0;
    int f = frame % frameCount;
    // The remainder keeps the sign of the frame. With 4 frames, 5 gives 1, -4 gives 0, and -1
    // gives -1, which becomes 3.
    return f < 0 ? f + frameCount : f;
}

// Does no wrapping: callers that accept any frame number pass it through WrapFrame first. Null
// means either a frame out of range or one stored without an entry.
TexturePageEntry* CSprite::Entry(int frame) const {
    return frame >= 0 && frame < static_cast<int>(entries_.size())
               ? entries_[static_cast<size_t>(frame)]
               : nullptr;
}

// The -1 for a frame out of range is the same value InitTexture leaves in a slot without a
// texture, so callers need not tell the two apart.
int CSprite::TextureId(int frame) const {
    return frame >= 0 && frame < static_cast<int>(textures_.size())
               ? textures_[static_cast<size_t>(frame)]
               : -1;
}

// Clears before reading, so a failure leaves a partly filled sprite and not the previous one. The
// page entries are used in place, which means the game data must outlive the sprite.
bool CSprite::LoadFromChunk(const CFormReader& form, uint32_t record) {
    Clear();
    int32_t w[15];
    // The offset is summed in 64 bits, so a record close to the 4 GB limit cannot wrap round to
    // the start of the data. Word 0 is read with the rest but not used.
    for (int k = 0; k < 15; ++k)
        if (!form.I32(uint64_t{record} + 4 * k, w[k])) return false;
    width = w[1];
    height = w[2];
    // Stored words 2, 29, 31, 0 become the box {2, 0, 29, 31}: left, top, right, bottom.
    bbox = {w[3], w[6], w[4], w[5]};  // stored left, right, bottom, top
    transparent = w[7] != 0;
    smooth = w[8] != 0;
    preload = w[9] != 0;
    bboxMode = w[10];
    precise = w[11] != 0;
    xorigin = w[12];
    yorigin = w[13];
    // The last word has two uses: from 0 up it is the number of frames, while a negative value
    // marks an extended record whose kind follows in a word of its own.
    const int32_t n = w[14];
    if (n < 0) {
        int32_t spriteKind = 0;
        if (!form.I32(uint64_t{record} + L::sprite::kKind, spriteKind)) return false;
        // A kind other than the skeletal one is read as vector data.
        kind = spriteKind == kSpriteSkeleton ? kSpriteSkeleton : kSpriteVector;
        frameCount = kind == kSpriteSkeleton ? kSkeletonFrameCount : 0;
        // Needed here because the returns below leave before the call at the end of the method.
        ComputeBoundingRadius();
        // A skeleton that does not read leaves a skeletal sprite that draws nothing.
        if (kind == kSpriteSkeleton) return LoadSkeletonRecord(form, record) || true;
        // The extended record's vector data follows its kind and version words.
        constexpr uint64_t kVectorData = 72;
        // The record carries no length of its own here, so LoadVector is given all the bytes from
        // this point to the end of the data as its limit.
        const uint64_t data = uint64_t{record} + kVectorData;
        if (kind == kSpriteVector && form.Has(data, 4))
            return LoadVector(form.Base() + data, static_cast<size_t>(form.Size() - data), xorigin,
                              yorigin, false);
        return true;
    }
    uint64_t at = uint64_t{record} + L::sprite::kFrames;
    // Covers the references and the mask count behind them, 16 bytes for 3 frames. That is why the
    // later reads of both go unchecked, and it refuses an oversized count before the array is
    // allocated.
    if (!form.Has(at, uint64_t(n) * 4 + 4)) return false;
    auto* base = const_cast<uint8_t*>(form.Base());  // the game data image stays writable
    entries_.assign(static_cast<size_t>(n), nullptr);
    for (int32_t f = 0; f < n; ++f) {
        uint32_t ref = 0;
        form.U32(at + 4 * uint64_t(f), ref);
        // A zero reference is a frame without a page entry and keeps its place as null, so later
        // frames keep their numbers. Any other must leave room for a whole entry, because it is
        // read in place.
        if (ref != 0 && !form.Has(ref, sizeof(TexturePageEntry))) return false;
        entries_[static_cast<size_t>(f)] =
            ref ? reinterpret_cast<TexturePageEntry*>(base + ref) : nullptr;
    }
    // localEntries_ is still false from Clear, so HasDataEntries now holds, and InitTexture and
    // InitLocalTPE will leave this sprite alone.
    hasEntries_ = true;
    frameCount = n;
    at += uint64_t(n) * 4;
    int32_t maskCount = 0;
    form.I32(at, maskCount);
    at += 4;
    if (maskCount > 0) {
        // A zero size would make maskBytes zero and the division below invalid; a negative one
        // would turn into a huge unsigned number.
        if (width <= 0 || height <= 0) return false;
        // Rows are padded to whole bytes: a width of 10 takes (10 + 7) / 8 = 2 bytes, with the
        // last 6 bits unused.
        const uint64_t rowBytes = (uint64_t(width) + 7) / 8;  // most significant bit first
        const uint64_t maskBytes = rowBytes * uint64_t(height);
        // The count is weighed against the file before it multiplies: a damaged size and
        // count would wrap the product past zero.
        if (uint64_t(maskCount) > form.Size() / maskBytes ||
            !form.Has(at, maskBytes * uint64_t(maskCount)))
            return false;
        masks_.resize(static_cast<size_t>(maskCount));
        for (auto& mask : masks_) {
            // In memory a mask has one byte per pixel, 0 or 1, row after row without padding, so
            // pixel (x, y) is at y * width + x.
            mask.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
            const uint8_t* bits = form.Base() + at;
            // For x = 10 the bit is in byte 1 of the row, and 7 - 10 % 8 = 5 is the shift that
            // brings it down to bit 0.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    mask[static_cast<size_t>(y) * width + x] =
                        (bits[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
            // Masks follow one another directly, so the next starts where this one's padded rows
            // end.
            at += maskBytes;
        }
        masksPresent_ = true;
    }
    ComputeBoundingRadius();
    return true;
}

// The three blocks lie back to back behind the fixed words, and their lengths tell the skeleton
// where to split them. The sprite takes the new skeleton once it has read, so a failure leaves
// skeleton_ null, which the drawing forms test for.
bool CSprite::LoadSkeletonRecord(const CFormReader& form, uint32_t record) {
    namespace S = L::sprite;
    uint32_t lengths[3] = {};
    int32_t textureWidth = 0, textureHeight = 0;
    if (!form.U32(uint64_t{record} + S::kSkeletonTextLength, lengths[0]) ||
        !form.U32(uint64_t{record} + S::kAtlasTextLength, lengths[1]) ||
        !form.U32(uint64_t{record} + S::kTextureLength, lengths[2]) ||
        !form.I32(uint64_t{record} + S::kTextureWidth, textureWidth) ||
        !form.I32(uint64_t{record} + S::kTextureHeight, textureHeight))
        return false;
    const uint64_t at = uint64_t{record} + S::kSkeletonData;
    // The first length is widened, so the whole sum is made in 64 bits; in 32 bits, lengths of
    // 4294967295 and 1 would add up to 0 and pass.
    if (!form.Has(at, uint64_t{lengths[0]} + lengths[1] + lengths[2])) {
        RunnerConsole().Output("Error: the skeleton of sprite %s runs outside the game data\n",
                               name ? name : "");
        return false;
    }
    auto data = Sprite_MakeSkeleton();
    if (!data || !data->LoadFromRecord(form.Base() + at, lengths[0], lengths[1], lengths[2],
                                       textureWidth, textureHeight))
        return false;
    skeleton_ = std::move(data);
    return true;
}

// Reads the file before clearing, so a file that fails leaves the sprite as it was, unlike
// LoadFromChunk.
bool CSprite::LoadSkeletonFile(const char* path) {
    auto data = Sprite_MakeSkeleton();
    if (!data || !data->LoadFromFile(path) || !data->IsValid()) return false;
    Clear();
    skeleton_ = std::move(data);
    kind = kSpriteSkeleton;
    frameCount = kSkeletonFrameCount;
    return true;
}

// The radius is the distance from the origin to the farthest corner, rounded up, so a circle of it
// holds the frame at any angle. A 32 by 32 sprite with its origin at (16, 16) gives the root of
// 512, 22.63, hence 23; with its origin at (0, 0) it gives 46.
void CSprite::ComputeBoundingRadius() {
    // Widened before subtracting, since a width less a negative origin can pass the int range.
    const int64_t ox = xorigin, oy = yorigin, w = width, h = height;
    const auto corner = [](int64_t a, int64_t b) {
        // Squared in double: a damaged record's corner can be 2^32 from its origin.
        const float sa = static_cast<float>(double(a) * double(a));
        const float sb = static_cast<float>(double(b) * double(b));
        // The rounding to float is part of the result. For a corner 4096 by 1 away, 16777216 + 1
        // rounds back to 16777216 and gives 4096, where double throughout would give 4097.
        const float sum = static_cast<float>(static_cast<double>(sa) + static_cast<double>(sb));
        // A damaged record's sizes and origins can put a corner beyond the int range.
        return static_cast<int32_t>(std::min<double>(std::ceil(std::sqrt(sum)), INT32_MAX));
    };
    boundingRadius = std::max(std::max(corner(ox, oy), corner(w - ox, oy)),
                              std::max(corner(ox, h - oy), corner(w - ox, h - oy)));
}

// The radius depends on size and origin alone, so it is refreshed in all modes. The box follows
// the mode: 2 keeps what the caller set, 1 takes the whole frame, and 0 derives it from the
// content.
void CSprite::ComputeBoundingBox() {
    ComputeBoundingRadius();
    if (bboxMode == 2) return;
    // A sprite that is not transparent fills its frame, so it gets the full box even in mode 0.
    // Bounds are inclusive: a width of 32 ends at 31.
    if (bboxMode == 1 || !transparent) {
        bbox = {0, 0, width - 1, height - 1};
        return;
    }
    if (frameCount <= 0) {
        bbox = {};
        return;
    }
    if (kind == kSpriteVector) {
        // Without vector data the previous box stays.
        if (vector_)
            bbox = {static_cast<int32_t>(vector_->left), static_cast<int32_t>(vector_->top),
                    static_cast<int32_t>(vector_->right), static_cast<int32_t>(vector_->bottom)};
        return;
    }
    if (kind != kSpriteBitmap) {
        bbox = {};
        return;
    }
    // Starts inside out so that the first frame with opaque pixels sets all four sides: for 16 by
    // 16, {15, 15, 0, 0} joined with {3, 4, 10, 12} gives {3, 4, 10, 12}. If no bitmap has an
    // opaque pixel, the starting box is what gets stored.
    SSpriteRect box{width - 1, height - 1, 0, 0};
    for (const auto& bitmap : bitmaps_) {
        const SSpriteRect r = bitmap->GetOpaqueBounds();
        if (r.left > r.right || r.top > r.bottom) continue;  // no opaque pixel
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    bbox = box;
}

// The mode is unsigned, so a negative argument arrives as a large number and is refused. Changing
// to mode 2 keeps the current box until SetBoundingBox replaces it.
void CSprite::SetBoundingBoxMode(uint32_t mode) {
    if (mode > 2 || static_cast<int>(mode) == bboxMode) return;
    bboxMode = static_cast<int>(mode);
    ComputeBoundingBox();
}

// In modes 0 and 1 the box is derived and this call does nothing, so mode 2 has to be set first.
void CSprite::SetBoundingBox(const SSpriteRect& box) {
    if (bboxMode == 2) bbox = box;
}

// The masks of a bitmap sprite are rebuilt to agree with the new flag; for the other kinds just
// the flag changes.
void CSprite::SetPrecise(bool on) {
    if (on == precise) return;
    precise = on;
    if (kind == kSpriteBitmap) CreateMask();
}

bool CSprite::InitTexture() {
    FreeTextures();
    // Only bitmap frames have textures. A vector sprite draws its shapes, and a skeletal
    // sprite's frame count only says its animation never ends (one id per frame would be 8 GB).
    if (HasDataEntries() || kind != kSpriteBitmap) return true;
    // Slots match frames by index. A frame without a bitmap keeps -1, which the freeing code
    // skips.
    textures_.assign(static_cast<size_t>(std::max(frameCount, 0)), -1);
    bool all = true;
    for (size_t i = 0; i < textures_.size() && i < bitmaps_.size(); ++i) {
        textures_[i] = Texture_CreateFromBitmap(bitmaps_[i].get());
        // A refused frame does not end the loop: the frames after it still get their textures, and
        // the result reports the failure.
        if (textures_[i] < 0) all = false;
        if (preload && textures_[i] >= 0) Texture_Preload(textures_[i]);
    }
    return all;
}

// Resets the slots to -1 but keeps the array's length, so a second call frees nothing twice.
void CSprite::FreeTextures() {
    for (int& id : textures_) {
        if (id != -1) Texture_Free(id);
        id = -1;
    }
}

// Must run after InitTexture, because it copies the texture ids into the entries; an entry built
// earlier would hold an old id or -1.
void CSprite::InitLocalTPE() {
    // Nor page entries: a vector frame is measured by its own bounds.
    if (HasDataEntries() || kind != kSpriteBitmap) return;
    // The store is rebuilt whole: every old entry goes exactly once, with its array.
    localEntryStore_.assign(bitmaps_.size(), TexturePageEntry{});
    entries_.assign(bitmaps_.size(), nullptr);
    for (size_t i = 0; i < bitmaps_.size(); ++i) {
        const auto w = static_cast<int16_t>(bitmaps_[i]->GetWidth());
        const auto h = static_cast<int16_t>(bitmaps_[i]->GetHeight());
        const int id = i < textures_.size() ? textures_[i] : -1;
        // The frame is untrimmed: source, target and original sizes are all the bitmap's, at
        // offset 0. A missing texture survives the masking, as -1 becomes 0xFFFF and reads back as
        // -1 in 16 bits.
        localEntryStore_[i] = {0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(id & 0xFFFF)};
        // The store already has its full size, so the addresses taken here stay valid until it is
        // next rebuilt or cleared.
        entries_[i] = &localEntryStore_[i];
    }
    hasEntries_ = true;
    // Makes HasDataEntries false, so a later InitTexture or InitLocalTPE can rebuild what this
    // sprite owns.
    localEntries_ = true;
}

int64_t CSprite::GetTexture(int frame) const {
    if (kind != kSpriteBitmap || frameCount <= 0) return -1;
    const int f = WrapFrame(frame);
    // Local entries do not count here: a sprite that has them answers with its texture id.
    if (HasDataEntries()) {
        TexturePageEntry* e = Entry(f);
        return e ? TexturePage_Handle(e) : -1;
    }
    return TextureId(f);
}

// Frames are not wrapped here: one outside the count gives a default rectangle.
SSpriteRect CSprite::GetFrameBounds(int frame) const {
    if (frame < 0 || frame >= frameCount) return {};
    if (kind == kSpriteVector) {
        if (!vector_ || frame >= static_cast<int>(vector_->frames.size())) return {};
        // Stored left, right, top, bottom, read unchecked: truncated safely.
        const float* b = vector_->frames[static_cast<size_t>(frame)].bounds;
        return {Real_ToInt32(b[0]), Real_ToInt32(b[2]), Real_ToInt32(b[1]), Real_ToInt32(b[3])};
    }
    // Local entries take this path too, giving the whole frame; the opaque bounds below serve
    // bitmaps that have no entries yet.
    if (hasEntries_) {
        const TexturePageEntry* e = Entry(frame);
        if (!e) return {};
        return {e->targetX, e->targetY, e->targetX + e->sourceWidth, e->targetY + e->sourceHeight};
    }
    return frame < BitmapCount() ? bitmaps_[static_cast<size_t>(frame)]->GetOpaqueBounds()
                                 : SSpriteRect{};
}

// Gives the caller a bitmap of its own. Frames that exist just as page entries give null until
// MakeBitmapsFromTexturePages has made bitmaps of them.
std::unique_ptr<TBitmap> CSprite::GetFrameBitmap(int frame) const {
    if (kind != kSpriteBitmap || frame < 0 || frame >= frameCount || frame >= BitmapCount())
        return nullptr;
    return bitmaps_[static_cast<size_t>(frame)]->ToTBitmap();
}

void CSprite::Assign(const CSprite& source) {
    // Assigning a sprite to itself has to stop here, since Clear would destroy the source before
    // it was copied.
    if (source.kind != kSpriteBitmap || &source == this) return;
    Clear();
    width = source.width;
    height = source.height;
    bbox = source.bbox;
    transparent = source.transparent;
    smooth = source.smooth;
    preload = source.preload;
    bboxMode = source.bboxMode;
    precise = source.precise;
    xorigin = source.xorigin;
    yorigin = source.yorigin;
    frameCount = source.frameCount;
    boundingRadius = source.boundingRadius;
    if (source.HasDataEntries()) {
        // Copies pointers, so both sprites share the entries in the game data. Local entries
        // cannot be shared this way, as they die with their owner's store; they are built anew
        // below.
        entries_ = source.entries_;
        hasEntries_ = true;
    }
    for (const auto& bitmap : source.bitmaps_)
        bitmaps_.push_back(std::make_unique<CBitmap32>(*bitmap));
    // Does nothing when the entries are shared. Otherwise it makes textures from the copied
    // bitmaps, whose ids InitLocalTPE then needs.
    InitTexture();
    if (!source.HasDataEntries()) InitLocalTPE();
    CreateMask();
}

// Belongs after MakeBitmapsFromTexturePages, which still reads the entries. Once they are gone,
// InitTexture and InitLocalTPE work on the new bitmaps.
void CSprite::DropSharedEntries() {
    if (!HasDataEntries()) return;
    entries_.clear();
    hasEntries_ = false;
}

// Rebuilds untrimmed frames from the page pixels and leaves the entries in place. On failure,
// bitmaps_ holds just the frames finished so far.
bool CSprite::MakeBitmapsFromTexturePages() {
    if (kind != kSpriteBitmap) return false;
    bitmaps_.clear();
    for (int f = 0; f < frameCount; ++f) {
        const TexturePageEntry* e = Entry(f);
        if (!e) return false;
        // The read clips the rectangle to the page and says what it kept.
        int sourceWidth = e->sourceWidth, sourceHeight = e->sourceHeight;
        const std::vector<uint32_t> region =
            Graphics_GetTextureRegion(Texture_GetDeviceTexture(e->texture), e->sourceX, e->sourceY,
                                      sourceWidth, sourceHeight);
        if (region.empty()) return false;
        const std::unique_ptr<TBitmap> image = TBitmap_Create();
        image->SetFormat(kBitmap32);
        image->SetWidth(e->originalWidth);
        image->SetHeight(e->originalHeight);
        int pitch = 0;
        uint8_t* const pixels = image->Lock(0, nullptr, &pitch);
        if (!pixels) return false;
        // Zero is fully transparent, which is what the margins trimmed off the page must become.
        std::memset(pixels, 0, static_cast<size_t>(pitch) * static_cast<size_t>(e->originalHeight));
        // The stored rectangle goes back to where it sat in the untrimmed image, clipped to it.
        const int left = std::max(0, -int{e->targetX});
        // Both limits are columns of the region. For an original width of 10, a target of 7 and 5
        // source columns, right is min(5, 3) = 3 and columns 0 to 2 land on 7 to 9; a target of -2
        // makes left 2.
        const int right = std::min(sourceWidth, e->originalWidth - e->targetX);
        for (int y = 0; y < sourceHeight && left < right; ++y) {
            const int row = e->targetY + y;
            if (row < 0 || row >= e->originalHeight) continue;
            // The region's rows are as long as the clipped sourceWidth, not the width in the
            // entry, so the stride has to use the value the read gave back.
            std::memcpy(pixels + static_cast<size_t>(row) * pitch +
                            static_cast<size_t>(e->targetX + left) * 4,
                        &region[static_cast<size_t>(y) * sourceWidth + left],
                        static_cast<size_t>(right - left) * 4);
        }
        image->Unlock(pixels);
        auto frame = std::make_unique<CBitmap32>(*image, false, false, true);
        if (!frame->IsValid()) return false;
        bitmaps_.push_back(std::move(frame));
    }
    return true;
}

namespace {
// While this is null, Sprite_MakeSkeleton gives null and skeletal sprites fail to load, so it must
// be set before the first of them is read.
SpriteSkeletonMaker g_skeletonMaker = nullptr;
bool g_skeletonMade = false;
}  // namespace

void Sprite_SetSkeletonMaker(SpriteSkeletonMaker maker) {
    g_skeletonMaker = maker;
}

std::unique_ptr<ISpriteSkeleton> Sprite_MakeSkeleton() {
    std::unique_ptr<ISpriteSkeleton> made = g_skeletonMaker ? g_skeletonMaker() : nullptr;
    // Once true it stays true, even if the skeleton then fails to load or is destroyed.
    g_skeletonMade = g_skeletonMade || made != nullptr;
    return made;
}

bool Sprite_AnySkeletonMade() {
    return g_skeletonMade;
}
