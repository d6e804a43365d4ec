// Replay files for the tests: headers and slot tables built byte by byte, and the fields of a
// file read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game_test {

inline std::string U32Bytes(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
inline uint32_t U32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k)
        v = v * 256 + static_cast<unsigned char>(bytes.at(at + k));
    return v;
}

// A replay's header and slot table, then the frame data as given.
inline std::string ReplayBytes(uint32_t game, uint32_t version, uint32_t frames,
                               const std::vector<int>& slots, const std::string& data = "",
                               uint32_t seed = 77) {
    std::string bytes("\0replay\0", 8);
    bytes += U32Bytes(game) + U32Bytes(version) + U32Bytes(frames) + U32Bytes(1000) +
             U32Bytes(1001) + U32Bytes(seed);
    bytes += char(slots.size());
    for (int slot : slots)
        bytes += char(slot);
    return bytes + data;
}

}  // namespace game_test
