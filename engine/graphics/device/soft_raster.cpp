// Span rasterisation of triangles, lines and points and the per-pixel pipeline. The span
// routine is chosen once per draw from a small table of compile-time variants, so the inner
// loops carry no calls and the common sprite case (point-sampled, alpha-blended) stays lean.
#include "engine/graphics/device/soft_raster.h"

#include <immintrin.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/graphics/device/gfx_device.h"

namespace gfx::soft {
namespace {

constexpr int kSubBits = 8;  // sub-pixel precision of snapped vertex positions
constexpr int64_t kSub = int64_t{1} << kSubBits;

// round(x / 255) for x up to 255 * 255; the same rule everywhere keeps paths bit-identical.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline bool Compare(uint32_t func, float lhs, float rhs) {
    switch (func) {
        case kCmpNever:
            return false;
        case kCmpLess:
            return lhs < rhs;
        case kCmpEqual:
            return lhs == rhs;
        case kCmpLessEqual:
            return lhs <= rhs;
        case kCmpGreater:
            return lhs > rhs;
        case kCmpNotEqual:
            return lhs != rhs;
        case kCmpGreaterEqual:
            return lhs >= rhs;
        default:
            return true;
    }
}

inline int Address(int i, int n, uint32_t mode, bool pow2) {
    if (mode == kAddressWrap) return pow2 ? (i & (n - 1)) : ((i % n) + n) % n;
    if (mode == kAddressMirror) {
        int period = 2 * n;
        int m = ((i % period) + period) % period;
        return m < n ? m : period - 1 - m;
    }
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

inline uint32_t Texel(const RasterState& s, int x, int y) {
    const RasterTexture& t = s.texture;
    x = Address(x, t.width, s.addressU, t.pow2);
    y = Address(y, t.height, s.addressV, t.pow2);
    return t.pixels[static_cast<size_t>(y) * t.width + x];
}

// u and v in texel units, 16.16; linear filtering puts texel centres at +0.5.
inline uint32_t Sample(const RasterState& s, int64_t u, int64_t v, bool linear) {
    if (!linear) return Texel(s, static_cast<int>(u >> 16), static_cast<int>(v >> 16));
    u -= 0x8000;
    v -= 0x8000;
    int x0 = static_cast<int>(u >> 16), y0 = static_cast<int>(v >> 16);
    uint32_t fx = static_cast<uint32_t>(u >> 8) & 255, fy = static_cast<uint32_t>(v >> 8) & 255;
    uint32_t c00 = Texel(s, x0, y0), c10 = Texel(s, x0 + 1, y0);
    uint32_t c01 = Texel(s, x0, y0 + 1), c11 = Texel(s, x0 + 1, y0 + 1);
    return BilinearMix(c00, c10, c01, c11, fx, fy);
}

inline uint32_t Modulate(uint32_t t, uint32_t c) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Div255(((t >> shift) & 255) * ((c >> shift) & 255)) << shift;
    return out;
}

// Source-alpha over inverse-source-alpha, two channels per multiply.
inline uint32_t BlendSrcAlpha(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t ia = 255 - a;
    uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((s >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// One over inverse-source-alpha, as the generic blend computes it for those two factors.
inline uint32_t BlendOneInvSrcAlpha(uint32_t s, uint32_t d) {
    const uint32_t ia = 255 - (s >> 24);
    uint32_t out = 0;
    for (int k = 0; k < 32; k += 8)
        out |= std::min<uint32_t>(255, Div255(((s >> k) & 255) * 255 + ((d >> k) & 255) * ia)) << k;
    return out;
}

// Source colour over one, as the generic blend computes it for those two factors: the game's
// full-picture pass that makes every pixel opaque.
inline uint32_t BlendSrcColourOne(uint32_t s, uint32_t d) {
    uint32_t out = 0;
    for (int k = 0; k < 32; k += 8) {
        const uint32_t sc = (s >> k) & 255;
        out |= std::min<uint32_t>(255, Div255(sc * sc + ((d >> k) & 255) * 255)) << k;
    }
    return out;
}

// Four pixels of BlendSrcAlpha at once in 16-bit lanes: the same rounding, so the same result.
inline __m128i BlendSrcAlpha(__m128i src, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    auto half = [&](__m128i s16, __m128i d16) {
        // Alpha of each pixel into all four of its lanes.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        __m128i x =
            _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a)));
        x = _mm_add_epi16(x, c128);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(d, zero));
    __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(lo, hi);
}

inline void BlendSrcAlpha4(__m128i src, uint32_t* dst) {
    const __m128i zero = _mm_setzero_si128();
    // Runs of wholly opaque or wholly clear texels are common in sprites.
    __m128i alpha = _mm_srli_epi32(src, 24);
    int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
    if (clear == 0xFFFF) return;
    int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
    if (opaque == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), src);
        return;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), BlendSrcAlpha(src, d));
}

// round(x / 255) in 16-bit lanes, each x at most 255 * 255: ((x + 128) * 257) >> 16, which
// is Div255 for every such x.
inline __m128i Div255Lanes(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Two sets of four pixels in 16-bit lanes, low and high halves, through one lane function.
template <class Fn>
inline __m128i ByHalves(__m128i a, __m128i b, Fn fn) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(fn(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)),
                            fn(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
}

// Modulate of four pixels: each channel the rounded product of the two.
inline __m128i Modulate(__m128i a, __m128i b) {
    return ByHalves(a, b, [](__m128i x, __m128i y) { return Div255Lanes(_mm_mullo_epi16(x, y)); });
}

// BlendOneInvSrcAlpha of four pixels. round((255 s + (255 - a) d) / 255) is s plus the
// rounded product, and the pack's saturation is the clamp to 255.
inline __m128i BlendOneInvSrcAlpha(__m128i src, __m128i d) {
    return ByHalves(src, d, [](__m128i s16, __m128i d16) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
        return _mm_add_epi16(s16, Div255Lanes(_mm_mullo_epi16(d16, ia)));
    });
}

// BlendSrcColourOne of four pixels: d plus the rounded square of s, clamped by the pack.
inline __m128i BlendSrcColourOne(__m128i src, __m128i d) {
    return ByHalves(src, d, [](__m128i s16, __m128i d16) {
        return _mm_add_epi16(d16, Div255Lanes(_mm_mullo_epi16(s16, s16)));
    });
}

inline void Factors(uint32_t f, uint32_t s, uint32_t d, uint32_t out[4]) {
    uint32_t as = s >> 24, ad = d >> 24;
    for (int k = 0; k < 4; ++k) {
        uint32_t sc = (s >> (8 * k)) & 255, dc = (d >> (8 * k)) & 255;
        uint32_t v;
        switch (f) {
            case kBlendZero:
                v = 0;
                break;
            case kBlendOne:
                v = 255;
                break;
            case kBlendSrcColor:
                v = sc;
                break;
            case kBlendInvSrcColor:
                v = 255 - sc;
                break;
            case kBlendSrcAlpha:
            case kBlendBothSrcAlpha:
                v = as;
                break;
            case kBlendInvSrcAlpha:
            case kBlendBothInvSrcAlpha:
                v = 255 - as;
                break;
            case kBlendDestAlpha:
                v = ad;
                break;
            case kBlendInvDestAlpha:
                v = 255 - ad;
                break;
            case kBlendDestColor:
                v = dc;
                break;
            case kBlendInvDestColor:
                v = 255 - dc;
                break;
            case kBlendSrcAlphaSat:
                v = k == 3 ? 255 : std::min(as, 255 - ad);
                break;
            default:
                v = 255;
                break;  // blend factor constant, white
        }
        out[k] = v;
    }
}

inline uint32_t BlendGeneric(const RasterState& st, uint32_t s, uint32_t d) {
    uint32_t sf[4], df[4];
    uint32_t srcBlend = st.srcBlend, destBlend = st.destBlend;
    if (srcBlend == kBlendBothSrcAlpha) destBlend = kBlendInvSrcAlpha;
    if (srcBlend == kBlendBothInvSrcAlpha) destBlend = kBlendSrcAlpha;
    Factors(srcBlend, s, d, sf);
    Factors(destBlend, s, d, df);
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        uint32_t sc = (s >> (8 * k)) & 255, dc = (d >> (8 * k)) & 255;
        out |= std::min<uint32_t>(255, Div255(sc * sf[k] + dc * df[k])) << (8 * k);
    }
    return out;
}

inline uint8_t StencilOpApply(uint32_t op, uint8_t old, uint32_t ref, uint32_t writeMask) {
    uint32_t v = old;
    switch (op) {
        case kStZero:
            v = 0;
            break;
        case kStReplace:
            v = ref & 255;
            break;
        case kStIncrSat:
            v = old < 255 ? old + 1 : 255;
            break;
        case kStDecrSat:
            v = old > 0 ? old - 1 : 0;
            break;
        case kStInvert:
            v = ~old & 255;
            break;
        case kStIncr:
            v = (old + 1) & 255;
            break;
        case kStDecr:
            v = (old - 1) & 255;
            break;
        default:
            return old;
    }
    return static_cast<uint8_t>((old & ~writeMask) | (v & writeMask));
}

inline uint32_t ChannelAt(int64_t c, int64_t dc, int i) {
    int64_t v = (c + dc * i + 0x8000) >> 16;
    return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline uint32_t ColourAt(const Rasteriser::Span& p, int i) {
    return ChannelAt(p.c[0], p.dc[0], i) | ChannelAt(p.c[1], p.dc[1], i) << 8 |
           ChannelAt(p.c[2], p.dc[2], i) << 16 | ChannelAt(p.c[3], p.dc[3], i) << 24;
}

// Floor and round without library calls; inputs are kept far inside the int64 range.
inline int64_t FloorToInt(double v) {
    if (!(v > -4.0e15)) return -int64_t{4000000000000000};
    if (v > 4.0e15) return int64_t{4000000000000000};
    int64_t t = static_cast<int64_t>(v);
    return t - (static_cast<double>(t) > v ? 1 : 0);
}
inline int64_t RoundToInt(double v) {
    return FloorToInt(v + 0.5);
}
inline int64_t FloorFixed(double v) {
    return FloorToInt(v * 65536.0);
}

enum Mode {
    kOpaque = 0,
    kAlpha = 1,
    kGeneric = 2,
    kOneInvSrcAlpha = 3,
    kSrcColourOne = 4,
    kDestColourZero = 5,  // a multiply: a dark level's light map
    kModeCount
};

// The blend of a mode with a loop of its own, of one pixel or of four (each blend's four-pixel
// form shares its name).
template <int kMode, class T>
inline T BlendOf(T src, T dst) {
    if constexpr (kMode == kAlpha)
        return BlendSrcAlpha(src, dst);
    else if constexpr (kMode == kOneInvSrcAlpha)
        return BlendOneInvSrcAlpha(src, dst);
    else if constexpr (kMode == kSrcColourOne)
        return BlendSrcColourOne(src, dst);
    else if constexpr (kMode == kDestColourZero)
        return Modulate(src, dst);  // the generic blend's sc * dc + dc * 0, rounded the same
    else
        return src;
}

// Four texels that leave nothing of the target to mix for the frame's picture passes, written
// straight: opaque ones for (one, 1 - source alpha), which then gives the texel; white or opaque
// black ones for the light map's multiply, which keeps the target or only its alpha. False
// when the four must be blended.
template <int kMode>
inline bool PutWhole4(__m128i texels, __m128i* out) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const auto all = [](__m128i a, __m128i b) {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xFFFF;
    };
    if constexpr (kMode == kOneInvSrcAlpha) {
        if (!all(_mm_and_si128(texels, alpha), alpha)) return false;
        _mm_storeu_si128(out, texels);
        return true;
    } else if constexpr (kMode == kDestColourZero) {
        if (all(texels, _mm_set1_epi32(-1))) return true;
        if (!all(texels, alpha)) return false;
        _mm_storeu_si128(out, _mm_and_si128(_mm_loadu_si128(out), alpha));
        return true;
    } else {
        return false;
    }
}

