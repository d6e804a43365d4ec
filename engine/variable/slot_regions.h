// Which parts of an instance's slot block have been written: a block is thousands of slots
// and an instance writes a few, so its release clears only the regions marked.
#pragma once

#include <cstdint>

inline constexpr int kSlotRegionShift = 5;  // 32 slots, 512 bytes, to a region
inline constexpr int32_t kSlotRegionSlots = int32_t(1) << kSlotRegionShift;
// The bits wrap: region k and every 64th one after it share bit k, so a block past 2048 slots
// clears more on release. A bit found by a shift alone keeps a write's test to one instruction.
inline constexpr int32_t kSlotRegionWrap = 64 * kSlotRegionSlots;

// The bit of the regions holding this slot: bit k for slots [32k, 32k + 32) and each 2048th
// slot on from those.
inline int SlotRegionIndex(int32_t slot) {
    return int((uint32_t(slot) >> kSlotRegionShift) & 63);
}
inline uint64_t SlotRegionBit(int32_t slot) {
    return uint64_t(1) << SlotRegionIndex(slot);
}

// What a slot's spare word holds once its region is marked (a fresh block holds 0), so a
// write can see with the kind word it loads anyway that no mark is needed. Only a slot whose
// region is marked holds it: a release clears every slot of a marked region that is not all
// zero bytes, this word with it.
inline constexpr uint32_t kSlotMarked = 1;

// Calls visit(begin, end) for each run [begin, end) of a block of `count` slots under `bit`.
template <typename Visit>
inline void SlotRegionRanges(int bit, int32_t count, Visit visit) {
    for (int32_t begin = bit * kSlotRegionSlots; begin < count; begin += kSlotRegionWrap)
        visit(begin, begin + kSlotRegionSlots < count ? begin + kSlotRegionSlots : count);
}
