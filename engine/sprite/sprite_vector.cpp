// Vector sprite data: the bounds-checked reader of its data form, gradient colours and
// textures, bitmap items, and the masks' run-length blocks.
#include "engine/sprite/sprite_vector.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/device/image_limits.h"
#include "engine/sprite/sprite.h"
#include "engine/texture/texture_table.h"

namespace {

// Turns a block of vector sprite data into items, frames and mask runs, creating textures for
// gradients and bitmaps on the way. Vector_Parse drives one CVectorReader through the block
// strictly in order, so each Read function must consume exactly the words its part occupies. After
// a failed read the reader yields zeros, which lets the code read on and test Ok at loops and ends
// instead of after each word. Mask runs are stored as they come and expanded separately by
// Vector_DecodeMasks. The textures belong to SVectorData, whose destructor frees them.
constexpr float kTwips = 0.05f;  // stored coordinates are twentieths of a pixel

// Little-endian words from a block that may be short or lie about its counts: every read is
// checked and a failed one stops the reader for good.
class CVectorReader {
public:
    CVectorReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Ok() const { return ok_; }
    bool Has(size_t bytes) {
        // Compares with what is left instead of adding to the position, so a huge byte count
        // cannot overflow the sum and pass.
        if (ok_ && bytes <= size_ - at_) return true;
        ok_ = false;
        return false;
    }
    // Gives 0 once the reader has failed. A zero may therefore be real data or a failure, and only
    // Ok tells them apart.
    uint32_t U32() {
        if (!Has(4)) return 0;
        uint32_t v;
        std::memcpy(&v, data_ + at_, 4);
        at_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // The sprite's size and box are whole pixels taken from these: beyond 2^24 pixels a float
    // no longer holds every whole one, and far beyond the int range the box cannot be made.
    float Bound() {
        constexpr float kFarthest = 16777216.f;
        const float b = F32() * kTwips;
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too.
        if (!(b >= -kFarthest && b <= kFarthest)) ok_ = false;
        return ok_ ? b : 0;
    }
    // Red, green, blue, alpha bytes as 0xAARRGGBB.
    uint32_t Colour() {
        if (!Has(4)) return 0;
        const uint8_t* c = data_ + at_;
        at_ += 4;
        return uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    }
    // A count of elements of at least minBytes each that the rest of the block can hold.
    uint32_t Count(size_t minBytes) {
        // Bounds the count before anything is sized by it: with 100 bytes left and elements of at
        // least 20, a count of 5 passes and 6 stops the reader.
        const uint32_t n = U32();
        if (ok_ && minBytes > 0 && n > (size_ - at_) / minBytes) ok_ = false;
        return ok_ ? n : 0;
    }
    const uint8_t* Bytes(size_t n) {
        if (!Has(n)) return nullptr;
        const uint8_t* p = data_ + at_;
        // A block of 5 bytes moves the position by 8. The caller still gets a pointer to exactly n
        // readable bytes, inside the source block and not a copy.
        at_ += (n + 3) & ~size_t{3};  // padded to whole words
        // The last block may lack its padding; the position is held at the end so that the
        // subtraction in Has cannot wrap.
        if (at_ > size_) at_ = size_;
        return p;
    }
    template <class T>
    void Words(std::vector<T>& out, uint32_t count) {
        // The size is checked before the vector is resized, so a false count costs no memory and
        // leaves the vector as it was.
        if (!Has(size_t{count} * 4)) return;
        out.resize(count);
        for (T& v : out)
            v = static_cast<T>(U32());
    }
    void Floats(std::vector<float>& out, uint32_t count) {
        if (!Has(size_t{count} * 4)) return;
        out.resize(count);
        for (float& v : out)
            v = F32();
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};

void ReadAffine(CVectorReader& r, float out[6]) {
    // All nine floats must be read, though the third row is dropped, or the reader would stand
    // three words short for whatever follows.
    float m[9];
    for (float& v : m)
        v = r.F32();
    std::memcpy(out, m, sizeof(float) * 6);  // the first two rows
}

// A pixels texture (0xAARRGGBB rows); -1 for a refused size.
int PixelTexture(const std::vector<uint32_t>& pixels, int width, int height) {
    if (!Image_SizeAllowed(width, height) || pixels.size() < size_t(width) * size_t(height))
        return -1;
    return Texture_Create(width, height, reinterpret_cast<const uint8_t*>(pixels.data()),
                          width * height * 4);
}

// Reads one fill, whose kind decides how many words follow. An unknown kind takes no further words
// and does not count as a failure.
bool ReadFill(CVectorReader& r, const std::vector<SVectorItem>& items, SVectorFill& fill) {
    fill.kind = r.I32();
    switch (fill.kind) {
        case 1:
            fill.colour = r.Colour();
            break;
        case 2: {
            fill.gradientType = r.I32();
            ReadAffine(r, fill.matrix);
            const uint32_t stops = r.Count(8);
            for (uint32_t i = 0; i < stops && r.Ok(); ++i) {
                const int ratio = r.I32();
                fill.stops.emplace_back(ratio, r.Colour());
            }
            // No texture is made from a truncated list of stops.
            if (r.Ok()) CSprite::MakeGradientTexture(fill);
            break;
        }
        case 3:
            fill.fillType = r.I32();
            fill.bitmapId = r.I32();
            ReadAffine(r, fill.matrix);
            // Only items read before the current one are in the list, so a bitmap has to precede
            // the shapes that use it. The first item with the id wins, and without a match
            // bitmapItem keeps its initial value.
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].kind == 2 && items[i].id == fill.bitmapId) {
                    fill.bitmapItem = static_cast<int>(i);
                    break;
                }
            break;
        default:
            fill.kind = 0;  // the slot stays empty
            break;
    }
    return r.Ok();
}

// All the counts come first, then the arrays in the same order. Vertices and fringe offsets take
// two floats each, triangles three words, edges and fringe entries two.
bool ReadMesh(CVectorReader& r, int version, SVectorMesh& mesh) {
    r.U32();  // not used
    mesh.fillStyle = r.I32();
    mesh.lineStyle = r.I32();
    uint32_t n[12] = {};
    for (int i = 0; i < 5; ++i)
        n[i] = r.U32();
    // Older data has no fringe words. Their counts then stay 0 from the initialiser, and the reads
    // below yield empty arrays without moving the reader.
    if (version >= 5) n[5] = r.U32(), n[6] = r.U32();
    if (version >= 6) n[7] = r.U32(), n[8] = r.U32();
    r.Floats(mesh.fillVertices, n[0] * 2);
    r.Words(mesh.edges, n[1] * 2);
    r.Words(mesh.fillTriangles, n[2] * 3);
    r.Floats(mesh.lineVertices, n[3] * 2);
    r.Words(mesh.lineTriangles, n[4] * 3);
    r.Words(mesh.fillFringe, n[5] * 2);
    r.Floats(mesh.fillFringeOffsets, n[6] * 2);
    r.Words(mesh.lineFringe, n[7] * 2);
    r.Floats(mesh.lineFringeOffsets, n[8] * 2);
    return r.Ok();
}

// A bitmap item's image as 0xAARRGGBB pixels; false when its format gives none. The
// compressed formats carry their own size, which the image keeps over the record's.
bool DecodeBitmap(int format, int width, int height, const uint8_t* a, uint32_t sizeA,
                  const uint8_t* b, uint32_t sizeB, const uint8_t* c, uint32_t sizeC,
                  const std::vector<uint8_t>& jpegTables, SDecodedImage& image) {
    switch (format) {
        case 0: {
            // The tables shared by the whole block go in front of the item's own bytes, and the
            // decoder sees one continuous stream.
            std::vector<uint8_t> joined(jpegTables);
            joined.insert(joined.end(), a, a + sizeA);
            if (!Image_LoadJPEG(joined.data(), joined.size(), image)) return false;
            break;
        }
        case 1:
        case 2:
            if (!Image_LoadJPEG(a, sizeA, image)) return false;
            if (format == 2) {
                // One alpha byte per pixel. Data that unpacks to more than this makes uncompress
                // fail and the image is refused; less leaves the remaining pixels with the alpha
                // they had.
                std::vector<uint8_t> alpha(image.pixels.size());
                uLongf length = static_cast<uLongf>(alpha.size());
                if (uncompress(alpha.data(), &length, b, sizeB) != Z_OK) return false;
                for (size_t i = 0; i < image.pixels.size() && i < length; ++i)
                    image.pixels[i] = (image.pixels[i] & 0xFFFFFFu) | uint32_t(alpha[i]) << 24;
            }
            break;
        case 3:
            if (!Image_LoadPNG(a, sizeA, image)) return false;
            break;
        case 4:
            if (!Image_LoadGIF(a, sizeA, image)) return false;
            break;
        case 5:
        case 8: {
            if (!Image_SizeAllowed(width, height)) return false;
            // Index rows are padded to four bytes: a width of 5 gives a pitch of 8, so row 2
            // starts at byte 16.
            const size_t pitch = (size_t(width) + 3) & ~size_t{3};
            if (sizeA < pitch * size_t(height)) return false;
            image.width = width, image.height = height;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const size_t index = a[size_t(y) * pitch + size_t(x)];
                    // An index past the end of the palette gives a fully transparent pixel instead
                    // of a read beyond the block.
                    const uint8_t* p = index * 4 + 4 <= sizeC ? c + index * 4 : nullptr;
                    image.pixels.push_back(p ? uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 |
                                                   uint32_t(p[1]) << 8 | p[2]
                                             : 0);
                }
            break;
        }
        case 6:
        case 7:
        case 9: {
            if (!Image_SizeAllowed(width, height) || sizeA < size_t(width) * size_t(height) * 4)
                return false;
            image.width = width, image.height = height;
            for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
                const uint8_t* p = a + i * 4;
                image.pixels.push_back(uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 |
                                       uint32_t(p[1]) << 8 | p[2]);
            }
            break;
        }
        default:
            return false;
    }
    return true;
}