// The modes with a row routine of their own.
constexpr bool HasPointRow(int mode) {
    return mode != kGeneric;
}

// The 256-bit loops, for processors that have them; the same arithmetic as the others, so the
// same pixels.
#define SOFT_WIDE __attribute__((target("avx2")))

bool g_wideRows = HasWideRows();

// Eight texels times one colour, rounded as Modulate rounds: round(x / 255) is
// ((x + 128) * 257) >> 16 for every product of two bytes.
SOFT_WIDE inline __m256i Modulate8(__m256i t, __m256i colour16) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128),
                  k257 = _mm256_set1_epi16(257);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), colour16);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero), colour16);
    lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, half), k257);
    hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, half), k257);
    return _mm256_packus_epi16(lo, hi);
}

// Eight pixels of BlendSrcAlpha. With both bytes moved to -128..127, one multiply-add per
// channel gives a * s + (255 - a) * d - 255 * 128, which fits 16 bits unsaturated.
SOFT_WIDE inline __m256i BlendSrcAlpha8(__m256i s, __m256i d) {
    const __m256i alphaBytes =
        _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7,
                         7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80)),
                  ones = _mm256_set1_epi8(static_cast<char>(0xFF));
    const __m256i unbias = _mm256_set1_epi16(static_cast<int16_t>(0x8000)),  // 255 * 128 + 128
        k257 = _mm256_set1_epi16(257);
    const __m256i a = _mm256_shuffle_epi8(s, alphaBytes), ia = _mm256_xor_si256(a, ones);
    const __m256i sb = _mm256_xor_si256(s, bias), db = _mm256_xor_si256(d, bias);
    __m256i lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, ia), _mm256_unpacklo_epi8(sb, db));
    __m256i hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, ia), _mm256_unpackhi_epi8(sb, db));
    lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, unbias), k257);
    hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, unbias), k257);
    return _mm256_packus_epi16(lo, hi);
}

// Eight pixels blended whatever their texels' alpha: the blend gives the texel where it is
// opaque and the target where it is clear, and a sprite's rows mix the three kinds too often
// for tests of each eight to pay for their mispredictions.
SOFT_WIDE inline void PutSrcAlpha8(__m256i s, uint32_t* dst) {
    auto* out = reinterpret_cast<__m256i*>(dst);
    _mm256_storeu_si256(out, BlendSrcAlpha8(s, _mm256_loadu_si256(out)));
}

// A tint's four channels in 16-bit lanes, as Modulate8 takes them.
SOFT_WIDE inline __m256i TintLanes(uint32_t colour) {
    return _mm256_set1_epi64x(
        static_cast<int64_t>(uint64_t{colour & 255} | uint64_t{(colour >> 8) & 255} << 16 |
                             uint64_t{(colour >> 16) & 255} << 32 | uint64_t{colour >> 24} << 48));
}

// Eight texels side by side blended onto eight pixels, tinted first unless kTint is false.
template <bool kTint>
SOFT_WIDE inline void PutTexels8(const uint32_t* t, uint32_t* out, __m256i colour16) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t));
    if constexpr (kTint) s = Modulate8(s, colour16);
    PutSrcAlpha8(s, out);
}

// A row of BlendSrcAlpha, eight pixels at a time, from texels side by side, side by side
// backwards (a mirrored sprite) or stepped; tinted unless the colour is white.
template <bool kTint>
SOFT_WIDE inline void AlphaRowWide(const uint32_t* texRow, int64_t u, int64_t du, uint32_t* out,
                                   int n, uint32_t colour) {
    const __m256i colour16 = TintLanes(colour);
    const int64_t u0 = u;
    int i = 0;
    const uint32_t* t = texRow + (u >> 16);
    if (du == 65536) {
        for (; i + 8 <= n; i += 8)
            PutTexels8<kTint>(t + i, out + i, colour16);
    } else if (du == -65536) {
        const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
        for (; i + 8 <= n; i += 8) {
            __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t - i - 7));
            s = _mm256_permutevar8x32_epi32(s, reverse);
            if constexpr (kTint) s = Modulate8(s, colour16);
            PutSrcAlpha8(s, out + i);
        }
    } else {
        for (; i + 8 <= n; i += 8, u += 8 * du) {
            __m256i s = _mm256_setr_epi32(static_cast<int>(texRow[u >> 16]),
                                          static_cast<int>(texRow[(u + du) >> 16]),
                                          static_cast<int>(texRow[(u + 2 * du) >> 16]),
                                          static_cast<int>(texRow[(u + 3 * du) >> 16]),
                                          static_cast<int>(texRow[(u + 4 * du) >> 16]),
                                          static_cast<int>(texRow[(u + 5 * du) >> 16]),
                                          static_cast<int>(texRow[(u + 6 * du) >> 16]),
                                          static_cast<int>(texRow[(u + 7 * du) >> 16]));
            if constexpr (kTint) s = Modulate8(s, colour16);
            PutSrcAlpha8(s, out + i);
        }
    }
    for (u = u0 + du * i; i < n; ++i, u += du) {
        uint32_t texel = texRow[u >> 16];
        if constexpr (kTint) texel = Modulate(texel, colour);
        out[i] = BlendSrcAlpha(texel, out[i]);
    }
}

// One row of AlphaRowsStraight's, any length.
template <bool kTint>
SOFT_WIDE __attribute__((always_inline)) inline void AlphaRowStraight(const uint32_t* t,
                                                                      uint32_t* out, int n,
                                                                      __m256i colour16,
                                                                      uint32_t colour) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        PutTexels8<kTint>(t + i, out + i, colour16);
    for (; i < n; ++i) {
        uint32_t texel = t[i];
        if constexpr (kTint) texel = Modulate(texel, colour);
        out[i] = BlendSrcAlpha(texel, out[i]);
    }
}

// AlphaRowWide's rows for texels side by side (u stepping by one texel), the first texel of
// each row at `first` past its row's start: most sprites are drawn so, a few groups of eight a
// row, and the set-up of each row is then most of the row's work. A row of 16, the most common,
// is its two groups written out.
template <bool kTint>
SOFT_WIDE __attribute__((always_inline)) inline void AlphaRowsStraight(const uint32_t* first,
                                                                       const size_t* texRows,
                                                                       int rows, uint32_t* out,
                                                                       size_t pitch, int n,
                                                                       uint32_t colour) {
    const __m256i colour16 = TintLanes(colour);
    const size_t* const end = texRows + rows;
    if (n == 16) {
        // Two rows a turn (the texels lie apart from the target: no row reads another's pixels).
        const size_t* r = texRows;
        for (; end - r >= 2; r += 2, out += 2 * pitch) {
            const uint32_t *t = first + r[0], *next = first + r[1];
            PutTexels8<kTint>(t, out, colour16);
            PutTexels8<kTint>(t + 8, out + 8, colour16);
            PutTexels8<kTint>(next, out + pitch, colour16);
            PutTexels8<kTint>(next + 8, out + pitch + 8, colour16);
        }
        if (r != end) {
            PutTexels8<kTint>(first + *r, out, colour16);
            PutTexels8<kTint>(first + *r + 8, out + 8, colour16);
        }
        return;
    }
    for (const size_t* r = texRows; r != end; ++r, out += pitch)
        AlphaRowStraight<kTint>(first + *r, out, n, colour16, colour);
}

SOFT_WIDE inline void Copy8(const uint32_t* t, uint32_t* out) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t)));
}

// AlphaRowsStraight untinted, `runs` FindOpaqueRuns' counts at `first`: a row whose first
// texel starts an opaque run as long as the row is a copy, the blend giving each texel (tiles
// and blocks are mostly wholly opaque frames).
SOFT_WIDE __attribute__((always_inline)) inline void AlphaRowsOrCopies(const uint32_t* first,
                                                                       const uint16_t* runs,
                                                                       const size_t* texRows,
                                                                       int rows, uint32_t* out,
                                                                       size_t pitch, int n) {
    const __m256i white = TintLanes(0xFFFFFFFFu);
    const size_t* const end = texRows + rows;
    if (n == 16) {  // the most common rows, written out, two a turn while both are copies
        const size_t* r = texRows;
        for (; end - r >= 2 && (runs[r[0]] >= 16) & (runs[r[1]] >= 16); r += 2, out += 2 * pitch) {
            const uint32_t *t = first + r[0], *next = first + r[1];
            Copy8(t, out);
            Copy8(t + 8, out + 8);
            Copy8(next, out + pitch);
            Copy8(next + 8, out + pitch + 8);
        }
        for (; r != end; ++r, out += pitch) {
            const uint32_t* t = first + *r;
            if (runs[*r] >= 16) {
                Copy8(t, out);
                Copy8(t + 8, out + 8);
            } else {
                PutTexels8<false>(t, out, white);
                PutTexels8<false>(t + 8, out + 8, white);
            }
        }
        return;
    }
    for (const size_t* r = texRows; r != end; ++r, out += pitch) {
        const uint32_t* t = first + *r;
        if (runs[*r] < n) {
            AlphaRowStraight<false>(t, out, n, white, 0xFFFFFFFFu);
            continue;
        }
        int i = 0;
        for (; i + 8 <= n; i += 8)
            Copy8(t + i, out + i);
        for (; i < n; ++i)
            out[i] = t[i];
    }
}

// A rectangle's rows of AlphaRowWide, the texel row of each from `texRows`, in one call.
template <bool kTint>
SOFT_WIDE void AlphaRowsWide(const uint32_t* pixels, const size_t* texRows, int rows, int64_t u,
                             int64_t du, uint32_t* out, size_t pitch, int n, uint32_t colour) {
    // With u stepping by whole texels, texel i of a row is its (u >> 16) + i.
    if (du == 65536) {
        AlphaRowsStraight<kTint>(pixels + (u >> 16), texRows, rows, out, pitch, n, colour);
        return;
    }
    for (int k = 0; k < rows; ++k, out += pitch)
        AlphaRowWide<kTint>(pixels + texRows[k], u, du, out, n, colour);
}

// The frame's picture passes eight pixels at a time, the same arithmetic as their four-pixel
// forms in 16-bit lanes: (one, 1 - source alpha), (source colour, one) and the light map's
// (destination colour, zero).
SOFT_WIDE inline __m256i Div255Lanes8(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

template <int kMode>
SOFT_WIDE inline __m256i PictureLanes8(__m256i s16, __m256i d16) {
    if constexpr (kMode == kOneInvSrcAlpha) {
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
        const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
        return _mm256_add_epi16(s16, Div255Lanes8(_mm256_mullo_epi16(d16, ia)));
    } else if constexpr (kMode == kSrcColourOne) {
        return _mm256_add_epi16(d16, Div255Lanes8(_mm256_mullo_epi16(s16, s16)));
    } else {
        return Div255Lanes8(_mm256_mullo_epi16(s16, d16));
    }
}

// Eight texels blended onto eight pixels by PictureLanes8, both halves.
template <int kMode>
SOFT_WIDE inline __m256i PictureBlend8(__m256i texels, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(
        PictureLanes8<kMode>(_mm256_unpacklo_epi8(texels, zero), _mm256_unpacklo_epi8(d, zero)),
        PictureLanes8<kMode>(_mm256_unpackhi_epi8(texels, zero), _mm256_unpackhi_epi8(d, zero)));
}

SOFT_WIDE void OverThenWhiteWide(const uint32_t* over, const uint32_t* under, uint32_t* out, int i,
                                 int end);

// A row of texels side by side, untinted, onto a row apart from them; gives how many pixels
// it did, a multiple of eight.
template <int kMode>
SOFT_WIDE int PictureRowWide(const uint32_t* t, uint32_t* out, int n) {
    if constexpr (kMode == kOneInvSrcAlpha) {
        // The over of a frame's picture, mostly opaque: 32 texels a turn while 32 remain.
        const int blocks = n / 8 * 8;
        OverThenWhiteWide(t, out, out, 0, blocks);
        return blocks;
    }
    const __m256i ones = _mm256_set1_epi32(-1),
                  alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i));
        auto* o = reinterpret_cast<__m256i*>(out + i);
        // As PutWhole4: runs that leave nothing of the target to mix.
        if constexpr (kMode == kDestColourZero) {
            if (_mm256_testc_si256(texels, ones)) continue;
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(texels, alpha)) == -1) {
                _mm256_storeu_si256(o, _mm256_and_si256(_mm256_loadu_si256(o), alpha));
                continue;
            }
        }
        _mm256_storeu_si256(o, PictureBlend8<kMode>(texels, _mm256_loadu_si256(o)));
    }
    return i;
}

