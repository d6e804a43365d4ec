// Colour conversions shared by the drawing state, the primitives and the colour builtins.
#include "engine/graphics/device/colour.h"

#include <algorithm>
#include <cmath>

#include "engine/code/value_rules.h"

namespace {

// Converts colours between packed script and device layouts, blends them, and turns them into hue,
// saturation and value bytes and back. Script colours keep red in the low byte and device colours
// keep it in the third, so the packing functions differ mainly in which byte goes where. The hue
// conversions work in floats from 0 to 1 and come back to bytes through the rounding and clamping
// helpers at the top. Nothing here holds state, so the calls can come in any order.
int ClampByte(int v) {
    if (v > 254) return 255;
    return v < 0 ? 0 : v;
}
// Rounds to the nearest byte, unlike Colour_UnitToByte: 0.5 gives 127.5 + 0.5, so 128.
int ToByte(float x) {
    return ClampByte(static_cast<int>(x * 255.0f + 0.5f));
}

}  // namespace

int Colour_UnitToByte(float alpha) {
    // The range and NaN tests must precede the cast, since converting such a float to int can be
    // undefined. Values inside the range are cut, not rounded: 0.5 gives 127.
    if (alpha > 1) return 255;
    if (alpha < 0 || std::isnan(alpha)) return 0;
    return static_cast<int>(alpha * 255.0f);
}

uint32_t Colour_ToARGB(uint32_t c, int alphaByte) {
    // Red and blue change places and green stays: script red 0x0000FF with alpha 255 becomes
    // 0xFFFF0000. The top byte of c is dropped.
    return static_cast<uint32_t>(alphaByte & 0xFF) << 24 | (c & 0xFF) << 16 | (c & 0xFF00) |
           (c >> 16 & 0xFF);
}

uint32_t Colour_SetAlpha(uint32_t colour, int alphaByte) {
    return (colour & 0xFFFFFF) | static_cast<uint32_t>(alphaByte & 0xFF) << 24;
}

uint32_t Colour_Merge(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    // Mixed in single precision, as the amount comes: in double some channels land a hair
    // past a half and round the other way.
    for (int shift = 0; shift < 24; shift += 8) {
        const float ca = static_cast<float>(a >> shift & 0xFF),
                    cb = static_cast<float>(b >> shift & 0xFF);
        // A weight of 0 gives a's channel and 1 gives b's; 0 and 200 at 0.25 give 50. The mask
        // below keeps a channel from spilling into its neighbours, and the top byte of the result
        // stays 0.
        const float mixed = ca * (1.0f - t) + cb * t;
        out |= (static_cast<uint32_t>(Real_RoundToInt32(static_cast<double>(mixed))) & 0xFF)
               << shift;
    }
    return out;
}

SHSVTriple Colour_MakeHSVTriple(int hue, int saturation, int value) {
    // Values wrap instead of clamping: 256 becomes 0 and -1 becomes 255.
    return {static_cast<uint8_t>(hue & 0xFF), static_cast<uint8_t>(saturation & 0xFF),
            static_cast<uint8_t>(value & 0xFF)};
}

void Colour_HSVTripleFromArgs(SHSVTriple* triple, int a, int b, int c) {
    *triple = Colour_MakeHSVTriple(c, b, a);
}

uint32_t Colour_PackTriple(SHSVTriple t) {
    return uint32_t{t.hue} << 16 | uint32_t{t.saturation} << 8 | t.value;
}

SHSVTriple Colour_RGBToHSV(int red, int green, int blue) {
    float r = static_cast<float>(red) / 255.0f, g = static_cast<float>(green) / 255.0f,
          b = static_cast<float>(blue) / 255.0f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    float value = mx, saturation = mx != 0 ? (mx - mn) / mx : 0, hue = 0;
    // Black would divide by a zero maximum and greys by a zero spread, so both skip this and keep
    // hue 0.
    if (mx != 0 && saturation != 0) {
        float d = mx - mn;
        // Exact comparison works because mx is a copy of one of the three. Red wins ties: yellow
        // (255, 255, 0) gives (1 - 0) * 60 = 60 degrees, stored as byte 43.
        if (r == mx)
            hue = (g - b) * 60.0f / d;
        else if (g != mx)
            hue = (r - g) * 60.0f / d + 240.0f;
        else
            hue = (b - r) * 60.0f / d + 120.0f;
        // Only the red branch can go negative: magenta (255, 0, 255) gives -60, which becomes 300.
        if (hue < 0) hue += 360.0f;
    }
    // Scaled in this order: dividing by 360 first moves thousands of hues one byte down.
    return {static_cast<uint8_t>(ClampByte(static_cast<int>(hue * 255.0f / 360.0f + 0.5f))),
            static_cast<uint8_t>(ToByte(saturation)), static_cast<uint8_t>(ToByte(value))};
}

uint32_t Colour_HSVToRGB(SHSVTriple triple) {
    float s = static_cast<float>(triple.saturation) / 255.0f;
    float v = static_cast<float>(triple.value) / 255.0f;
    float r = v, g = v, b = v;
    if (s != 0) {
        float h = static_cast<float>(triple.hue) * 360.0f / 255.0f;
        // Hue byte 255 scales to 360 degrees and wraps to 0, so bytes 0 and 255 are both red. It
        // also keeps the sector below within 0 to 5.
        if (h >= 360.0f) h = 0;
        h /= 60.0f;
        // The whole part picks one of six 60-degree sectors and f is the position inside it. Hue
        // byte 170 is 240 degrees, so i is 4 and f is 0; at full saturation and value that gives
        // pure blue, 0xFF0000.
        int i = static_cast<int>(h);
        float f = h - static_cast<float>(i);
        float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (i) {
            case 0:
                r = v, g = t, b = p;
                break;
            case 1:
                r = q, g = v, b = p;
                break;
            case 2:
                r = p, g = v, b = t;
                break;
            case 3:
                r = p, g = q, b = v;
                break;
            case 4:
                r = t, g = p, b = v;
                break;
            default:
                r = v, g = p, b = q;
                break;
        }
    }
    return static_cast<uint32_t>(ToByte(r)) | static_cast<uint32_t>(ToByte(g)) << 8 |
           static_cast<uint32_t>(ToByte(b)) << 16;
}

SHSVTriple Colour_GetHSV(uint32_t c) {
    return Colour_RGBToHSV(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF),
                           static_cast<int>(c >> 16 & 0xFF));
}

// Going to bytes and back is not exact: yellow 0x00FFFF has hue byte 43, about 60.7 degrees, and
// returns as 0x00FFFC.
uint32_t Colour_FromHSV(SHSVTriple triple) {
    return Colour_HSVToRGB(triple);
}

float Graphics_Floor(float x) {
    return std::floor(x);
}