bool ReadItem(CVectorReader& r, int version, const std::vector<uint8_t>& jpegTables,
              std::vector<SVectorItem>& items) {
    SVectorItem item;
    item.kind = r.I32();
    item.id = r.I32();
    if (item.kind == 1) {
        for (float& v : item.bounds)
            v = r.F32();
        // The minimum sizes passed to Count are the words an empty element still needs: three
        // counts make 12 bytes for a shape, and eight words make 32 for a mesh.
        const uint32_t shapes = r.Count(12);
        item.shapes.resize(shapes);
        for (SVectorSubShape& shape : item.shapes) {
            const uint32_t fills = r.Count(4), lines = r.Count(4), meshes = r.Count(32);
            shape.fills.resize(fills);
            for (SVectorFill& fill : shape.fills)
                if (!ReadFill(r, items, fill)) return false;
            for (uint32_t i = 0; i < lines && r.Ok(); ++i)
                shape.lines.push_back(r.Colour());
            shape.meshes.resize(meshes);
            for (SVectorMesh& mesh : shape.meshes)
                if (!ReadMesh(r, version, mesh)) return false;
        }
    } else if (item.kind == 2) {
        const int format = r.I32();
        item.width = r.I32();
        item.height = r.I32();
        const uint32_t sizeA = r.U32(), sizeB = r.U32(), sizeC = r.U32();
        // Added in 64 bits because three 32-bit sizes can exceed 32 bits. The three parts lie back
        // to back, and only the end of the whole block is padded.
        const uint64_t total = uint64_t{sizeA} + sizeB + sizeC;
        if (!r.Ok() || total > SIZE_MAX / 2) return false;
        const uint8_t* block = r.Bytes(static_cast<size_t>(total));
        if (!block) return false;
        SDecodedImage image;
        // An image that cannot be decoded does not fail the parse. The item is still added without
        // a texture, and the positions of later items in the list stay right.
        if (DecodeBitmap(format, item.width, item.height, block, sizeA, block + sizeA, sizeB,
                         block + sizeA + sizeB, sizeC, jpegTables, image)) {
            CSprite::MakeBitmapItemTexture(item, image);
        }
    }
    items.push_back(std::move(item));
    return r.Ok();
}