// Pixels made opaque, 32 a turn while 32 remain, then 8, each also copied to `to` when kCopy;
// gives how many it did.
template <bool kCopy>
SOFT_WIDE inline void Opaque8(uint32_t* from, uint32_t* to, __m256i alpha) {
    auto* f = reinterpret_cast<__m256i*>(from);
    const __m256i p = _mm256_or_si256(_mm256_loadu_si256(f), alpha);
    _mm256_storeu_si256(f, p);
    if constexpr (kCopy) _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), p);
}
template <bool kCopy>
SOFT_WIDE int OpaqueRowWide(uint32_t* from, uint32_t* to, int n) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        Opaque8<kCopy>(from + i, to + i, alpha);
        Opaque8<kCopy>(from + i + 8, to + i + 8, alpha);
        Opaque8<kCopy>(from + i + 16, to + i + 16, alpha);
        Opaque8<kCopy>(from + i + 24, to + i + 24, alpha);
    }
    for (; i + 8 <= n; i += 8)
        Opaque8<kCopy>(from + i, to + i, alpha);
    return i;
}

// The target plus one value per channel, saturated, 32 pixels a turn while 32 remain, then 8;
// gives how many it did.
SOFT_WIDE inline void AddTo8(__m256i* out, __m256i add) {
    _mm256_storeu_si256(out, _mm256_adds_epu8(_mm256_loadu_si256(out), add));
}
SOFT_WIDE int AddRowWide(uint32_t* out, int n, uint32_t add) {
    const __m256i a = _mm256_set1_epi32(static_cast<int>(add));
    auto* o = reinterpret_cast<__m256i*>(out);
    int i = 0;
    for (; i + 32 <= n; i += 32, o += 4) {
        AddTo8(o, a);
        AddTo8(o + 1, a);
        AddTo8(o + 2, a);
        AddTo8(o + 3, a);
    }
    for (; i + 8 <= n; i += 8)
        AddTo8(o++, a);
    return i;
}

// A row of one value, 32 pixels a turn while 32 remain, then 8; gives how many it did.
SOFT_WIDE int FillRowWide(uint32_t* out, int n, uint32_t value) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
    auto* o = reinterpret_cast<__m256i*>(out);
    int i = 0;
    for (; i + 32 <= n; i += 32, o += 4) {
        _mm256_storeu_si256(o, v);
        _mm256_storeu_si256(o + 1, v);
        _mm256_storeu_si256(o + 2, v);
        _mm256_storeu_si256(o + 3, v);
    }
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(o++, v);
    return i;
}

// The texel row of the rows from `top`, four at a time while four remain, for a rectangle whose
// rows all lie inside the texture: the floor of each row's v in texels, which is the row the
// fixed v (the floor of v * 65536) gives, by the same double arithmetic as one row at a time.
// Gives how many rows it did.
SOFT_WIDE int TexelRowsWide(double v0, double vdy, double y0, double th, int64_t top, int rows,
                            size_t texW, size_t* out) {
    const __m256d pv0 = _mm256_set1_pd(v0), pvdy = _mm256_set1_pd(vdy), py0 = _mm256_set1_pd(y0),
                  pth = _mm256_set1_pd(th), half = _mm256_set1_pd(0.5 / 65536.0),
                  step = _mm256_setr_pd(0, 1, 2, 3);
    const __m256i width = _mm256_set1_epi64x(static_cast<int64_t>(texW));
    int k = 0;
    for (; k + 4 <= rows; k += 4) {
        const __m256d py = _mm256_add_pd(_mm256_set1_pd(static_cast<double>(top + k)), step);
        const __m256d v = _mm256_add_pd(
            _mm256_mul_pd(_mm256_add_pd(pv0, _mm256_mul_pd(pvdy, _mm256_sub_pd(py, py0))), pth),
            half);
        // Rows inside the texture, not below 0: their low 32 bits times the width are the row
        // times the width, four at once.
        const __m256i row = _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(_mm256_floor_pd(v)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_mul_epu32(row, width));
    }
    return k;
}

// The u and v lanes of a pair as the lanes of u, v, v and u.
SOFT_WIDE inline __m256d UVLanes(__m128d uv) {
    return _mm256_permute4x64_pd(_mm256_castpd128_pd256(uv), _MM_SHUFFLE(0, 1, 1, 0));
}

// Rect for a rectangle of point-sampled texels blended by their alpha onto a target apart from
// its texture, every texel inside the texture: most of a frame's sprites and tiles. The same
// sums as SetUpRect's and Rect's, in the same order, four or two a vector, and the rows straight
// to AlphaRowsWide. False, having drawn nothing, where the rectangle is not such a one or its
// corners lie far off, for Rect to take it the long way; true where it is drawn or sets no
// pixel.
SOFT_WIDE __attribute__((always_inline)) inline bool AlphaRectWide(const RasterState& s,
                                                                   const RasterVertex& tl,
                                                                   const RasterVertex& br,
                                                                   uint32_t tint,
                                                                   const uint16_t* opaqueRuns) {
    // Snap's corners, x, y, x, y, within 2^29 sub-pixels: differences fit 32 bits.
    const __m256d snap =
        _mm256_add_pd(_mm256_mul_pd(_mm256_cvtps_pd(_mm_setr_ps(tl.x, tl.y, br.x, br.y)),
                                    _mm256_set1_pd(static_cast<double>(kSub))),
                      _mm256_set1_pd(0.5));
    const __m256d far = _mm256_set1_pd(static_cast<double>(1 << 29));
    if (_mm256_movemask_pd(_mm256_and_pd(
            _mm256_cmp_pd(snap, far, _CMP_LT_OQ),
            _mm256_cmp_pd(snap, _mm256_sub_pd(_mm256_setzero_pd(), far), _CMP_GT_OQ))) != 15)
        return false;
    const __m128i sides = _mm256_cvttpd_epi32(_mm256_floor_pd(snap));  // XL YT XR YB
    const __m128i ends = _mm_unpackhi_epi64(sides, sides);
    const auto both = [](__m128i greater) {
        return (_mm_movemask_ps(_mm_castsi128_ps(greater)) & 3) == 3;
    };
    if (!both(_mm_cmpgt_epi32(ends, sides))) return true;
    // CeilDivSub of each ((v + kSub - 1) >> kSubBits, below 0 too), inside the clip rectangle:
    // the first pixel and one past the last on each axis.
    static_assert(offsetof(RasterState, clipBottom) == offsetof(RasterState, clipLeft) + 12);
    __m128i clip;
    std::memcpy(&clip, &s.clipLeft, sizeof clip);
    const __m128i pixels = _mm_srai_epi32(_mm_add_epi32(sides, _mm_set1_epi32(kSub - 1)), kSubBits);
    const __m128i first = _mm_max_epi32(pixels, clip), past = _mm_min_epi32(pixels, clip);
    if (!both(_mm_cmpgt_epi32(_mm_unpackhi_epi64(past, past), first))) return true;
    const int minX = _mm_cvtsi128_si32(first), minY = _mm_extract_epi32(first, 1);
    const int n = _mm_extract_epi32(past, 2) - minX, maxY = _mm_extract_epi32(past, 3) - 1;
    // x0 and y0, the width and height, u's step along x and v's along y.
    const __m128d sub = _mm_set1_pd(static_cast<double>(kSub));
    const __m128d origin = _mm_div_pd(_mm_cvtepi32_pd(sides), sub);
    const __m128d size = _mm_div_pd(_mm_cvtepi32_pd(_mm_sub_epi32(ends, sides)), sub);
    const __m128d uv0 = _mm_cvtps_pd(_mm_setr_ps(tl.u, tl.v, 0, 0));
    const __m128d step =
        _mm_div_pd(_mm_sub_pd(_mm_cvtps_pd(_mm_setr_ps(br.u, br.v, 0, 0)), uv0), size);
    const __m128d texSize =
        _mm_cvtepi32_pd(_mm_setr_epi32(s.texture.width, s.texture.height, 0, 0));
    const __m128d scaled = _mm_mul_pd(step, texSize);
    const bool minified = _mm_movemask_pd(_mm_cmpgt_pd(_mm_andnot_pd(_mm_set1_pd(-0.0), scaled),
                                                       _mm_set1_pd(1.0))) != 0;
    if (minified ? s.linearMin : s.linearMag) return false;
    // The fixed u at the first pixel, and v at the first and last rows, each inside the texture.
    const __m256d at =
        _mm256_sub_pd(_mm256_cvtepi32_pd(_mm_setr_epi32(minX, minY, maxY, minX)), UVLanes(origin));
    const __m256d fixed = _mm256_mul_pd(
        _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(UVLanes(uv0), _mm256_mul_pd(UVLanes(step), at)),
                                    UVLanes(texSize)),
                      _mm256_set1_pd(0.5 / 65536.0)),
        _mm256_set1_pd(65536.0));
    const __m256d limits = _mm256_mul_pd(UVLanes(texSize), _mm256_set1_pd(65536.0));
    if (_mm256_movemask_pd(_mm256_and_pd(_mm256_cmp_pd(fixed, _mm256_setzero_pd(), _CMP_GE_OQ),
                                         _mm256_cmp_pd(fixed, limits, _CMP_LT_OQ))) != 15)
        return false;
    const int64_t u = _mm_cvtsi128_si32(_mm256_cvttpd_epi32(_mm256_floor_pd(fixed)));
    const int64_t du = RoundToInt(_mm_cvtsd_f64(scaled) * 65536.0);
    const int64_t uEnd = u + du * (n - 1), limU = int64_t{s.texture.width} << 16;
    if (uEnd < 0 || uEnd >= limU) return false;
    // The rows as Rect sends them (the texel rows of a batch past its last row are not used).
    const double v0 = tl.v, vdy = _mm_cvtsd_f64(_mm_unpackhi_pd(step, step)),
                 y0 = _mm_cvtsd_f64(_mm_unpackhi_pd(origin, origin)), th = s.texture.height;
    const size_t texW = static_cast<size_t>(s.texture.width);
    const bool tinted = tint != 0xFFFFFFFFu;
    constexpr int kBatch = 32;
    size_t texRows[kBatch];
    for (int top = minY; top <= maxY; top += kBatch) {
        const int rows = std::min(kBatch, maxY - top + 1);
        TexelRowsWide(v0, vdy, y0, th, top, (rows + 3) & ~3, texW, texRows);
        uint32_t* out = s.colour + static_cast<size_t>(top) * s.pitch + minX;
        const size_t pitch = static_cast<size_t>(s.pitch);
        if (tinted)
            AlphaRowsWide<true>(s.texture.pixels, texRows, rows, u, du, out, pitch, n, tint);
        else if (du == 65536 && opaqueRuns)
            AlphaRowsOrCopies(s.texture.pixels + (u >> 16), opaqueRuns + (u >> 16), texRows, rows,
                              out, pitch, n);
        else if (du == 65536)  // the most common rows, without a call
            AlphaRowsStraight<false>(s.texture.pixels + (u >> 16), texRows, rows, out, pitch, n,
                                     tint);
        else
            AlphaRowsWide<false>(s.texture.pixels, texRows, rows, u, du, out, pitch, n, tint);
    }
    return true;
}

