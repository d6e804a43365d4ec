// Slot blocks made ready ahead of need: resident before they are taken, zero when taken, and
// taken in the order of their addresses.
#include "engine/object/slot_blocks.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "engine/code/vm_value.h"

namespace {

// Whether every page under the block is in memory.
bool Resident(const VMValue* block, size_t bytes) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(block) & ~(page - 1);
    const auto end = reinterpret_cast<uintptr_t>(block) + bytes;
    std::vector<unsigned char> in((end - begin + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(begin), end - begin, in.data()) != 0) return false;
    for (unsigned char flags : in)
        if (!(flags & 1)) return false;
    return true;
}

TEST(SlotBlocks, WarmedBlocksAreResidentZeroAndInAddressOrderWhenTaken) {
    constexpr int32_t kCount = 771;  // a size no other test uses, so the pool starts empty
    constexpr size_t kBytes = kCount * sizeof(VMValue);
    constexpr int kBlocks = 40;
    SlotBlocks_Warm(kCount, kBlocks);
    std::vector<VMValue*> taken;
    for (int k = 0; k < kBlocks; ++k) {
        VMValue* block = SlotBlocks_Take(kCount);
        EXPECT_TRUE(Resident(block, kBytes)) << k;
        const auto* bytes = reinterpret_cast<const unsigned char*>(block);
        size_t nonZero = 0;
        for (size_t at = 0; at < kBytes; ++at)
            nonZero += bytes[at] != 0;
        EXPECT_EQ(nonZero, 0u) << k;
        // In the order of their addresses, as fresh blocks are carved: walks over instances
        // made one after another go forward in memory.
        if (!taken.empty()) EXPECT_LT(taken.back(), block) << k;
        taken.push_back(block);
    }
    for (VMValue* block : taken)
        SlotBlocks_Give(block, kCount);
    // Warming again to what the pool already holds makes nothing new.
    SlotBlocks_Warm(kCount, kBlocks);
    for (int k = 0; k < kBlocks; ++k)
        EXPECT_EQ(SlotBlocks_Take(kCount), taken[kBlocks - 1 - k]);
    for (VMValue* block : taken)
        SlotBlocks_Give(block, kCount);
}

}  // namespace