// Takes 100 bytes, the minimum that Vector_Parse gives to Count for instances; a change to the
// fields read here has to change that number too.
void ReadInstance(CVectorReader& r, SVectorInstance& in) {
    in.draws = r.I32() != 0;
    in.item = r.I32();
    in.depth = r.I32();
    in.clipDepth = r.I32();
    for (int& m : in.multiply)
        m = r.I32();
    for (int& a : in.add)
        a = r.I32();
    // The fringe takes the additions but for blue.
    in.fringeAdd[0] = in.add[0], in.fringeAdd[1] = in.add[1], in.fringeAdd[2] = 0;
    in.fringeAdd[3] = in.add[3];
    for (float& b : in.bounds)
        b = r.F32() * kTwips;
    float m[6];
    ReadAffine(r, m);
    in.matrix = SMatrix::Identity();
    // Spreads the two rows of three over the 4x4 matrix: the first goes to 0, 4 and 12, the second
    // to 1, 5 and 13, so the third value of each row becomes the translation. The depth entries
    // stay those of the identity.
    in.matrix.m[0] = m[0], in.matrix.m[4] = m[1], in.matrix.m[12] = m[2];
    in.matrix.m[1] = m[3], in.matrix.m[5] = m[4], in.matrix.m[13] = m[5];
}