// One row of point-sampled texels with u stepping and v fixed, every texel inside, each
// times the colour unless it is white.
template <int kMode>
inline void PointRow(const uint32_t* texRow, int64_t u, int64_t du, uint32_t* out, int n,
                     uint32_t colour) {
    int i = 0;
    const bool tint = colour != 0xFFFFFFFFu;
    // The texels this row reads, lowest first, against the pixels it writes: a target drawn
    // on itself keeps the one-pixel loop's order.
    const uint32_t* first = texRow + (std::min(u, u + du * (n - 1)) >> 16);
    const uint32_t* last = texRow + (std::max(u, u + du * (n - 1)) >> 16);
    const bool apart = out + n <= first || last < out;
    if constexpr (kMode == kOpaque) {
        // One texel per pixel from another row: the row is a copy.
        if (du == 65536 && !tint && apart) {
            std::memcpy(out, first, static_cast<size_t>(n) * sizeof(uint32_t));
            return;
        }
        // Two pixels per texel: a 320 x 240 picture onto a window's 640 x 480 back buffer.
        // Once u sits in the first half of a texel, each texel fills the next two pixels.
        if (du == 32768 && !tint && apart) {
            for (; i < n && (u & 0x8000) != 0; ++i, u += du)
                out[i] = texRow[u >> 16];
            const uint32_t* t = texRow + (u >> 16);
            int k = 0;
            for (; i + 8 <= n; i += 8, k += 4) {
                const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + k));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                                 _mm_unpacklo_epi32(four, four));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4),
                                 _mm_unpackhi_epi32(four, four));
            }
            u += int64_t{k} << 16;
        }
    }
    if constexpr (kMode == kAlpha) {
        if (g_wideRows && apart) {
            if (tint)
                AlphaRowWide<true>(texRow, u, du, out, n, colour);
            else
                AlphaRowWide<false>(texRow, u, du, out, n, colour);
            return;
        }
        if (!tint) {
            if (du == 65536) {  // one texel per pixel: texels side by side
                const uint32_t* t = texRow + (u >> 16);
                for (; i + 4 <= n; i += 4)
                    BlendSrcAlpha4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i)),
                                   out + i);
                u += du * i;
            }
            for (; i + 4 <= n; i += 4, u += 4 * du) {
                __m128i t = _mm_set_epi32(static_cast<int>(texRow[(u + 3 * du) >> 16]),
                                          static_cast<int>(texRow[(u + 2 * du) >> 16]),
                                          static_cast<int>(texRow[(u + du) >> 16]),
                                          static_cast<int>(texRow[u >> 16]));
                BlendSrcAlpha4(t, out + i);
            }
        }
    }
    if constexpr (kMode == kOneInvSrcAlpha || kMode == kSrcColourOne || kMode == kDestColourZero) {
        // The picture passes of a frame: a surface onto a surface, four pixels at a time.
        if (apart) {
            const __m128i tint4 = _mm_set1_epi32(static_cast<int>(colour));
            const uint32_t* t = texRow + (u >> 16);
            if (g_wideRows && du == 65536 && !tint) i = PictureRowWide<kMode>(t, out, n);
            for (; i + 4 <= n; i += 4) {
                __m128i texels;
                if (du == 65536) {
                    texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
                } else {
                    const int64_t ui = u + du * i;
                    texels = _mm_set_epi32(static_cast<int>(texRow[(ui + 3 * du) >> 16]),
                                           static_cast<int>(texRow[(ui + 2 * du) >> 16]),
                                           static_cast<int>(texRow[(ui + du) >> 16]),
                                           static_cast<int>(texRow[ui >> 16]));
                }
                if (tint) texels = Modulate(texels, tint4);
                auto* o = reinterpret_cast<__m128i*>(out + i);
                if (PutWhole4<kMode>(texels, o)) continue;
                _mm_storeu_si128(o, BlendOf<kMode>(texels, _mm_loadu_si128(o)));
            }
            u += du * i;
        }
    }
    for (; i < n; ++i, u += du) {
        const uint32_t texel = texRow[u >> 16];
        out[i] = BlendOf<kMode>(tint ? Modulate(texel, colour) : texel, out[i]);
    }
}

// Eight pixels of PictureRowWide<kOneInvSrcAlpha>, the target's read only where a texel is not
// opaque.
SOFT_WIDE inline __m256i Over8(__m256i texels, const uint32_t* out) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    if (_mm256_testc_si256(texels, alpha)) return texels;
    return PictureBlend8<kOneInvSrcAlpha>(
        texels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out)));
}

// PictureRowWide<kOneInvSrcAlpha> of `over` and then PictureRowWide<kDestColourZero> of
// `multiply`, eight pixels at a time in one pass: where the multiply's texels are white the
// first pass's pixels stay, where they are opaque black only its alpha, which is opaque where
// `over` or the target is; gives how many pixels it did, a multiple of eight.
SOFT_WIDE int OverThenMultiplyRowWide(const uint32_t* over, const uint32_t* multiply,
                                      const uint32_t* under, uint32_t* out, int n) {
    const __m256i ones = _mm256_set1_epi32(-1),
                  alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + i));
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(multiply + i));
        auto* o = reinterpret_cast<__m256i*>(out + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(m, alpha)) == -1) {
            // Over an opaque target the first pass leaves every alpha opaque too: a texel's
            // alpha plus the rounded (255 - alpha) 255 / 255.
            const bool opaque =
                _mm256_testc_si256(texels, alpha) ||
                _mm256_testc_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i)),
                                   alpha);
            _mm256_storeu_si256(o,
                                opaque ? alpha : _mm256_and_si256(Over8(texels, under + i), alpha));
            continue;
        }
        const __m256i d = Over8(texels, under + i);
        if (_mm256_testc_si256(m, ones)) {
            _mm256_storeu_si256(o, d);
            continue;
        }
        _mm256_storeu_si256(o, PictureBlend8<kDestColourZero>(m, d));
    }
    return i;
}

// OverThenMultiplyRowWide of blocks from pixel `i` to `end` whose multiply texels are all opaque
// black: only the over's alpha is kept, and over a wholly opaque target (`outOpaque`) that is
// opaque black whatever the texels.
SOFT_WIDE void OverThenBlackWide(const uint32_t* over, const uint32_t* under, uint32_t* out, int i,
                                 int end, bool outOpaque) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    if (outOpaque) {
        FillRowWide(out + i, end - i, 0xFF000000u);
        return;
    }
    for (; i < end; i += 8) {
        const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + i));
        auto* o = reinterpret_cast<__m256i*>(out + i);
        const bool opaque =
            _mm256_testc_si256(texels, alpha) ||
            _mm256_testc_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i)),
                               alpha);
        _mm256_storeu_si256(o, opaque ? alpha : _mm256_and_si256(Over8(texels, under + i), alpha));
    }
}

// OverThenMultiplyRowWide of blocks from pixel `i` to `end` whose multiply texels are all
// white: the over alone (PictureRowWide<kOneInvSrcAlpha>) onto `under`'s pixels, which may be
// `out`'s own, 32 pixels a turn while 32 remain.
SOFT_WIDE void OverThenWhiteWide(const uint32_t* over, const uint32_t* under, uint32_t* out, int i,
                                 int end) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 32 <= end; i += 32) {
        const auto* t = reinterpret_cast<const __m256i*>(over + i);
        auto* o = reinterpret_cast<__m256i*>(out + i);
        const __m256i t0 = _mm256_loadu_si256(t), t1 = _mm256_loadu_si256(t + 1),
                      t2 = _mm256_loadu_si256(t + 2), t3 = _mm256_loadu_si256(t + 3);
        if (_mm256_testc_si256(_mm256_and_si256(_mm256_and_si256(t0, t1), _mm256_and_si256(t2, t3)),
                               alpha)) {
            _mm256_storeu_si256(o, t0), _mm256_storeu_si256(o + 1, t1);
            _mm256_storeu_si256(o + 2, t2), _mm256_storeu_si256(o + 3, t3);
            continue;
        }
        _mm256_storeu_si256(o, Over8(t0, under + i));
        _mm256_storeu_si256(o + 1, Over8(t1, under + i + 8));
        _mm256_storeu_si256(o + 2, Over8(t2, under + i + 16));
        _mm256_storeu_si256(o + 3, Over8(t3, under + i + 24));
    }
    for (; i < end; i += 8) {
        const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Over8(texels, under + i));
    }
}

// The kind of the eight pixels from `p`: 0 all opaque black, kWhiteRun all white, else 1.
SOFT_WIDE inline uint32_t BlockKind8(const uint32_t* p) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    if (_mm256_testc_si256(v, _mm256_set1_epi32(-1))) return kWhiteRun;
    const __m256i black = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(v, black)) == -1 ? 0 : 1;
}

SOFT_WIDE void FindLitRunsWide(const uint32_t* row, int blocks, std::vector<uint32_t>& runs) {
    for (int b = 0; b < blocks;) {
        const uint32_t kind = BlockKind8(row + 8 * b);
        if (kind == 0) {
            ++b;
            continue;
        }
        const int first = b;
        while (++b < blocks && BlockKind8(row + 8 * b) == kind) {
        }
        runs.push_back(static_cast<uint32_t>(first) | (kind & kWhiteRun));
        runs.push_back(static_cast<uint32_t>(b));
    }
}

// OverThenMultiplyRow from pixel `i` on, without the wide loop.
void OverThenMultiplyRowFrom(const uint32_t* over, const uint32_t* multiply, const uint32_t* under,
                             uint32_t* out, int n, int i) {
    for (; i + 4 <= n; i += 4) {
        auto* o = reinterpret_cast<__m128i*>(out + i);
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + i));
        if (!PutWhole4<kOneInvSrcAlpha>(texels, o))
            _mm_storeu_si128(
                o, BlendOf<kOneInvSrcAlpha>(
                       texels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i))));
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(multiply + i));
        if (!PutWhole4<kDestColourZero>(m, o))
            _mm_storeu_si128(o, BlendOf<kDestColourZero>(m, _mm_loadu_si128(o)));
    }
    for (; i < n; ++i)
        out[i] = BlendOf<kDestColourZero>(multiply[i], BlendOf<kOneInvSrcAlpha>(over[i], under[i]));
}

// One row of PointRow<kOneInvSrcAlpha> and then PointRow<kDestColourZero>, texels side by side
// and untinted, each pixel through the same lanes as the two rows give it.
void OverThenMultiplyRow(const uint32_t* over, const uint32_t* multiply, const uint32_t* under,
                         uint32_t* out, int n) {
    OverThenMultiplyRowFrom(
        over, multiply, under, out, n,
        g_wideRows ? OverThenMultiplyRowWide(over, multiply, under, out, n) : 0);
}

// OverThenMultiplyRow where the multiply's blocks outside the runs `first`..`last` are opaque
// black: those take only the over's alpha.
void OverThenMultiplyLitRow(const uint32_t* over, const uint32_t* multiply, const uint32_t* under,
                            uint32_t* out, int n, const uint32_t* first, const uint32_t* last,
                            bool outOpaque) {
    int i = 0;
    for (const uint32_t* run = first; run != last; run += 2) {
        const int from = 8 * static_cast<int>(run[0] & ~kWhiteRun),
                  to = 8 * static_cast<int>(run[1]);
        OverThenBlackWide(over, under, out, i, from, outOpaque);
        if (run[0] & kWhiteRun)
            OverThenWhiteWide(over, under, out, from, to);
        else
            OverThenMultiplyRowWide(over + from, multiply + from, under + from, out + from,
                                    to - from);
        i = to;
    }
    const int blocks = n / 8 * 8;
    OverThenBlackWide(over, under, out, i, blocks, outOpaque);
    OverThenMultiplyRowFrom(over, multiply, under, out, n, blocks);
}

// What (source colour, one) adds of a colour: its rounded square, channel by channel.
inline uint32_t SquareOf(uint32_t colour) {
    uint32_t square = 0;
    for (int k = 0; k < 32; k += 8) {
        const uint32_t c = (colour >> k) & 255;
        square |= Div255(c * c) << k;
    }
    return square;
}

