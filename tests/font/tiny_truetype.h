// A tiny TrueType font made in memory: 16 units per em, a space and a box for 'A', enough
// tables for FreeType to open, size, map and render it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace font_test {

class CBigEndian {
public:
    void U16(uint32_t v) {
        bytes.push_back(uint8_t(v >> 8));
        bytes.push_back(uint8_t(v));
    }
    void U32(uint32_t v) {
        U16(v >> 16);
        U16(v & 0xFFFF);
    }
    void Pad4() {
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
    std::vector<uint8_t> bytes;
};

inline uint32_t TableChecksum(const std::vector<uint8_t>& t) {
    uint32_t sum = 0;
    for (size_t i = 0; i < t.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < t.size() ? t[i + k] : 0);
        sum += word;
    }
    return sum;
}

// Glyph 0 empty, 1 the box of 'A' (units 2..10 across, 0..12 up), 2 the space.
inline std::vector<uint8_t> TinyTrueTypeFont() {
    struct STable {
        const char* tag;
        CBigEndian data;
    };
    std::vector<STable> tables;
    auto table = [&](const char* tag) -> CBigEndian& {
        tables.push_back({tag, {}});
        return tables.back().data;
    };
    {
        CBigEndian& t = table("cmap");
        t.U16(0), t.U16(1);                      // version, one subtable
        t.U16(3), t.U16(1), t.U32(12);           // Windows Unicode BMP
        t.U16(4), t.U16(40), t.U16(0);           // format 4, length, language
        t.U16(6), t.U16(4), t.U16(1), t.U16(2);  // 3 segments
        t.U16(32), t.U16(65), t.U16(0xFFFF);     // end codes
        t.U16(0);
        t.U16(32), t.U16(65), t.U16(0xFFFF);                         // start codes
        t.U16(uint16_t(2 - 32)), t.U16(uint16_t(1 - 65)), t.U16(1);  // deltas
        t.U16(0), t.U16(0), t.U16(0);                                // range offsets
    }
    {
        CBigEndian& t = table("glyf");
        t.U16(1), t.U16(2), t.U16(0), t.U16(10), t.U16(12);  // one contour and its box
        t.U16(3), t.U16(0);                                  // last point, no instructions
        for (int i = 0; i < 4; ++i)
            t.bytes.push_back(0x01);  // on the curve, 16-bit deltas
        t.U16(2), t.U16(0), t.U16(8), t.U16(0);
        t.U16(0), t.U16(12), t.U16(0), t.U16(uint16_t(-12));
        t.Pad4();
    }
    {
        CBigEndian& t = table("head");
        t.U32(0x00010000), t.U32(0x00010000), t.U32(0), t.U32(0x5F0F3CF5);
        t.U16(0x000B), t.U16(16);
        for (int i = 0; i < 4; ++i)
            t.U32(0);                              // created, modified
        t.U16(0), t.U16(0), t.U16(12), t.U16(12);  // box of all glyphs
        t.U16(0), t.U16(8), t.U16(2), t.U16(0), t.U16(0);
    }
    {
        CBigEndian& t = table("hhea");
        t.U32(0x00010000), t.U16(14), t.U16(uint16_t(-2)), t.U16(0), t.U16(12);
        t.U16(0), t.U16(2), t.U16(10), t.U16(1), t.U16(0), t.U16(0);
        for (int i = 0; i < 5; ++i)
            t.U16(0);
        t.U16(3);  // metrics for every glyph
    }
    {
        CBigEndian& t = table("hmtx");
        t.U16(12), t.U16(0), t.U16(12), t.U16(2), t.U16(6), t.U16(0);
    }
    {
        CBigEndian& t = table("loca");
        t.U16(0), t.U16(0), t.U16(18), t.U16(18);
    }
    {
        CBigEndian& t = table("maxp");
        t.U32(0x00010000), t.U16(3), t.U16(4), t.U16(1);
        for (int i = 0; i < 11; ++i)
            t.U16(i == 2 ? 2 : 0);  // two zones, the rest none
    }
    {
        CBigEndian& t = table("name");
        t.U16(0), t.U16(0), t.U16(6);
    }
    {
        CBigEndian& t = table("post");
        t.U32(0x00030000);
        for (int i = 0; i < 7; ++i)
            t.U32(0);
    }
    CBigEndian file;
    const uint32_t count = uint32_t(tables.size());
    file.U32(0x00010000), file.U16(count), file.U16(128), file.U16(3), file.U16(count * 16 - 128);
    uint32_t offset = 12 + 16 * count;
    for (STable& t : tables) {
        t.data.Pad4();
        for (int i = 0; i < 4; ++i)
            file.bytes.push_back(uint8_t(t.tag[i]));
        file.U32(TableChecksum(t.data.bytes));
        file.U32(offset);
        file.U32(uint32_t(t.data.bytes.size()));
        offset += uint32_t(t.data.bytes.size());
    }
    for (const STable& t : tables)
        file.bytes.insert(file.bytes.end(), t.data.bytes.begin(), t.data.bytes.end());
    return file.bytes;
}

}  // namespace font_test
