// Slot blocks from mapped pages. A fresh block taken from the allocator had to be cleared,
// 32 KB for each instance of a level beyond the most made before: most of the first level's
// making and of the first lake's. Untouched mapped pages read as zero and cost nothing until
// written, and an instance writes few of its slots, so a fresh block here costs nothing.
#include "engine/object/slot_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/code/vm_value.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DELVANIX_SLOT_BLOCKS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DELVANIX_SLOT_BLOCKS_ASAN 1
#endif
#ifdef DELVANIX_SLOT_BLOCKS_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr size_t kMappingBytes = size_t(16) << 20;
// Spare blocks beyond this many bytes of one size give their pages back to the system.
constexpr size_t kSpareBytesKept = size_t(64) << 20;
// A cache line between blocks: blocks of a whole number of pages laid end to end put the same
// slot of every instance in one cache set, and a pass over many instances' slot then misses
// on each. Under the address sanitizer the gap is poisoned, so a write past a block is caught.
constexpr size_t kGapBytes = 64;

struct SSlotPool {
    std::vector<VMValue*> spares;
    char* next = nullptr;  // the current mapping's untouched rest
    size_t left = 0;
};

// Never destroyed: the mappings are never unmapped, and a block may come back at exit.
std::map<int32_t, SSlotPool>& g_pools = *new std::map<int32_t, SSlotPool>;
int32_t g_lastCount = 0;
SSlotPool* g_lastPool = nullptr;  // the pool of g_lastCount: one size serves a whole game

SSlotPool& PoolOf(int32_t count) {
    if (count != g_lastCount || !g_lastPool) {
        g_lastPool = &g_pools[count];
        g_lastCount = count;
    }
    return *g_lastPool;
}

size_t BlockBytes(int32_t count) {
    return static_cast<size_t>(count) * sizeof(VMValue);
}

void MapMore(SSlotPool& pool, size_t stride) {
    const size_t bytes = std::max(kMappingBytes, stride);
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) {
        std::fprintf(stderr, "SlotBlocks: out of memory mapping %zu bytes\n", bytes);
        std::abort();
    }
#ifdef DELVANIX_SLOT_BLOCKS_ASAN
    // The leak check must see the heap values that live instances' slots point to.
    __lsan_register_root_region(mapped, bytes);
    ASAN_POISON_MEMORY_REGION(mapped, bytes);
#endif
    pool.next = static_cast<char*>(mapped);
    pool.left = bytes;
}

// The whole pages inside a block back to the system; they read as zero again.
void ReturnPages(VMValue* block, size_t bytes) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

VMValue* Carve(SSlotPool& pool, size_t bytes) {
    const size_t stride = ((bytes + 63) & ~size_t(63)) + kGapBytes;
    if (pool.left < stride) MapMore(pool, stride);
    auto* block = reinterpret_cast<VMValue*>(pool.next);
    pool.next += stride;
    pool.left -= stride;
    return block;
}

}  // namespace

VMValue* SlotBlocks_Take(int32_t count) {
    if (count <= 0) return nullptr;
    SSlotPool& pool = PoolOf(count);
    const size_t bytes = BlockBytes(count);
    VMValue* block;
    if (!pool.spares.empty()) {
        block = pool.spares.back();
        pool.spares.pop_back();
    } else {
        block = Carve(pool, bytes);
    }
#ifdef DELVANIX_SLOT_BLOCKS_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
    return block;
}

void SlotBlocks_Give(VMValue* block, int32_t count) {
    if (!block) return;
    SSlotPool& pool = PoolOf(count);
    const size_t bytes = BlockBytes(count);
    if ((pool.spares.size() + 1) * bytes > kSpareBytesKept) ReturnPages(block, bytes);
#ifdef DELVANIX_SLOT_BLOCKS_ASAN
    // A spare block is poisoned until taken again, so that a released instance's slots are
    // not read or written by whatever still holds it.
    ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
    pool.spares.push_back(block);
}

void SlotBlocks_Warm(int32_t count, size_t blocks) {
    if (count <= 0) return;
    SSlotPool& pool = PoolOf(count);
    const size_t bytes = BlockBytes(count);
    const size_t wanted = std::min(blocks, kSpareBytesKept / bytes);
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    if (pool.spares.size() >= wanted) return;
    // Taken last first: the blocks go to instances in the order of their addresses, as fresh
    // ones do.
    const size_t first = pool.spares.size();
    pool.spares.resize(wanted);
    for (size_t k = wanted; k-- > first;) {
        VMValue* block = Carve(pool, bytes);
#ifdef DELVANIX_SLOT_BLOCKS_ASAN
        ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
        // A zero written into each page makes the system give it now, still reading as zero.
        volatile char* const start = reinterpret_cast<char*>(block);
        const auto offset = reinterpret_cast<uintptr_t>(block) % page;
        for (size_t at = offset ? page - offset : 0; at < bytes; at += page)
            start[at] = 0;
        start[0] = 0;
#ifdef DELVANIX_SLOT_BLOCKS_ASAN
        ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
        pool.spares[k] = block;
    }
}