// A row of (source colour, one): the target plus the colour's square, saturated, one add per
// channel.
inline void AddSquareRow(uint32_t* out, int n, uint32_t square, uint32_t colour) {
    const __m128i add = _mm_set1_epi32(static_cast<int>(square));
    int i = g_wideRows ? AddRowWide(out, n, square) : 0;
    for (; i + 4 <= n; i += 4) {
        auto* o = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(o, _mm_adds_epu8(_mm_loadu_si128(o), add));
    }
    for (; i < n; ++i)
        out[i] = BlendOf<kSrcColourOne>(colour, out[i]);
}

// A row of one colour blended onto the target: fills, the full-picture fixes and the light
// map's circles.
template <int kMode>
inline void ColourRow(uint32_t* out, int n, uint32_t colour) {
    if constexpr (kMode == kAlpha) {
        if ((colour >> 24) == 0) return;
        if ((colour >> 24) == 255) return ColourRow<kOpaque>(out, n, colour);
    }
    if constexpr (kMode == kOpaque) {
        const int i = g_wideRows ? FillRowWide(out, n, colour) : 0;
        std::fill_n(out + i, n - i, colour);
    } else if constexpr (kMode == kSrcColourOne) {
        AddSquareRow(out, n, SquareOf(colour), colour);
    } else {
        const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            auto* o = reinterpret_cast<__m128i*>(out + i);
            _mm_storeu_si128(o, BlendOf<kMode>(c, _mm_loadu_si128(o)));
        }
        for (; i < n; ++i)
            out[i] = BlendOf<kMode>(colour, out[i]);
    }
}

template <bool kTex, bool kPersp, int kMode>
void SpanT(const RasterState& s, int y, int x0, int x1, const Rasteriser::Span& p) {
    uint32_t* row = s.colour + static_cast<size_t>(y) * s.pitch;
    const bool constColour = p.dc[0] == 0 && p.dc[1] == 0 && p.dc[2] == 0 && p.dc[3] == 0;
    const uint32_t constC = constColour ? ColourAt(p, 0) : 0;
    const bool skipModulate = !s.modulate || (constColour && constC == 0xFFFFFFFFu);
    const float tw = static_cast<float>(s.texture.width), th = static_cast<float>(s.texture.height);
    if constexpr (!kTex && kMode != kGeneric) {
        if (constColour) return ColourRow<kMode>(row + x0, x1 - x0, constC);
    }
    if constexpr (kTex && !kPersp && HasPointRow(kMode)) {
        // Point-sampled spans whose texels all lie inside the texture need no addressing;
        // the same texels and the same blend as the loop below, only faster.
        const int n = x1 - x0;
        const int64_t uEnd = p.u + p.du * (n - 1), vEnd = p.v + p.dv * (n - 1);
        const int64_t limU = int64_t{s.texture.width} << 16, limV = int64_t{s.texture.height} << 16;
        if (!p.linear && (skipModulate || constColour) && p.u >= 0 && p.u < limU && uEnd >= 0 &&
            uEnd < limU && p.v >= 0 && p.v < limV && vEnd >= 0 && vEnd < limV) {
            const uint32_t* tex = s.texture.pixels;
            const size_t texW = static_cast<size_t>(s.texture.width);
            const uint32_t tint = skipModulate ? 0xFFFFFFFFu : constC;
            uint32_t* out = row + x0;
            int64_t u = p.u, v = p.v;
            if (p.dv == 0) {
                PointRow<kMode>(tex + static_cast<size_t>(v >> 16) * texW, u, p.du, out, n, tint);
            } else {
                for (int i = 0; i < n; ++i, u += p.du, v += p.dv) {
                    uint32_t t =
                        tex[static_cast<size_t>(v >> 16) * texW + static_cast<size_t>(u >> 16)];
                    if (!skipModulate) t = Modulate(t, tint);
                    out[i] = BlendOf<kMode>(t, out[i]);
                }
            }
            return;
        }
    }
    for (int i = 0, x = x0; x < x1; ++i, ++x) {
        uint32_t c = constColour ? constC : ColourAt(p, i);
        uint32_t src = c;
        if constexpr (kTex) {
            int64_t u, v;
            if constexpr (kPersp) {
                float w = 1.0f / (p.rhw + p.drhw * static_cast<float>(i));
                u = FloorFixed(static_cast<double>((p.uw + p.duw * static_cast<float>(i)) * w) *
                               tw);
                v = FloorFixed(static_cast<double>((p.vw + p.dvw * static_cast<float>(i)) * w) *
                               th);
            } else {
                u = p.u + p.du * i;
                v = p.v + p.dv * i;
            }
            uint32_t t = Sample(s, u, v, p.linear);
            src = skipModulate ? t : Modulate(t, c);
        }
        if constexpr (kMode != kGeneric) {
            row[x] = BlendOf<kMode>(src, row[x]);
        } else {
            if (s.fogOn) {
                float f = p.fog + p.dfog * static_cast<float>(i);
                if (s.fogTable)
                    f = s.fogEnd == s.fogStart ? (f < s.fogEnd ? 1.0f : 0.0f)
                                               : (s.fogEnd - f) / (s.fogEnd - s.fogStart);
                f = std::clamp(f, 0.0f, 1.0f);
                uint32_t f8 = static_cast<uint32_t>(f * 255.0f + 0.5f);
                uint32_t fogged = src & 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8)
                    fogged |= Div255(((src >> shift) & 255) * f8 +
                                     ((s.fogColour >> shift) & 255) * (255 - f8))
                              << shift;
                src = fogged;
            }
            if (s.alphaTest && !Compare(s.alphaFunc, static_cast<float>(src >> 24),
                                        static_cast<float>(s.alphaRef & 255)))
                continue;
            if (s.depth && (s.zTest || s.stencilOn)) {
                size_t di = static_cast<size_t>(y) * s.dsPitch + x;
                float z = std::clamp(p.z + p.dz * static_cast<float>(i), 0.0f, 1.0f);
                if (s.stencilOn) {
                    uint8_t& st = s.stencil[di];
                    bool pass = Compare(s.stencilFunc,
                                        static_cast<float>(s.stencilRef & s.stencilMask & 255),
                                        static_cast<float>(st & s.stencilMask));
                    if (!pass) {
                        st = StencilOpApply(s.stencilFail, st, s.stencilRef, s.stencilWriteMask);
                        continue;
                    }
                    bool zPass = !s.zTest || Compare(s.zFunc, z, s.depth[di]);
                    st = StencilOpApply(zPass ? s.stencilPass : s.stencilZFail, st, s.stencilRef,
                                        s.stencilWriteMask);
                    if (!zPass) continue;
                } else if (!Compare(s.zFunc, z, s.depth[di])) {
                    continue;
                }
                if (s.zTest && s.zWrite) s.depth[di] = z;
            }
            uint32_t dst = row[x];
            uint32_t out = s.blend ? BlendGeneric(s, src, dst) : src;
            if (s.colourWrite != 15) {
                uint32_t mask = ((s.colourWrite & 1) ? 0x00FF0000u : 0) |
                                ((s.colourWrite & 2) ? 0x0000FF00u : 0) |
                                ((s.colourWrite & 4) ? 0x000000FFu : 0) |
                                ((s.colourWrite & 8) ? 0xFF000000u : 0);
                out = (out & mask) | (dst & ~mask);
            }
            row[x] = out;
        }
    }
}

using SpanFn = Rasteriser::SpanFn;
template <bool kTex, bool kPersp>
constexpr SpanFn kModes[kModeCount] = {
    &SpanT<kTex, kPersp, kOpaque>,       &SpanT<kTex, kPersp, kAlpha>,
    &SpanT<kTex, kPersp, kGeneric>,      &SpanT<kTex, kPersp, kOneInvSrcAlpha>,
    &SpanT<kTex, kPersp, kSrcColourOne>, &SpanT<kTex, kPersp, kDestColourZero>};

// A rectangle's rows of one colour, `rows` of `n` pixels `pitch` apart: ColourRow's work with
// what it makes of the colour made once.
template <int kMode>
void ColourRows(uint32_t* out, size_t pitch, int rows, int n, uint32_t colour) {
    if constexpr (kMode == kSrcColourOne) {
        const uint32_t square = SquareOf(colour);
        for (int r = 0; r < rows; ++r, out += pitch)
            AddSquareRow(out, n, square, colour);
    } else {
        for (int r = 0; r < rows; ++r, out += pitch)
            ColourRow<kMode>(out, n, colour);
    }
}
using ColourRowsFn = void (*)(uint32_t*, size_t, int, int, uint32_t);
// By mode; the generic mode has none, its rows go span by span.
constexpr ColourRowsFn kColourRows[kModeCount] = {
    &ColourRows<kOpaque>,         &ColourRows<kAlpha>,        nullptr,
    &ColourRows<kOneInvSrcAlpha>, &ColourRows<kSrcColourOne>, &ColourRows<kDestColourZero>};

using RowFn = void (*)(const uint32_t*, int64_t, int64_t, uint32_t*, int, uint32_t);
// The point rows by mode; the generic mode has none (HasPointRow).
constexpr RowFn kPointRows[kModeCount] = {
    &PointRow<kOpaque>,         &PointRow<kAlpha>,        nullptr,
    &PointRow<kOneInvSrcAlpha>, &PointRow<kSrcColourOne>, &PointRow<kDestColourZero>};

inline int64_t Snap(float v) {
    return RoundToInt(static_cast<double>(v) * kSub);
}
inline int64_t CeilDivSub(int64_t v) {
    return v >= 0 ? (v + kSub - 1) >> kSubBits : -((-v) >> kSubBits);
}
inline int64_t FloorDivSub(int64_t v) {
    return v >= 0 ? v >> kSubBits : -((-v + kSub - 1) >> kSubBits);
}

// One vertex's colour, depth and fog for a whole span.
void ConstantAttributes(Rasteriser::Span& sp, const RasterVertex& v) {
    sp.c[0] = RoundToInt(static_cast<double>(v.b) * 65536.0);
    sp.c[1] = RoundToInt(static_cast<double>(v.g) * 65536.0);
    sp.c[2] = RoundToInt(static_cast<double>(v.r) * 65536.0);
    sp.c[3] = RoundToInt(static_cast<double>(v.a) * 65536.0);
    sp.z = v.z;
    sp.fog = v.fog;
}

struct Edge {
    int64_t bx, by, c;  // E(x, y) = c + bx * x + by * y, x and y in whole pixels
};

// The edge from (x0, y0) to (x1, y1), snapped, of a triangle wound with positive area. A pixel
// centre on it counts for a top or left edge only, so triangles that share it set it once.
inline Edge EdgeOf(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    return {-dy * kSub, dx * kSub, -dx * y0 + dy * x0 - (topLeft ? 0 : 1)};
}

inline int SignOf(int64_t v) {
    return (v > 0) - (v < 0);
}

inline int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return q - ((a % b != 0) && (a < 0) ? 1 : 0);
}

// The x bound an edge sets on each row, stepped exactly from row to row: a left bound
// (smallest x with E >= 0) when bx > 0, a right bound (largest such x) when bx < 0.
struct EdgeWalk {
    int64_t q = 0, rem = 0, b = 0, dq = 0, dr = 0;
    bool left = false, flat = false;
    int64_t flatValue = 0, flatStep = 0;

    void Start(const Edge& e, int64_t py) {
        int64_t r = e.c + e.by * py;
        if (e.bx == 0) {
            flat = true, flatValue = r, flatStep = e.by;
            return;
        }
        left = e.bx > 0;
        b = left ? e.bx : -e.bx;
        if (left) {
            // q = ceil(-r / b), with -r = q * b - rem
            int64_t num = -r;
            q = -FloorDiv(-num, b);
            rem = q * b - num;
            int64_t d = -e.by;  // num falls by by each row
            dq = FloorDiv(d, b), dr = d - dq * b;
        } else {
            q = FloorDiv(r, b);
            rem = r - q * b;
            dq = FloorDiv(e.by, b), dr = e.by - dq * b;
        }
    }
    void Next() {
        if (flat) {
            flatValue += flatStep;
        } else if (left) {
            rem -= dr, q += dq;
            if (rem < 0) rem += b, ++q;
        } else {
            rem += dr, q += dq;
            if (rem >= b) rem -= b, ++q;
        }
    }
};