// Resets each handle to -1 after freeing it, so a second call on the same data, such as the
// destructor after a failed parse, frees nothing twice.
void FreeTextures(SVectorData& data) {
    for (SVectorItem& item : data.items) {
        if (item.texture >= 0) Texture_Free(item.texture);
        item.texture = -1;
        for (SVectorSubShape& shape : item.shapes)
            for (SVectorFill& fill : shape.fills) {
                if (fill.texture >= 0) Texture_Free(fill.texture);
                fill.texture = -1;
            }
    }
}

}  // namespace

SVectorData::~SVectorData() {
    FreeTextures(*this);
}

bool Vector_Parse(const uint8_t* data, size_t size, SVectorData& out) {
    if (!data) return false;
    // Textures of an earlier parse are released before the items holding their handles are
    // cleared.
    FreeTextures(out);
    out.items.clear();
    out.frames.clear();
    out.maskRuns.clear();
    CVectorReader r(data, size);
    const uint32_t header = r.U32();
    uint32_t tablesLength = header;
    out.version = 4;
    // The top bit says that a version word follows, and the other 31 bits are the length:
    // 0x80000010 means 16 bytes of tables after the version. Without the bit the version is 4.
    if (header & 0x80000000u) {
        tablesLength = header & 0x7FFFFFFFu;
        out.version = r.I32();
    }
    const uint8_t* tables = r.Bytes(tablesLength);
    // A failed read gives a null pointer, which makes an empty range here instead of adding a
    // length to null.
    const std::vector<uint8_t> jpegTables(tables, tables ? tables + tablesLength : tables);
    const uint32_t items = r.Count(8);
    for (uint32_t i = 0; i < items && r.Ok(); ++i)
        if (!ReadItem(r, out.version, jpegTables, out.items)) break;
    r.U32();  // kept, not used
    // Twenty bytes are the instance count and four bounds that even an empty frame has.
    const uint32_t frames = r.Count(20);
    out.left = r.Bound();
    out.right = r.Bound();
    out.top = r.Bound();
    out.bottom = r.Bound();
    const uint32_t masks = r.U32();
    out.maskWidth = r.I32();
    out.maskHeight = r.I32();
    out.frames.resize(frames);
    for (SVectorFrame& frame : out.frames) {
        const uint32_t instances = r.Count(100);
        for (float& b : frame.bounds)
            b = r.F32() * kTwips;
        frame.instances.resize(instances);
        for (SVectorInstance& in : frame.instances)
            ReadInstance(r, in);
    }
    // The mask count is not checked against the block beforehand; the loop ends at the first read
    // that fails.
    for (uint32_t i = 0; i < masks && r.Ok(); ++i) {
        const uint32_t length = r.U32();
        const uint8_t* run = r.Bytes(length);
        if (run) out.maskRuns.emplace_back(run, run + length);
    }
    // Success is judged once, at the end, because a failed reader never recovers. On failure the
    // items, frames and mask runs are all emptied, so no half-read sprite remains.
    if (r.Ok()) return true;
    FreeTextures(out);
    out.items.clear();
    out.frames.clear();
    out.maskRuns.clear();
    return false;
}

