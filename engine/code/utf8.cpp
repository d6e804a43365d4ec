// Decoding and encoding of the runner's 16-bit UTF-8 characters.
#include "engine/code/utf8.h"

// Steps through text by lead byte. UTF8_DecodeChar, UTF8_ByteOffset and UTF8_Length take their
// stride from UTF8_CharBytes, so counts, offsets and decoded characters agree even on malformed
// text; a change to the stride must stay in this one place. A stray byte 0x80 counts as a lead of
// two, and a four-byte lead such as 0xF0 as one of three.
size_t UTF8_CharBytes(unsigned char lead) {
    if ((lead & 0x80) == 0) return 1;
    return (lead & 0x20) == 0 ? 2 : 3;
}

uint16_t UTF8_DecodeChar(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return 0;
    // Bytes missing at the end read as 0, so a cut sequence still yields a code.
    const auto byte = [&](size_t i) -> unsigned {
        return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0u;
    };
    const unsigned lead = byte(0);
    const size_t length = UTF8_CharBytes(static_cast<unsigned char>(lead));
    unsigned code = lead;
    if (length == 2) code = ((lead & 0x1f) << 6) | (byte(1) & 0x3f);
    // E2 82 AC gives 0x2000, 0x80 and 0x2C, together 0x20AC.
    if (length == 3) code = ((lead & 0x0f) << 12) | ((byte(1) & 0x3f) << 6) | (byte(2) & 0x3f);
    // A sequence cut short by the end of the text ends the walk there.
    pos = pos + length < text.size() ? pos + length : text.size();
    return static_cast<uint16_t>(code);
}

void UTF8_EncodeChar(std::string& out, uint16_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xe0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    }
}

size_t UTF8_ByteOffset(std::string_view text, size_t index) {
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < text.size(); ++i) {
        pos += UTF8_CharBytes(static_cast<unsigned char>(text[pos]));
    }
    // A cut last character can carry pos past the end; the clamp keeps the offset valid for substr
    // and insert.
    return pos < text.size() ? pos : text.size();
}

size_t UTF8_Length(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) {
        pos += UTF8_CharBytes(static_cast<unsigned char>(text[pos]));
    }
    return count;
}

size_t Utf16_Length(const uint16_t* text, size_t limit) {
    size_t length = 0;
    // The limit is tested first, so text[limit] is never read.
    while (length < limit && text[length] != 0)
        ++length;
    return length;
}

int UTF8_CompareN(std::string_view a, std::string_view b, size_t n) {
    size_t pa = 0, pb = 0;
    for (size_t i = 0; i < n; ++i) {
        const int ca = UTF8_DecodeChar(a, pa);
        const int cb = UTF8_DecodeChar(b, pb);
        // Codes have 16 bits, so the difference fits an int.
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;  // both ended
    }
    return 0;
}