// Narrows [xl, xr] to the pixel centres of a row inside every edge, and steps the edges on to
// the next row.
inline void RowBounds(EdgeWalk* walk, int n, int64_t& xl, int64_t& xr) {
    for (int k = 0; k < n; ++k) {
        EdgeWalk& w = walk[k];
        if (w.flat) {
            if (w.flatValue < 0) xl = xr + 1;
        } else if (w.left) {
            xl = std::max(xl, w.q);
        } else {
            xr = std::min(xr, w.q);
        }
        w.Next();
    }
}

}  // namespace

void FillColourRow(uint32_t* out, int n, uint32_t colour) {
    ColourRow<kOpaque>(out, n, colour);
}

void CopyOpaqueRect(SPixelRows from, int left, int top, int w, int h, SPixelRows to, int toLeft,
                    int toTop) {
    const auto copyRow = [](uint32_t* f, uint32_t* t, int n) {
        int i = g_wideRows ? OpaqueRowWide<true>(f, t, n) : 0;
        for (; i < n; ++i)
            t[i] = f[i] |= 0xFF000000u;
    };
    const auto at = [](SPixelRows rows, int x, int y) {
        return rows.pixels + static_cast<size_t>(y) * rows.width + x;
    };
    // Above and below the rectangle, in place.
    OpaqueRows(from.pixels, static_cast<size_t>(top) * from.width);
    OpaqueRows(at(from, 0, top + h), static_cast<size_t>(from.height - top - h) * from.width);
    if (w == from.width && w == to.width) {  // whole rows, side by side in both: one run
        copyRow(at(from, 0, top), at(to, 0, toTop), w * h);
        return;
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* row = at(from, 0, top + y);
        OpaqueRows(row, static_cast<size_t>(left));  // beside the rectangle, in place
        OpaqueRows(row + left + w, static_cast<size_t>(from.width - left - w));
        copyRow(row + left, at(to, toLeft, toTop + y), w);
    }
}

void OpaqueRows(uint32_t* pixels, size_t n) {
    const int m = static_cast<int>(n);  // a surface holds at most 16384 x 16384 pixels
    int i = g_wideRows ? OpaqueRowWide<false>(pixels, pixels, m) : 0;
    for (; i < m; ++i)
        pixels[i] |= 0xFF000000u;
}

void OverRows(const uint32_t* over, uint32_t* out, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const size_t at = static_cast<size_t>(y) * width;
        PointRow<kOneInvSrcAlpha>(over + at, 0, 65536, out + at, width, 0xFFFFFFFFu);
    }
}

void OverRowsOnto(const uint32_t* over, const uint32_t* under, uint32_t* out, size_t n) {
    const int m = static_cast<int>(n);  // a surface holds at most 16384 x 16384 pixels
    int i = 0;
    if (g_wideRows) {
        i = m / 8 * 8;
        OverThenWhiteWide(over, under, out, 0, i);
    }
    for (; i + 4 <= m; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + i));
        auto* o = reinterpret_cast<__m128i*>(out + i);
        if (PutWhole4<kOneInvSrcAlpha>(texels, o)) continue;
        _mm_storeu_si128(o,
                         BlendOf<kOneInvSrcAlpha>(
                             texels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i))));
    }
    for (; i < m; ++i)
        out[i] = BlendOf<kOneInvSrcAlpha>(over[i], under[i]);
}

void OverThenMultiplyRows(const uint32_t* over, const uint32_t* multiply, uint32_t* out, int width,
                          int height, const SBlockRuns* lit, bool outOpaque) {
    OverThenMultiplyRowsOnto(over, multiply, out, out, width, height, lit, outOpaque);
}

void OverThenMultiplyRowsOnto(const uint32_t* over, const uint32_t* multiply, const uint32_t* under,
                              uint32_t* out, int width, int height, const SBlockRuns* lit,
                              bool underOpaque) {
    for (int y = 0; y < height; ++y) {
        const size_t at = static_cast<size_t>(y) * width;
        if (lit && g_wideRows) {
            const uint32_t* runs = lit->runs.data();
            OverThenMultiplyLitRow(over + at, multiply + at, under + at, out + at, width,
                                   runs + lit->rowStart[y], runs + lit->rowStart[y + 1],
                                   underOpaque);
        } else {
            OverThenMultiplyRow(over + at, multiply + at, under + at, out + at, width);
        }
    }
}

// FindOpaqueRuns' texels [from, to) of a row, right to left, `run` the count at `to`; gives
// the count at `from`.
inline uint32_t OpaqueRunsBack(const uint32_t* row, int from, int to, uint32_t run,
                               uint16_t* runs) {
    for (int x = to - 1; x >= from; --x) {
        run = row[x] >> 24 == 255 ? std::min<uint32_t>(run + 1, 65535) : 0;
        runs[x] = static_cast<uint16_t>(run);
    }
    return run;
}

// FindOpaqueRuns' row eight texels a turn from the right where the eight are all opaque or all
// not, as a page's frames mostly are; counts below 65536 (a row narrower than that).
SOFT_WIDE void OpaqueRunsRowWide(const uint32_t* row, int width, uint16_t* runs) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i down = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    int x = width & ~7;
    uint32_t run = OpaqueRunsBack(row, x, width, 0, runs);
    for (; x >= 8; x -= 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x - 8));
        const int opaque = _mm256_movemask_ps(
            _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(t, alpha), alpha)));
        auto* out = reinterpret_cast<__m128i*>(runs + x - 8);
        if (opaque == 0xFF) {
            _mm_storeu_si128(out, _mm_add_epi16(_mm_set1_epi16(static_cast<int16_t>(run)), down));
            run += 8;
        } else if (opaque == 0) {
            _mm_storeu_si128(out, _mm_setzero_si128());
            run = 0;
        } else {
            run = OpaqueRunsBack(row, x - 8, x, run, runs);
        }
    }
}

void FindOpaqueRuns(const uint32_t* pixels, int width, int height, std::vector<uint16_t>& out) {
    out.resize(static_cast<size_t>(width) * height);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const uint32_t* row = pixels + y * width;
        uint16_t* runs = out.data() + y * width;
        if (g_wideRows && width < 65536)
            OpaqueRunsRowWide(row, width, runs);
        else
            OpaqueRunsBack(row, 0, width, 0, runs);
    }
}

void FindLitRuns(const uint32_t* pixels, int width, int height, SBlockRuns& out) {
    out.rowStart.assign(1, 0);
    out.runs.clear();
    const int blocks = width / 8;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * width;
        if (g_wideRows) {
            FindLitRunsWide(row, blocks, out.runs);
        } else {
            const auto kind = [&](int b) {
                const auto all = [&](uint32_t c) {
                    return std::all_of(row + 8 * b, row + 8 * b + 8,
                                       [&](uint32_t p) { return p == c; });
                };
                return all(0xFFFFFFFFu) ? kWhiteRun : all(0xFF000000u) ? 0u : 1u;
            };
            for (int b = 0; b < blocks;) {
                const uint32_t k = kind(b);
                if (k == 0) {
                    ++b;
                    continue;
                }
                const int first = b;
                while (++b < blocks && kind(b) == k) {
                }
                out.runs.push_back(static_cast<uint32_t>(first) | (k & kWhiteRun));
                out.runs.push_back(static_cast<uint32_t>(b));
            }
        }
        out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
    }
}

bool HasWideRows() {
    __builtin_cpu_init();  // may run before the library's own start-up has asked the processor
    return __builtin_cpu_supports("avx2");
}

void SetWideRows(bool on) {
    g_wideRows = on && HasWideRows();
}

void Rasteriser::Prepare(const RasterState& s) {
    state_ = &s;
    int mode = kGeneric;
    bool depthWork = s.depth && (s.zTest || s.stencilOn);
    if (!s.alphaTest && !s.fogOn && s.colourWrite == 15 && !depthWork) {
        // The game's usual blends get loops of their own; each gives what the generic blend
        // gives for its factors.
        if (!s.blend || (s.srcBlend == kBlendOne && s.destBlend == kBlendZero))
            mode = kOpaque;
        else if (s.srcBlend == kBlendSrcAlpha && s.destBlend == kBlendInvSrcAlpha)
            mode = kAlpha;
        else if (s.srcBlend == kBlendOne && s.destBlend == kBlendInvSrcAlpha)
            mode = kOneInvSrcAlpha;
        else if (s.srcBlend == kBlendSrcColor && s.destBlend == kBlendOne)
            mode = kSrcColourOne;
        else if (s.srcBlend == kBlendDestColor && s.destBlend == kBlendZero)
            mode = kDestColourZero;
    }
    mode_ = mode;
    // AlphaRectWide's draws: fixed u and v of their texels fit 32 bits.
    const uint32_t* texels = s.texture.pixels;
    const size_t texelCount = static_cast<size_t>(s.texture.width) * s.texture.height;
    alphaRects_ = mode == kAlpha && s.textured && g_wideRows && s.texture.width < 32768 &&
                  s.texture.height < 32768 &&
                  (texels + texelCount <= s.colour ||
                   s.colour + static_cast<size_t>(s.pitch) * s.clipBottom <= texels);
    if (s.textured) {
        fn_ = kModes<true, false>[mode];
        fnPerspective_ = kModes<true, true>[mode];
    } else {
        fn_ = kModes<false, false>[mode];
        fnPerspective_ = kModes<false, false>[mode];
    }
}

