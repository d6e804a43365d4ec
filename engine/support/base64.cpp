// Base64 encoding and decoding.
#include "engine/support/base64.h"

namespace {

// A digit's value is its index here, so DigitOf must stay the exact inverse of this order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64_Encode(const uint8_t* bytes, size_t length) {
    std::string text;
    // Every started group of three bytes gives four characters: 4 bytes reserve (4 + 2) / 3 * 4 =
    // 8.
    text.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        const uint32_t b0 = bytes[i];
        // Bytes missing from the last group count as zero, and '=' replaces the characters they
        // alone would fill. The single byte 0x4D makes group 0x4D0000, digits 19 and 16, hence
        // "TQ==".
        const uint32_t b1 = i + 1 < length ? bytes[i + 1] : 0;
        const uint32_t b2 = i + 2 < length ? bytes[i + 2] : 0;
        const uint32_t group = b0 << 16 | b1 << 8 | b2;
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += i + 1 < length ? kAlphabet[group >> 6 & 63] : '=';
        text += i + 2 < length ? kAlphabet[group & 63] : '=';
    }
    return text;
}

size_t Base64_Decode(const char* text, uint8_t* out) {
    size_t written = 0;
    uint32_t bits = 0;
    int count = 0;
    for (const char* at = text; *at; ++at) {
        const int digit = DigitOf(*at);
        if (digit < 0) break;
        bits = bits << 6 | static_cast<uint32_t>(digit);
        count += 6;
        // At most one byte is ready per digit, since count is below 8 before each step. For "TQ=="
        // the second digit brings count to 12: bits is 1232, shifted by 4 gives 0x4D, and the four
        // leftover bits are dropped at '='.
        if (count >= 8) {
            count -= 8;
            out[written++] = static_cast<uint8_t>(bits >> count);
        }
    }
    return written;
}
