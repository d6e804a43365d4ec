// The software rasteriser's pixel side: screen-space triangles, lines and points through one
// pixel pipeline (texture, modulate, fog, alpha test, depth and stencil, blending, write mask).
// Pixel centres sit at integer coordinates; triangles use the top-left fill rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx::soft {

// Four texels mixed with 8-bit weights (fx along x, fy along y, 0..255), per channel.
inline uint32_t BilinearMix(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t fx,
                            uint32_t fy) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t top = ((c00 >> shift) & 255) * (256 - fx) + ((c10 >> shift) & 255) * fx;
        uint32_t bottom = ((c01 >> shift) & 255) * (256 - fx) + ((c11 >> shift) & 255) * fx;
        out |= ((top * (256 - fy) + bottom * fy + 32768) >> 16) << shift;
    }
    return out;
}

// A vertex after transformation: screen position, depth, 1/w and the attributes.
struct RasterVertex {
    float x, y, z, rhw;
    float r, g, b, a;  // 0..255
    float u, v;
    float fog;  // depth used by table fog, or the vertex fog factor 0..1
};

struct RasterTexture {
    const uint32_t* pixels = nullptr;  // 0xAARRGGBB rows of width pixels
    int width = 0, height = 0;
    bool pow2 = false;
    bool operator==(const RasterTexture&) const = default;
};

struct RasterState {
    // Target (colour rows of pitch pixels) and optional depth-stencil of the same pitch.
    uint32_t* colour = nullptr;
    int pitch = 0;
    float* depth = nullptr;
    uint8_t* stencil = nullptr;
    int dsPitch = 0;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // right and bottom exclusive

    RasterTexture texture;
    bool textured = false;
    uint32_t addressU = 1, addressV = 1;
    bool linearMag = false, linearMin = false;
    bool modulate = true;  // colour op: modulate, else texture only

    bool blend = true;
    uint32_t srcBlend = 5, destBlend = 6;
    bool alphaTest = false;
    uint32_t alphaFunc = 8, alphaRef = 0;
    bool zTest = false, zWrite = false;
    uint32_t zFunc = 4;
    bool stencilOn = false;
    uint32_t stencilFunc = 8, stencilRef = 0, stencilMask = 0xFFFFFFFF,
             stencilWriteMask = 0xFFFFFFFF;
    uint32_t stencilFail = 1, stencilZFail = 1, stencilPass = 1;
    bool fogOn = false;
    bool fogTable = false;  // per-pixel linear fog from the depth attribute; else vertex factor
    float fogStart = 0.0f, fogEnd = 1.0f;
    uint32_t fogColour = 0;
    uint32_t colourWrite = 15;
    bool operator==(const RasterState&) const = default;
};

// Rows take 256-bit loops where the processor has them; off, the loops every x86-64 has (the
// same pixels either way; tests check both).
void SetWideRows(bool on);
// Whether the processor has the 256-bit loops (the device's presenter widens its rows with them
// too).
bool HasWideRows();
// A row of one colour, stored as wide as the rows go.
void FillColourRow(uint32_t* out, int n, uint32_t colour);
// Every pixel of `n` made opaque, its colour kept: what black drawn by (source colour, one) sets.
void OpaqueRows(uint32_t* pixels, size_t n);
// Colour rows side by side.
struct SPixelRows {
    uint32_t* pixels;
    int width, height;
};
// OpaqueRows of all of `from`, its w x h pixels at (left, top) copied as they are made into `to`
// at (toLeft, toTop); both rectangles inside their rows.
void CopyOpaqueRect(SPixelRows from, int left, int top, int w, int h, SPixelRows to, int toLeft,
                    int toTop);