void Rasteriser::Triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
    const RasterState& s = *state_;
    const RasterVertex* v[3] = {&a, &b, &c};
    int64_t X[3] = {Snap(a.x), Snap(b.x), Snap(c.x)};
    int64_t Y[3] = {Snap(a.y), Snap(b.y), Snap(c.y)};
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
    }
    int64_t minX = std::max<int64_t>(s.clipLeft, CeilDivSub(std::min({X[0], X[1], X[2]})));
    int64_t maxX = std::min<int64_t>(s.clipRight - 1, FloorDivSub(std::max({X[0], X[1], X[2]})));
    int64_t minY = std::max<int64_t>(s.clipTop, CeilDivSub(std::min({Y[0], Y[1], Y[2]})));
    int64_t maxY = std::min<int64_t>(s.clipBottom - 1, FloorDivSub(std::max({Y[0], Y[1], Y[2]})));
    if (minX > maxX || minY > maxY) return;

    Edge e[3];
    for (int k = 0; k < 3; ++k) {
        int n = (k + 1) % 3;
        e[k] = EdgeOf(X[k], Y[k], X[n], Y[n]);
    }

    // Attribute planes from the snapped positions.
    const double x0 = static_cast<double>(X[0]) / kSub, y0 = static_cast<double>(Y[0]) / kSub;
    const double x10 = static_cast<double>(X[1] - X[0]) / kSub,
                 y10 = static_cast<double>(Y[1] - Y[0]) / kSub;
    const double x20 = static_cast<double>(X[2] - X[0]) / kSub,
                 y20 = static_cast<double>(Y[2] - Y[0]) / kSub;
    const double inv = 1.0 / (x10 * y20 - x20 * y10);
    auto grad = [&](double a0, double a1, double a2, double& ddx, double& ddy) {
        ddx = ((a1 - a0) * y20 - (a2 - a0) * y10) * inv;
        ddy = ((a2 - a0) * x10 - (a1 - a0) * x20) * inv;
    };
    const bool persp = s.textured && !(v[0]->rhw == v[1]->rhw && v[1]->rhw == v[2]->rhw);
    const double tw = s.texture.width, th = s.texture.height;

    double col[4][3];
    for (int k = 0; k < 3; ++k) {
        col[0][k] = v[k]->b;
        col[1][k] = v[k]->g;
        col[2][k] = v[k]->r;
        col[3][k] = v[k]->a;
    }
    double cdx[4], cdy[4];
    for (int ch = 0; ch < 4; ++ch)
        grad(col[ch][0], col[ch][1], col[ch][2], cdx[ch], cdy[ch]);
    double zdx, zdy, fdx, fdy, udx = 0, udy = 0, vdx = 0, vdy = 0;
    grad(v[0]->z, v[1]->z, v[2]->z, zdx, zdy);
    grad(v[0]->fog, v[1]->fog, v[2]->fog, fdx, fdy);
    double uw[3], vw[3], rw[3], uwdx = 0, uwdy = 0, vwdx = 0, vwdy = 0, rdx = 0, rdy = 0;
    Span sp{};
    if (s.textured) {
        if (persp) {
            for (int k = 0; k < 3; ++k) {
                uw[k] = v[k]->u * v[k]->rhw;
                vw[k] = v[k]->v * v[k]->rhw;
                rw[k] = v[k]->rhw;
            }
            grad(uw[0], uw[1], uw[2], uwdx, uwdy);
            grad(vw[0], vw[1], vw[2], vwdx, vwdy);
            grad(rw[0], rw[1], rw[2], rdx, rdy);
        }
        grad(v[0]->u, v[1]->u, v[2]->u, udx, udy);
        grad(v[0]->v, v[1]->v, v[2]->v, vdx, vdy);
        double scale = std::max(
            {std::fabs(udx) * tw, std::fabs(udy) * tw, std::fabs(vdx) * th, std::fabs(vdy) * th});
        sp.linear = scale > 1.0 ? s.linearMin : s.linearMag;
    }
    for (int ch = 0; ch < 4; ++ch)
        sp.dc[ch] = RoundToInt(cdx[ch] * 65536.0);
    sp.dz = static_cast<float>(zdx);
    sp.dfog = static_cast<float>(fdx);
    sp.du = RoundToInt(udx * tw * 65536.0);
    sp.dv = RoundToInt(vdx * th * 65536.0);
    sp.duw = static_cast<float>(uwdx);
    sp.dvw = static_cast<float>(vwdx);
    sp.drhw = static_cast<float>(rdx);
    SpanFn fn = persp ? fnPerspective_ : fn_;

    const bool needZ = s.depth && (s.zTest || s.stencilOn);
    EdgeWalk walk[3];
    for (int k = 0; k < 3; ++k)
        walk[k].Start(e[k], minY);
    const bool constColour = cdx[0] == 0 && cdx[1] == 0 && cdx[2] == 0 && cdx[3] == 0 &&
                             cdy[0] == 0 && cdy[1] == 0 && cdy[2] == 0 && cdy[3] == 0;
    if (constColour)
        for (int ch = 0; ch < 4; ++ch)
            sp.c[ch] = RoundToInt(col[ch][0] * 65536.0);
    for (int64_t py = minY; py <= maxY; ++py) {
        int64_t xl = minX, xr = maxX;
        RowBounds(walk, 3, xl, xr);
        if (xl > xr) continue;
        const double ox = static_cast<double>(xl) - x0, oy = static_cast<double>(py) - y0;
        if (!constColour)
            for (int ch = 0; ch < 4; ++ch)
                sp.c[ch] = RoundToInt((col[ch][0] + cdx[ch] * ox + cdy[ch] * oy) * 65536.0);
        if (needZ) sp.z = static_cast<float>(v[0]->z + zdx * ox + zdy * oy);
        if (s.fogOn) sp.fog = static_cast<float>(v[0]->fog + fdx * ox + fdy * oy);
        if (s.textured) {
            sp.u = FloorFixed((v[0]->u + udx * ox + udy * oy) * tw + 0.5 / 65536.0);
            sp.v = FloorFixed((v[0]->v + vdx * ox + vdy * oy) * th + 0.5 / 65536.0);
            if (persp) {
                sp.uw = static_cast<float>(uw[0] + uwdx * ox + uwdy * oy);
                sp.vw = static_cast<float>(vw[0] + vwdx * ox + vwdy * oy);
                sp.rhw = static_cast<float>(rw[0] + rdx * ox + rdy * oy);
            }
        }
        fn(s, static_cast<int>(py), static_cast<int>(xl), static_cast<int>(xr) + 1, sp);
    }
}

namespace {

constexpr int kMaxRing = 257;

// The fan's ring snapped into X and Y, and the way its triangles wind (1 or -1); 0 unless the
// ring closes on itself round a strictly convex polygon that holds the centre.
int ConvexFanWinding(const RasterVertex& centre, const RasterVertex* ring, int n, int64_t* X,
                     int64_t* Y) {
    const int m = n - 1;  // triangles
    if (m < 3 || n > kMaxRing) return 0;
    for (int k = 0; k < n; ++k)
        X[k] = Snap(ring[k].x), Y[k] = Snap(ring[k].y);
    if (X[m] != X[0] || Y[m] != Y[0]) return 0;
    const int64_t cx = Snap(centre.x), cy = Snap(centre.y);
    // Every triangle wound the same way with area, every corner of the ring turning that way,
    // and the ring going round once (its edges turn from downwards to upwards twice): a convex
    // polygon with the centre strictly inside, which the triangles tile.
    int sign = 0, turns = 0, lastDy = 0;
    for (int k = 0; k < m; ++k) {
        const int64_t area = (X[k] - cx) * (Y[k + 1] - cy) - (X[k + 1] - cx) * (Y[k] - cy);
        const int64_t px = X[k] - X[(k + m - 1) % m], py = Y[k] - Y[(k + m - 1) % m];
        const int64_t qx = X[k + 1] - X[k], qy = Y[k + 1] - Y[k];
        const int64_t turn = px * qy - qx * py;
        const int areaSign = SignOf(area);
        if (areaSign == 0 || (sign != 0 && areaSign != sign)) return 0;
        sign = areaSign;
        if (SignOf(turn) != sign) return 0;
        const int dy = SignOf(qy);
        if (dy != 0) {
            if (lastDy != 0 && dy != lastDy) ++turns;
            lastDy = dy;
        }
    }
    for (int k = 0; k < m && lastDy != 0; ++k) {  // the change across the ring's join
        const int dy = SignOf(Y[k + 1] - Y[k]);
        if (dy == 0) continue;
        if (dy != lastDy) ++turns;
        break;
    }
    return turns == 2 ? sign : 0;
}

}  // namespace

bool Rasteriser::DrawsConvexFan(const RasterVertex& centre, const RasterVertex* ring, int n) const {
    int64_t X[kMaxRing], Y[kMaxRing];
    return !state_->textured && ConvexFanWinding(centre, ring, n, X, Y) != 0;
}

bool Rasteriser::ConvexFan(const RasterVertex& centre, const RasterVertex* ring, int n) {
    // A filled circle or ellipse: a ring of 24 or so points about its centre.
    const RasterState& s = *state_;
    const int m = n - 1;  // triangles
    if (s.textured) return false;
    int64_t X[kMaxRing], Y[kMaxRing];
    const int sign = ConvexFanWinding(centre, ring, n, X, Y);
    if (sign == 0) return false;

    int64_t minX = X[0], maxX = X[0], minY = Y[0], maxY = Y[0];
    for (int k = 1; k < m; ++k) {
        minX = std::min(minX, X[k]), maxX = std::max(maxX, X[k]);
        minY = std::min(minY, Y[k]), maxY = std::max(maxY, Y[k]);
    }
    minX = std::max<int64_t>(s.clipLeft, CeilDivSub(minX));
    maxX = std::min<int64_t>(s.clipRight - 1, FloorDivSub(maxX));
    minY = std::max<int64_t>(s.clipTop, CeilDivSub(minY));
    maxY = std::min<int64_t>(s.clipBottom - 1, FloorDivSub(maxY));
    if (minX > maxX || minY > maxY) return true;

    // Each ring edge as its triangle has it once wound with positive area, applied only to the
    // rows its end points span. Across the rest of the polygon's rows its line lies outside the
    // polygon, so it would narrow no row: a pixel centre on the line inside the polygon lies on
    // the edge itself, and so on one of its rows.
    Span sp{};
    ConstantAttributes(sp, centre);
    const ColourRowsFn colourRows = kColourRows[mode_];
    const uint32_t colour = ColourAt(sp, 0);
    constexpr int kBand = 128;  // rows bounded at once
    int64_t left[kBand], right[kBand];
    for (int64_t top = minY; top <= maxY; top += kBand) {
        const int rows = static_cast<int>(std::min<int64_t>(kBand, maxY - top + 1));
        std::fill_n(left, rows, minX);
        std::fill_n(right, rows, maxX);
        const int64_t bottom = top + rows - 1;
        for (int k = 0; k < m; ++k) {
            const int64_t first = std::max(top, CeilDivSub(std::min(Y[k], Y[k + 1])));
            const int64_t last = std::min(bottom, FloorDivSub(std::max(Y[k], Y[k + 1])));
            if (first > last) continue;
            const Edge e = sign > 0 ? EdgeOf(X[k], Y[k], X[k + 1], Y[k + 1])
                                    : EdgeOf(X[k + 1], Y[k + 1], X[k], Y[k]);
            EdgeWalk w;
            w.Start(e, first);
            const size_t from = static_cast<size_t>(first - top),
                         to = static_cast<size_t>(last - top);
            if (w.flat) {
                for (size_t r = from; r <= to; ++r, w.Next())
                    if (w.flatValue < 0) left[r] = maxX + 1;
            } else {
                int64_t* bound = w.left ? left : right;
                for (size_t r = from; r <= to; ++r, w.Next())
                    bound[r] = w.left ? std::max(bound[r], w.q) : std::min(bound[r], w.q);
            }
        }
        for (int r = 0; r < rows; ++r) {
            if (left[r] > right[r]) continue;
            if (colourRows)  // the row as its span would send it to the mode's colour rows
                colourRows(s.colour + static_cast<size_t>(top + r) * s.pitch + left[r],
                           static_cast<size_t>(s.pitch), 1,
                           static_cast<int>(right[r] - left[r] + 1), colour);
            else
                fn_(s, static_cast<int>(top + r), static_cast<int>(left[r]),
                    static_cast<int>(right[r]) + 1, sp);
        }
    }
    return true;
}

// Rect's pixels, its first row's span and its steps; false where it sets no pixel. Inline:
// every rectangle's, its results kept in registers.
[[gnu::always_inline]] inline bool Rasteriser::SetUpRect(const RasterVertex& tl,
                                                         const RasterVertex& br, RectSetUp& r,
                                                         int64_t argb) const {
    const RasterState& s = *state_;
    const int64_t XL = Snap(tl.x), XR = Snap(br.x), YT = Snap(tl.y), YB = Snap(br.y);
    if (XL >= XR || YT >= YB) return false;
    // Left and top edges take their pixel centres, right and bottom ones do not.
    r.minX = std::max<int64_t>(s.clipLeft, CeilDivSub(XL));
    r.maxX = std::min<int64_t>(s.clipRight, CeilDivSub(XR)) - 1;
    r.minY = std::max<int64_t>(s.clipTop, CeilDivSub(YT));
    r.maxY = std::min<int64_t>(s.clipBottom, CeilDivSub(YB)) - 1;
    if (r.minX > r.maxX || r.minY > r.maxY) return false;
    const double x0 = static_cast<double>(XL) / kSub;
    r.y0 = static_cast<double>(YT) / kSub;
    const double w = static_cast<double>(XR - XL) / kSub, h = static_cast<double>(YB - YT) / kSub;
    const double tw = s.texture.width, th = s.texture.height;
    const double udx = (static_cast<double>(br.u) - tl.u) / w;
    r.vdy = (static_cast<double>(br.v) - tl.v) / h;
    // No steps but u's, no v and no perspective form; the colour, depth and fog set below, and
    // u with its step where textured (field by field: a value-initialised Span is a string
    // store).
    Span& sp = r.sp;
    sp.dz = sp.dfog = 0;
    sp.dc[0] = sp.dc[1] = sp.dc[2] = sp.dc[3] = 0;
    sp.u = sp.v = sp.du = sp.dv = 0;
    sp.uw = sp.vw = sp.rhw = sp.duw = sp.dvw = sp.drhw = 0;
    sp.linear = false;
    if (argb >= 0) {
        // What ConstantAttributes rounds a whole channel to, without the rounding.
        for (int k = 0; k < 4; ++k)
            r.sp.c[k] = ((argb >> (8 * k)) & 255) << 16;
        r.sp.z = tl.z;
        r.sp.fog = tl.fog;
    } else {
        ConstantAttributes(r.sp, tl);
    }
    if (s.textured) {
        double scale = std::max(std::fabs(udx) * tw, std::fabs(r.vdy) * th);
        r.sp.linear = scale > 1.0 ? s.linearMin : s.linearMag;
        r.sp.du = RoundToInt(udx * tw * 65536.0);
        r.sp.u = FloorFixed((tl.u + udx * (static_cast<double>(r.minX) - x0)) * tw + 0.5 / 65536.0);
    }
    return true;
}

