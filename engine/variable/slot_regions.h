// Which parts of an instance's slot block have been written: a block is thousands of slots
// and an instance writes a few, so its release clears only the regions marked.
#pragma once

#include <cstdint>

inline constexpr int kSlotRegionShift = 5;  // 32 slots, 512 bytes, to a region

// The bit of the region holding this slot: bit k for slots [32k, 32k + 32), the last bit for
// every slot from 32 * 63 on.
inline uint64_t SlotRegionBit(int32_t slot) {
    const int32_t region = slot >> kSlotRegionShift;
    return uint64_t(1) << (region < 63 ? region : 63);
}

// The slots of region `bit` in a block of `count`: [*begin, *end).
inline void SlotRegionRange(int bit, int32_t count, int32_t* begin, int32_t* end) {
    *begin = bit << kSlotRegionShift;
    const int32_t last = bit == 63 ? count : *begin + (int32_t(1) << kSlotRegionShift);
    *end = last < count ? last : count;
}
