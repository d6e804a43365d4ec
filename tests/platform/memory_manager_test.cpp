/*
 * Exercises the memory manager through its allocation macros and its functions for resizing,
 * releasing and inspecting blocks. A block is preceded by a 16-byte header, which some tests read
 * or alter directly to show how a pointer is recognised and its size found. The byte and block
 * totals are shared by the whole process, so tests compare them with values taken at their start
 * and release what they allocate.
 */
#include "engine/platform/memory_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/console_log.h"

namespace {

TEST(MemoryManager, ZeroBytesGiveNullAndCountNothing) {
    const int64_t bytes = MemoryManager_TotalBytes();
    EXPECT_EQ(MEM_ALLOC(0), nullptr);
    EXPECT_EQ(MemoryManager_Resize(nullptr, 0, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(MemoryManager_TotalBytes(), bytes);
    MemoryManager_Release(nullptr);
    EXPECT_EQ(MemoryManager_BlockSize(nullptr), 0u);
    EXPECT_FALSE(MemoryManager_IsBlock(nullptr));
}

TEST(MemoryManager, HeaderCarriesSizeAndGuards) {
    void* block = MEM_ALLOC(10);
    uint32_t header[4];
    // The header ends where the caller's memory begins; copying it out avoids reading it through a
    // pointer of another type.
    std::memcpy(header, static_cast<char*>(block) - 16, sizeof header);
    EXPECT_EQ(header[0], 10u);
    EXPECT_EQ(header[1], 0xdeadc0de);
    EXPECT_EQ(header[2], 0xbaadb00b);
    EXPECT_EQ(header[3], 0u);
    EXPECT_TRUE(MemoryManager_IsBlock(block));
    MemoryManager_Release(block);
}

TEST(MemoryManager, ResizeNeverShrinksAndZeroFillsGrowth) {
    const int64_t bytes = MemoryManager_TotalBytes();
    const int64_t blocks = MemoryManager_TotalBlocks();
    auto* block = static_cast<unsigned char*>(MEM_ALLOC(10));
    std::memset(block, 0xab, 10);
    // A request below the current size, zero included, returns the same block with its size still
    // 10, so resizing to zero does not release it.
    EXPECT_EQ(MemoryManager_Resize(block, 4, __FILE__, __LINE__), block);
    EXPECT_EQ(MemoryManager_Resize(block, 0, __FILE__, __LINE__), block);
    EXPECT_EQ(MemoryManager_BlockSize(block), 10u);

    // The macro stores the result back in its argument, since growth may move the block.
    MEM_RESIZE(block, 20);
    EXPECT_EQ(MemoryManager_BlockSize(block), 20u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(block[i], 0xab) << i;
    for (int i = 10; i < 20; ++i)
        EXPECT_EQ(block[i], 0) << i;
    // Growth replaces the old size in the total: 20 bytes more than at the start, not 10 + 20, and
    // still one block.
    EXPECT_EQ(MemoryManager_TotalBytes(), bytes + 20);
    EXPECT_EQ(MemoryManager_TotalBlocks(), blocks + 1);

    MemoryManager_Release(block);
    EXPECT_EQ(MemoryManager_TotalBytes(), bytes);
    EXPECT_EQ(MemoryManager_TotalBlocks(), blocks);
}

TEST(MemoryManager, ClearedAllocationAndFreshResizeAreZero) {
    auto* cleared = static_cast<unsigned char*>(MEM_ALLOC_CLEAR(64));
    unsigned char* fresh = nullptr;
    // Resizing a null pointer allocates, and all 64 bytes count as growth, so they come back
    // zeroed.
    MEM_RESIZE(fresh, 64);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(cleared[i], 0);
        EXPECT_EQ(fresh[i], 0);
    }
    MemoryManager_Release(cleared);
    MemoryManager_Release(fresh);
}

TEST(MemoryManager, BlockSizeIgnoresTheTopBit) {
    auto* block = static_cast<char*>(MEM_ALLOC(12));
    uint32_t size;
    std::memcpy(&size, block - 16, 4);
    // The stored size becomes 0x8000000c, yet the block must still report 12.
    size |= 0x80000000u;
    std::memcpy(block - 16, &size, 4);
    EXPECT_EQ(MemoryManager_BlockSize(block), 12u);
    // The header is put back as it was before the manager releases the block.
    size &= 0x7fffffffu;
    std::memcpy(block - 16, &size, 4);
    MemoryManager_Release(block);
}

TEST(MemoryManager, ForeignPointersGoToThePlatform) {
    const int64_t bytes = MemoryManager_TotalBytes();
    void* foreign = std::malloc(32);
    EXPECT_FALSE(MemoryManager_IsBlock(foreign));
    MemoryManager_Release(foreign);  // freed by the platform; the sanitizer sees no leak
    EXPECT_EQ(MemoryManager_TotalBytes(), bytes);
}

TEST(MemoryManager, InteriorPointersAreRecognisedAndNeverReleased) {
    auto* block = static_cast<char*>(MEM_ALLOC_CLEAR(64));
    // The mark lands in the four bytes just before the interior pointer, where a real block's
    // header has its zero word. Its low part, 16, equals the distance back to the block's start.
    const uint32_t mark = 0x80000000u | 16;
    std::memcpy(block + 12, &mark, 4);
    char* interior = block + 16;
    EXPECT_TRUE(MemoryManager_IsBlock(interior));
    const int64_t blocks = MemoryManager_TotalBlocks();
    MemoryManager_Release(interior);
    EXPECT_EQ(MemoryManager_TotalBlocks(), blocks);
    // Even a request larger than the whole block hands the interior pointer back unchanged.
    EXPECT_EQ(MemoryManager_Resize(interior, 1000, __FILE__, __LINE__), interior);
    MemoryManager_Release(block);
}

// Unlike release, which passes a foreign pointer on, resizing one ends the process. Pointing 32
// bytes into the array keeps the 16 bytes before the pointer inside it.
TEST(MemoryManagerDeathTest, ResizingAForeignPointerStops) {
    EXPECT_DEATH(
        {
            static char foreign[64];
            MemoryManager_Resize(foreign + 32, 128, __FILE__, __LINE__);
        },
        "does not own");
}

TEST(MemoryManager, LogsTheTotal) {
    std::string logged;
    // The runner's console is shared, so its former sink is kept and put back before the local
    // string goes away.
    auto previous = RunnerConsole().SetSink([&](std::string_view line) { logged.append(line); });
    RunnerConsole().SetEchoToStdout(false);
    MemoryManager_LogTotal();
    RunnerConsole().SetSink(std::move(previous));
    RunnerConsole().SetEchoToStdout(true);
    const auto total = static_cast<unsigned long>(MemoryManager_TotalBytes());
    char expected[80];
    // The total appears in decimal and in hex padded to eight digits: 4096 would print as
    // 4096(0x00001000).
    std::snprintf(expected, sizeof expected, "Total memory used = %d(0x%08lx) bytes\n",
                  static_cast<int>(total), total);
    EXPECT_EQ(logged, expected);
}

}  // namespace