bool Rasteriser::CopiesWhole(const RasterVertex& tl, const RasterVertex& br) const {
    return mode_ == kOpaque && TexelForPixel(tl, br);
}

static_assert(static_cast<int>(Rasteriser::EWholeMode::kOver) == kOneInvSrcAlpha &&
              static_cast<int>(Rasteriser::EWholeMode::kMultiply) == kDestColourZero);

// Rect's rows, each the texture's row of its number taken whole and untinted, point sampled,
// onto a target of the texture's size that is not the texture.
bool Rasteriser::TexelForPixel(const RasterVertex& tl, const RasterVertex& br) const {
    const RasterState& s = *state_;
    const int w = s.texture.width, h = s.texture.height;
    if (!s.textured || s.texture.pixels == s.colour || s.clipLeft != 0 || s.clipTop != 0 ||
        s.clipRight != w || s.clipBottom != h || s.pitch != w)
        return false;
    RectSetUp r;
    if (!SetUpRect(tl, br, r) || r.minX != 0 || r.maxX != w - 1 || r.minY != 0 || r.maxY != h - 1 ||
        r.sp.linear || r.sp.du != 65536 || r.sp.u < 0 || r.sp.u >= 65536 ||
        (s.modulate && ColourAt(r.sp, 0) != 0xFFFFFFFFu))
        return false;
    // Each row's texels, as Rect finds them, the texture's row of the same number.
    const SWholeRows rows{tl.v, r.vdy, r.y0, h};
    const SWholeRows& last = wholeRows_;
    if (rows.v == last.v && rows.vdy == last.vdy && rows.y0 == last.y0 &&
        rows.height == last.height)
        return true;
    for (int64_t py = 0; py < h; ++py)
        if (FloorFixed((tl.v + r.vdy * (static_cast<double>(py) - r.y0)) * h + 0.5 / 65536.0) >>
                16 !=
            py)
            return false;
    wholeRows_ = rows;
    return true;
}

SOFT_WIDE bool Rasteriser::AlphaRectRows(const RasterVertex& tl, const RasterVertex& br,
                                         uint32_t argb, const uint16_t* opaqueRuns) const {
    return AlphaRectWide(*state_, tl, br, state_->modulate ? argb : 0xFFFFFFFFu, opaqueRuns);
}

void Rasteriser::Rect(const RasterVertex& tl, const RasterVertex& br, int64_t argb) {
    const RasterState& s = *state_;
    if (alphaRects_ && argb >= 0 && AlphaRectRows(tl, br, static_cast<uint32_t>(argb), nullptr))
        return;
    RectSetUp r;
    if (!SetUpRect(tl, br, r, argb)) return;
    // The one colour of every pixel, as ColourAt finds it in the span.
    const uint32_t colour = argb >= 0 ? static_cast<uint32_t>(argb) : ColourAt(r.sp, 0);
    const int64_t minX = r.minX, maxX = r.maxX, minY = r.minY, maxY = r.maxY;
    const double y0 = r.y0, vdy = r.vdy, th = s.texture.height;
    Span& sp = r.sp;
    auto rowV = [&](int64_t py) {
        return FloorFixed((tl.v + vdy * (static_cast<double>(py) - y0)) * th + 0.5 / 65536.0);
    };
    const int n = static_cast<int>(maxX - minX + 1);
    if (s.textured && HasPointRow(mode_) && !sp.linear) {
        // One colour over the whole rectangle: white, or a tint the rows apply.
        const uint32_t tint = s.modulate ? colour : 0xFFFFFFFFu;
        // All texels inside: the rows go straight to the row routine the span would use.
        const int64_t limU = int64_t{s.texture.width} << 16, limV = int64_t{s.texture.height} << 16;
        const int64_t uEnd = sp.u + sp.du * (n - 1), vTop = rowV(minY), vBottom = rowV(maxY);
        if (sp.u >= 0 && sp.u < limU && uEnd >= 0 && uEnd < limU && vTop >= 0 && vTop < limV &&
            vBottom >= 0 && vBottom < limV) {
            const size_t texW = static_cast<size_t>(s.texture.width);
            const RowFn row = kPointRows[mode_];
            // A texture apart from the target: no row reads texels where it writes, and each
            // blended row goes to the wide loop, as PointRow sends it.
            const uint32_t* texels = s.texture.pixels;
            const bool apart = texels + texW * static_cast<size_t>(s.texture.height) <= s.colour ||
                               s.colour + static_cast<size_t>(s.pitch) * s.clipBottom <= texels;
            const bool alphaRows = mode_ == kAlpha && g_wideRows && apart;
            // The texel rows of a batch of rows first: sums independent of each other, which
            // the processor overlaps, rather than one long chain ahead of each row.
            constexpr int kBatch = 32;
            size_t texRows[kBatch];
            for (int64_t top = minY; top <= maxY; top += kBatch) {
                const int rows = static_cast<int>(std::min<int64_t>(kBatch, maxY - top + 1));
                int k = g_wideRows ? TexelRowsWide(tl.v, vdy, y0, th, top, rows, texW, texRows) : 0;
                for (; k < rows; ++k)
                    texRows[k] = static_cast<size_t>(rowV(top + k) >> 16) * texW;
                uint32_t* out = s.colour + static_cast<size_t>(top) * s.pitch + minX;
                if (alphaRows) {
                    const auto rowsFn =
                        tint != 0xFFFFFFFFu ? &AlphaRowsWide<true> : &AlphaRowsWide<false>;
                    rowsFn(texels, texRows, rows, sp.u, sp.du, out, s.pitch, n, tint);
                    continue;
                }
                for (int k = 0; k < rows; ++k, out += s.pitch)
                    row(s.texture.pixels + texRows[k], sp.u, sp.du, out, n, tint);
            }
            return;
        }
    }
    if (!s.textured && mode_ != kGeneric) {
        // One colour over every row: the rows go straight to the mode's colour rows, as each
        // row's span would send them.
        kColourRows[mode_](s.colour + static_cast<size_t>(minY) * s.pitch + minX,
                           static_cast<size_t>(s.pitch), static_cast<int>(maxY - minY + 1), n,
                           colour);
        return;
    }
    for (int64_t py = minY; py <= maxY; ++py) {
        if (s.textured) sp.v = rowV(py);
        fn_(s, static_cast<int>(py), static_cast<int>(minX), static_cast<int>(maxX) + 1, sp);
    }
}

bool Rasteriser::CoversWhole(const RasterVertex& tl, const RasterVertex& br) const {
    static_assert(kOpaqueMode == kOpaque && kAlphaMode == kAlpha);
    const RasterState& s = *state_;
    if (mode_ != kOpaque) {
        // Blended by its own alpha, one colour wholly opaque leaves nothing of the target either.
        if (mode_ != kAlpha || s.textured) return false;
        Span sp{};
        ConstantAttributes(sp, tl);
        if (ColourAt(sp, 0) >> 24 != 255) return false;
    }
    return SpansClip(tl, br);
}

// Whether Rect's pixels are every pixel of the clip rectangle.
bool Rasteriser::SpansClip(const RasterVertex& tl, const RasterVertex& br) const {
    const RasterState& s = *state_;
    const int64_t XL = Snap(tl.x), XR = Snap(br.x), YT = Snap(tl.y), YB = Snap(br.y);
    if (XL >= XR || YT >= YB || s.clipLeft >= s.clipRight || s.clipTop >= s.clipBottom)
        return false;
    // Rect's own bounds: the first and one past the last pixel centre on each axis.
    return CeilDivSub(XL) <= s.clipLeft && CeilDivSub(XR) >= s.clipRight &&
           CeilDivSub(YT) <= s.clipTop && CeilDivSub(YB) >= s.clipBottom;
}

// Opaque black's square is itself: every channel but alpha gains nothing, alpha saturates.
bool Rasteriser::MakesOpaqueWhole(const RasterVertex& tl, const RasterVertex& br,
                                  int64_t argb) const {
    static_assert(kOpaqueFixMode == kSrcColourOne);
    if (state_->textured) return false;
    uint32_t colour = static_cast<uint32_t>(argb);
    if (argb < 0) {
        Span sp{};
        ConstantAttributes(sp, tl);
        colour = ColourAt(sp, 0);
    }
    return colour == 0xFF000000u && SpansClip(tl, br);
}

void Rasteriser::Pixel(const RasterVertex& p, int x, int y) {
    const RasterState& s = *state_;
    if (x < s.clipLeft || x >= s.clipRight || y < s.clipTop || y >= s.clipBottom) return;
    Span sp{};
    ConstantAttributes(sp, p);
    sp.u = FloorFixed(static_cast<double>(p.u) * s.texture.width + 0.5 / 65536.0);
    sp.v = FloorFixed(static_cast<double>(p.v) * s.texture.height + 0.5 / 65536.0);
    sp.linear = s.linearMag;
    fn_(s, y, x, x + 1, sp);
}

void Rasteriser::Point(const RasterVertex& p) {
    // A one-pixel square centred on the point, under the top-left rule.
    Pixel(p, static_cast<int>(std::ceil(p.x - 0.5f)), static_cast<int>(std::ceil(p.y - 0.5f)));
}

void Rasteriser::Line(const RasterVertex& a, const RasterVertex& b) {
    // Pixels from the start point's pixel up to, not including, the end point's pixel along the
    // major axis; the last pixel is left out so joined lines do not touch a pixel twice.
    float dx = b.x - a.x, dy = b.y - a.y;
    bool xMajor = std::fabs(dx) >= std::fabs(dy);
    float d = xMajor ? dx : dy;
    if (d == 0.0f) return;
    float start = xMajor ? a.x : a.y, end = xMajor ? b.x : b.y;
    int first = static_cast<int>(std::ceil(start - 0.5f));
    int last = static_cast<int>(std::ceil(end - 0.5f));
    int step = d > 0 ? 1 : -1;
    for (int m = first; m != last; m += step) {
        float t = std::clamp((static_cast<float>(m) - start) / d, 0.0f, 1.0f);
        RasterVertex p;
        p.x = a.x + dx * t;
        p.y = a.y + dy * t;
        p.z = a.z + (b.z - a.z) * t;
        p.rhw = a.rhw + (b.rhw - a.rhw) * t;
        p.r = a.r + (b.r - a.r) * t;
        p.g = a.g + (b.g - a.g) * t;
        p.b = a.b + (b.b - a.b) * t;
        p.a = a.a + (b.a - a.a) * t;
        p.u = a.u + (b.u - a.u) * t;
        p.v = a.v + (b.v - a.v) * t;
        p.fog = a.fog + (b.fog - a.fog) * t;
        int minor = static_cast<int>(std::ceil((xMajor ? p.y : p.x) - 0.5f));
        if (xMajor)
            Pixel(p, m, minor);
        else
            Pixel(p, minor, m);
    }
}

}  // namespace gfx::soft
