// Table-driven reflected CRC-32 register, built once.
#include "engine/support/crc32.h"

#include <array>
#include <cstring>

namespace {

std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        // Each entry is the effect of eight single-bit steps on one byte value. For 128, seven
        // plain shifts leave 1, and the eighth gives 0xEDB88320.
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// A function-local static: built exactly once, thread-safely, before its first use.
const std::array<uint32_t, 256>& Table() {
    static const std::array<uint32_t, 256> table = MakeTable();
    return table;
}

}  // namespace

void Crc_BuildTable() {
    // Touching the table forces its construction now; further calls change nothing.
    Table();
}

uint32_t Crc_HashBytes(const void* bytes, size_t length) {
    const auto& table = Table();
    const auto* p = static_cast<const uint8_t*>(bytes);
    // With length 0 this start value is the result. One zero byte selects entry 0xFF and gives
    // 0x2D02EF8D ^ 0x00FFFFFF = 0x2DFD1072.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

uint32_t Crc_HashString(const char* text) {
    return text ? Crc_HashBytes(text, std::strlen(text)) : 0xFFFFFFFFu;
}
