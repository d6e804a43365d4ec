// Guarded, counted blocks over malloc.
#include "engine/platform/memory_manager.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/console_log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define DELVANIX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define DELVANIX_ASAN 1
#endif
#endif

namespace {

// Totals are statistics. Worker threads (audio loaders, HTTP) may allocate too, so they are
// atomics, but updated with a plain load and store: no locked instruction on the hot path of
// every string copy; concurrent updates from two threads may lose a count, never corrupt one.
std::atomic<int64_t> g_totalBytes{0};
std::atomic<int64_t> g_totalBlocks{0};
std::atomic<int64_t> g_blocksMade{0};

inline void AddTo(std::atomic<int64_t>& total, int64_t delta) {
    total.store(total.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
}

struct BlockHeader {
    uint32_t size;
    uint32_t tag1;
    uint32_t tag2;
    uint32_t reserved;
};
static_assert(sizeof(BlockHeader) == kMemoryHeaderSize);

constexpr uint32_t kSizeMask = 0x7fffffff;
constexpr uint32_t kInteriorFlag = 0x80000000;
constexpr uint32_t kInteriorMaxDistance = 8192;

[[noreturn]] void Stop(const char* what, const char* file, int line) {
    std::fprintf(stderr, "MemoryManager: %s (%s:%d)\n", what, file ? file : "?", line);
    std::fflush(nullptr);
    std::abort();
}

// Whether the bytes in front of a pointer may be read. A foreign pointer from malloc has
// the sanitizer's red zone there; reading it would be reported as an overflow.
bool CanReadBefore(const void* p, size_t bytes) {
    const auto address = reinterpret_cast<uintptr_t>(p);
    if (address < bytes + 4096) return false;
#ifdef DELVANIX_ASAN
    return __asan_region_is_poisoned(const_cast<char*>(static_cast<const char*>(p)) - bytes,
                                     bytes) == nullptr;
#else
    return true;
#endif
}

const BlockHeader* HeaderOf(const void* p) {
    return reinterpret_cast<const BlockHeader*>(static_cast<const char*>(p) - kMemoryHeaderSize);
}

bool IsOwnBlock(const void* p) {
    if (!p || !CanReadBefore(p, kMemoryHeaderSize)) return false;
    const BlockHeader* header = HeaderOf(p);
    return header->tag1 == kMemoryBlockTag1 && header->tag2 == kMemoryBlockTag2;
}

bool IsInteriorPointer(const void* p) {
    if (!p || !CanReadBefore(p, sizeof(uint32_t))) return false;
    uint32_t mark;
    std::memcpy(&mark, static_cast<const char*>(p) - sizeof(uint32_t), sizeof mark);
    if (!(mark & kInteriorFlag)) return false;
    const uint32_t distance = mark & kSizeMask;
    if (distance >= kInteriorMaxDistance || distance == 0) return false;
    return IsOwnBlock(static_cast<const char*>(p) - distance);
}

}  // namespace

void* MemoryManager_Allocate(size_t size, const char* file, int line, bool clear) {
    if (size == 0) return nullptr;
    if (size > kMemoryMaxBlockSize) Stop("block too large", file, line);
    void* raw =
        clear ? std::calloc(1, size + kMemoryHeaderSize) : std::malloc(size + kMemoryHeaderSize);
    if (!raw) Stop("out of memory", file, line);
    auto* header = static_cast<BlockHeader*>(raw);
    header->size = static_cast<uint32_t>(size);
    header->tag1 = kMemoryBlockTag1;
    header->tag2 = kMemoryBlockTag2;
    header->reserved = 0;
    AddTo(g_totalBytes, static_cast<int64_t>(size));
    AddTo(g_totalBlocks, 1);
    AddTo(g_blocksMade, 1);
    return static_cast<char*>(raw) + kMemoryHeaderSize;
}

void MemoryManager_Release(void* block) {
    if (!block) return;
    if (IsOwnBlock(block)) {
        auto* header = const_cast<BlockHeader*>(HeaderOf(block));
        AddTo(g_totalBytes, -static_cast<int64_t>(header->size & kSizeMask));
        AddTo(g_totalBlocks, -1);
        // Spoil the tags so a second release of the same block is seen as foreign.
        header->tag1 = 0;
        header->tag2 = 0;
        std::free(header);
        return;
    }
    if (IsInteriorPointer(block)) return;
    std::free(block);
}

void* MemoryManager_Resize(void* block, size_t size, const char* file, int line) {
    if (!block) return MemoryManager_Allocate(size, file, line, true);
    if (IsOwnBlock(block)) {
        const size_t old = HeaderOf(block)->size & kSizeMask;
        if (old >= size) return block;
        // Only the part past the old contents needs clearing.
        void* grown = MemoryManager_Allocate(size, file, line, false);
        std::memcpy(grown, block, old);
        std::memset(static_cast<char*>(grown) + old, 0, size - old);
        MemoryManager_Release(block);
        return grown;
    }
    if (IsInteriorPointer(block)) return block;
    Stop("resize of a block the manager does not own", file, line);
}

void MemoryManager_ResizeInPlace(void** block, size_t size, const char* file, int line) {
    *block = MemoryManager_Resize(*block, size, file, line);
}

size_t MemoryManager_BlockSize(const void* block) {
    if (!block) return 0;
    return HeaderOf(block)->size & kSizeMask;
}

bool MemoryManager_IsOwnBlock(const void* block) {
    return IsOwnBlock(block);
}

bool MemoryManager_IsBlock(const void* block) {
    return IsOwnBlock(block) || IsInteriorPointer(block);
}

int64_t MemoryManager_TotalBytes() {
    return g_totalBytes.load(std::memory_order_relaxed);
}
int64_t MemoryManager_TotalBlocks() {
    return g_totalBlocks.load(std::memory_order_relaxed);
}

int64_t MemoryManager_BlocksMade() {
    return g_blocksMade.load(std::memory_order_relaxed);
}

void MemoryManager_LogTotal() {
    const auto total = static_cast<unsigned long>(MemoryManager_TotalBytes());
    RunnerConsole().Output("Total memory used = %d(0x%08lx) bytes\n", static_cast<int>(total),
                           total);
}