// `over` drawn texel for pixel onto `out` (rows of `width` pixels side by side) by (one, 1 -
// source alpha), untinted and point sampled: the pixels Rect sets for that whole copy.
void OverRows(const uint32_t* over, uint32_t* out, int width, int height);
// OverRows of `n` pixels side by side onto `under`'s, written into `out`: the pixels drawn onto
// are read where they lie, in rows other than those written.
void OverRowsOnto(const uint32_t* over, const uint32_t* under, uint32_t* out, size_t n);
// A light map's blocks of eight pixels side by side from the start of each row (a row's last
// width % 8 pixels are in none) that are not all opaque black, as runs row by row of blocks all
// white or of blocks each neither: a light map is black but for its lights.
struct SBlockRuns {
    std::vector<uint32_t> rowStart;  // each row's first run in `runs`, and one past the last row
    std::vector<uint32_t> runs;      // each run's first block (with kWhiteRun) and its end block
};
constexpr uint32_t kWhiteRun = 1u << 31;
void FindLitRuns(const uint32_t* pixels, int width, int height, SBlockRuns& out);
// OverRows, then `multiply` drawn the same way by (destination colour, zero): each pixel as the
// two whole copies, one after the other, leave it. `lit`, when given, is FindLitRuns of
// `multiply`: its blocks outside the runs keep only the over's alpha, those of white runs the
// over alone. `outOpaque` says every pixel of `out` is opaque, when that alpha is opaque too.
void OverThenMultiplyRows(const uint32_t* over, const uint32_t* multiply, uint32_t* out, int width,
                          int height, const SBlockRuns* lit = nullptr, bool outOpaque = false);
// OverThenMultiplyRows onto `under`'s pixels, written into `out` (rows of their own, or
// `under` itself); `underOpaque` says every pixel of `under` is opaque.
void OverThenMultiplyRowsOnto(const uint32_t* over, const uint32_t* multiply, const uint32_t* under,
                              uint32_t* out, int width, int height, const SBlockRuns* lit,
                              bool underOpaque);

// For each texel, how many from it on along its row are opaque (at most 65535): a row of a
// rectangle that reads only opaque texels blended by their alpha is a copy of them.
void FindOpaqueRuns(const uint32_t* pixels, int width, int height, std::vector<uint16_t>& out);

// Per-draw preparation: picks the span routine for the state. Call after changing the state.
class Rasteriser {
public:
    void Prepare(const RasterState& state);
    void Triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);
    // An axis-aligned rectangle of one colour with u along x and v along y, covering what
    // its two triangles would: the corners carry u, v of the left-top and right-bottom. `argb`,
    // where it is not -1, is topLeft's colour packed, its channels being whole numbers.
    void Rect(const RasterVertex& topLeft, const RasterVertex& bottomRight, int64_t argb = -1);
    // Whether Rect draws textured rectangles' texels blended by their alpha onto a target apart
    // from the texture, for which Covers, DrawsWhole and MakesOpaque never hold.
    bool BlendsTexelsByAlpha() const { return alphaRects_; }
    // Rect(topLeft, bottomRight, argb) where BlendsTexelsByAlpha(), the common case first.
    // `opaqueRuns`, where given, is FindOpaqueRuns of the texture as it is now.
    void AlphaRect(const RasterVertex& topLeft, const RasterVertex& bottomRight, uint32_t argb,
                   const uint16_t* opaqueRuns = nullptr) {
        if (!AlphaRectRows(topLeft, bottomRight, argb, opaqueRuns))
            Rect(topLeft, bottomRight, argb);
    }
    // Whether Rect(topLeft, bottomRight) would set every pixel of the clip rectangle to a value
    // that does not depend on what was there: only an opaque draw can, or an untextured one
    // blended by its own alpha (the mode tested inline, before the call, for every rectangle).
    bool Covers(const RasterVertex& topLeft, const RasterVertex& bottomRight) const {
        return (mode_ == kOpaqueMode || (mode_ == kAlphaMode && !state_->textured)) &&
               CoversWhole(topLeft, bottomRight);
    }
    // Whether Rect(topLeft, bottomRight) would copy its texture whole onto a target of its size,
    // each pixel the texel at its place.
    bool CopiesWhole(const RasterVertex& topLeft, const RasterVertex& bottomRight) const;
    // Whether Rect(topLeft, bottomRight) would draw its texture whole, texel for pixel, untinted
    // and point sampled, onto a target of its size by `mode` (CopiesWhole's test in any mode).
    // (The modes' numbers are the rasteriser's own, so that the test of the mode is made
    // inline, before the call, for every rectangle.)
    enum class EWholeMode { kOver = 3, kMultiply = 5 };
    bool DrawsWhole(const RasterVertex& topLeft, const RasterVertex& bottomRight,
                    EWholeMode mode) const {
        return mode_ == static_cast<int>(mode) && TexelForPixel(topLeft, bottomRight);
    }
    // Whether Rect(topLeft, bottomRight) would make every pixel of the clip rectangle opaque and
    // leave its colour: opaque black, untextured, by (source colour, one) (OpaqueRows' work).
    // `argb` as Rect takes it.
    bool MakesOpaque(const RasterVertex& topLeft, const RasterVertex& bottomRight,
                     int64_t argb) const {
        return mode_ == kOpaqueFixMode && MakesOpaqueWhole(topLeft, bottomRight, argb);
    }
    // The triangles (centre, ring[k], ring[k + 1]) for k < n - 1, of one colour, depth and fog
    // and untextured, drawn as the convex polygon they tile: the same pixels, each set once, as
    // the triangles one by one. False, drawing nothing, unless the ring closes on itself
    // (ring[n - 1] at ring[0]) round a strictly convex polygon that holds the centre.
    bool ConvexFan(const RasterVertex& centre, const RasterVertex* ring, int n);
    // Whether ConvexFan(centre, ring, n) would draw the fan, drawing nothing.
    bool DrawsConvexFan(const RasterVertex& centre, const RasterVertex* ring, int n) const;
    void Line(const RasterVertex& a, const RasterVertex& b);
    void Point(const RasterVertex& p);

    struct Span;
    using SpanFn = void (*)(const RasterState&, int y, int x0, int x1, const Span&);