// Type 0 becomes a strip of 256 x 1 with one texel per ratio, type 1 a 64 x 64 disc. Other types
// leave the fill's texture untouched.
void CSprite::MakeGradientTexture(SVectorFill& fill) {
    std::vector<uint32_t> texels;
    if (fill.gradientType == 0) {
        for (int i = 0; i < 256; ++i)
            texels.push_back(CSprite::GradientColour(fill, i));
        fill.texture = PixelTexture(texels, 256, 1);
    } else if (fill.gradientType == 1) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float d =
                    std::sqrt(static_cast<float>((x - 31) * (x - 31) + (y - 31) * (y - 31)));
                // The ratio runs from 0 at texel (31, 31) to 255 at a distance of 31. Corners lie
                // further out, up to about 372 at (63, 63), and GradientColour clamps them to the
                // last ratio.
                texels.push_back(CSprite::GradientColour(
                    fill, static_cast<int>(std::floor(d / 31.0f * 255.0f))));
            }
        fill.texture = PixelTexture(texels, 64, 64);
    }
}

// Finds the first stop at or after the ratio and blends it with the one before. Ratios before the
// first stop or after the last take that stop's colour, and no stops at all give 0.
uint32_t CSprite::GradientColour(const SVectorFill& fill, int ratio) {
    if (fill.stops.empty()) return 0;
    ratio = ratio < 0 ? 0 : (ratio > 255 ? 255 : ratio);
    if (ratio < fill.stops.front().first) return fill.stops.front().second;
    for (size_t i = 1; i < fill.stops.size(); ++i) {
        const auto& [stopRatio, stop] = fill.stops[i];
        if (stopRatio < ratio) continue;
        const auto& [previousRatio, previous] = fill.stops[i - 1];
        // The stops lie on either side of the ratio, so t is 0 to 256; the ratios are words of
        // the data, far apart in a damaged one, so their differences are taken in 64 bits.
        const int64_t span = int64_t{stopRatio} - previousRatio;
        const int t =
            span == 0 ? 0 : static_cast<int>((int64_t{ratio} - previousRatio) * 256 / span);
        uint32_t out = 0;
        // Each byte is blended alone, alpha included. Between 0 at ratio 0 and 255 at ratio 255,
        // ratio 51 gives t = 51 * 256 / 255 = 51 and a byte of 255 * 51 / 256 = 50. At t = 256 the
        // later stop comes out exactly.
        for (int shift = 0; shift < 32; shift += 8) {
            const int p = int(previous >> shift & 0xFF), s = int(stop >> shift & 0xFF);
            out |= uint32_t((p * (256 - t)) / 256 + (t * s) / 256) << shift;
        }
        return out;
    }
    return fill.stops.back().second;
}

// Expands each mask to one byte per pixel, 0 or 1, row after row at maskWidth. A refused mask size
// gives an empty list.
std::vector<std::vector<uint8_t>> Vector_DecodeMasks(const SVectorData& data) {
    std::vector<std::vector<uint8_t>> masks;
    if (!Image_SizeAllowed(data.maskWidth, data.maskHeight)) return masks;
    const size_t size = size_t(data.maskWidth) * size_t(data.maskHeight);
    for (const std::vector<uint8_t>& runs : data.maskRuns) {
        std::vector<uint8_t> mask(size, 0);
        size_t at = 0;
        // The top bit is the pixel value and the low seven bits the run length less one: 0x83
        // writes four ones, 0x7F writes 128 zeros. Runs past the end of the mask are cut off, and
        // pixels that no run reaches stay 0.
        for (uint8_t b : runs)
            for (int k = 0; k <= (b & 0x7F) && at < size; ++k)
                mask[at++] = b >> 7;
        masks.push_back(std::move(mask));
    }
    return masks;
}

void CSprite::MakeBitmapItemTexture(SVectorItem& item, const SDecodedImage& image) {
    item.width = image.width;
    item.height = image.height;
    item.texture = PixelTexture(image.pixels, item.width, item.height);
}

// Brings a value into one period from 0 upwards, negative ones too: -3 with period 10 has the
// ratio -0.3, whose floor is -1, so the fraction 0.7 gives 7. A period of zero or less returns the
// value unchanged and avoids the division.
float Sprite_WrapPositive(float value, float period) {
    if (period <= 0) return value;
    const float ratio = value / period;
    const float fraction = ratio - std::floor(ratio);
    return fraction * period;
}