private:
    struct RectSetUp;
    // Rect's short way for BlendsTexelsByAlpha(): false, drawing nothing, where it cannot go so.
    __attribute__((target("avx2"))) bool AlphaRectRows(const RasterVertex& topLeft,
                                                       const RasterVertex& bottomRight,
                                                       uint32_t argb,
                                                       const uint16_t* opaqueRuns) const;
    bool SetUpRect(const RasterVertex& topLeft, const RasterVertex& bottomRight, RectSetUp& r,
                   int64_t argb = -1) const;
    bool TexelForPixel(const RasterVertex& topLeft, const RasterVertex& bottomRight) const;
    bool MakesOpaqueWhole(const RasterVertex& topLeft, const RasterVertex& bottomRight,
                          int64_t argb) const;
    bool SpansClip(const RasterVertex& topLeft, const RasterVertex& bottomRight) const;
    bool CoversWhole(const RasterVertex& topLeft, const RasterVertex& bottomRight) const;
    // The rasteriser's numbers of opaque writes, of (source alpha, 1 - source alpha) and of
    // (source colour, one).
    static constexpr int kOpaqueMode = 0, kAlphaMode = 1, kOpaqueFixMode = 4;
    void Pixel(const RasterVertex& v, int x, int y);
    const RasterState* state_ = nullptr;
    SpanFn fn_ = nullptr;
    SpanFn fnPerspective_ = nullptr;
    int mode_ = 2;
    // Textured and blended by its alpha, with the texture apart from the target and the wide
    // rows on: Rect's rows of one colour go the short way where they can.
    bool alphaRects_ = false;
    // The last rows TexelForPixel found each the texture's row of its number: a frame asks
    // of the same whole rectangles again and again.
    struct SWholeRows {
        float v = 0;
        double vdy = 0, y0 = 0;
        int height = -1;
    };
    mutable SWholeRows wholeRows_;
};

// Values at the first pixel of a span and their steps per pixel.
struct Rasteriser::Span {
    float z, dz;
    int64_t c[4], dc[4];                // b, g, r, a in 16.16
    int64_t u, v, du, dv;               // texel units, 16.16
    float uw, vw, rhw, duw, dvw, drhw;  // perspective form
    float fog, dfog;
    bool linear;
};

// A rectangle's pixels (first and last column and row), the top of the rectangle, v's step
// per row, and its first row's span.
struct Rasteriser::RectSetUp {
    int64_t minX, maxX, minY, maxY;
    double y0, vdy;
    Span sp;
};

}  // namespace gfx::soft
