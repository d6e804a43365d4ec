// The runner's allocator of plain memory: counted blocks behind a 16-byte guarded header.
// Resizing never shrinks a block and zero-fills what it adds, which growable tables rely on.
#pragma once

#include <cstddef>
#include <cstdint>

// Header words in front of every block: {size, kBlockTag1, kBlockTag2, 0}.
inline constexpr uint32_t kMemoryBlockTag1 = 0xdeadc0de;
inline constexpr uint32_t kMemoryBlockTag2 = 0xbaadb00b;
inline constexpr size_t kMemoryHeaderSize = 16;
// The size word holds 31 bits; larger requests stop the program.
inline constexpr size_t kMemoryMaxBlockSize = 0x7fffffff;

// Null for size 0. The source file and line name the caller for diagnosis only.
void* MemoryManager_Allocate(size_t size, const char* file, int line, bool clear);
// Null: nothing. Manager block: freed and uncounted. Interior pointer: nothing.
// Any other pointer goes to the platform's free().
void MemoryManager_Release(void* block);
// Null gives a new zero-filled block; a block at least as large comes back unchanged;
// a smaller one is replaced by a zero-filled larger copy. A foreign pointer stops the program.
void* MemoryManager_Resize(void* block, size_t size, const char* file, int line);
// Resize through the caller's pointer variable.
void MemoryManager_ResizeInPlace(void** block, size_t size, const char* file, int line);
template <typename T>
inline void MemoryManager_ResizeInPlace(T** block, size_t size, const char* file, int line) {
    *block = static_cast<T*>(MemoryManager_Resize(*block, size, file, line));
}
// The size word of the block's header (low 31 bits); 0 for null.
size_t MemoryManager_BlockSize(const void* block);
// True for a manager block or an interior pointer into one.
bool MemoryManager_IsBlock(const void* block);
// True only for the start of a block this manager allocated (not an interior pointer).
bool MemoryManager_IsOwnBlock(const void* block);

// Running totals of the live blocks.
int64_t MemoryManager_TotalBytes();
int64_t MemoryManager_TotalBlocks();
// Every block made so far, released or not (allocation counts of benchmarks).
int64_t MemoryManager_BlocksMade();
// "Total memory used = %d(0x%08lx) bytes\n" on the runner console.
void MemoryManager_LogTotal();

#define MEM_ALLOC(size) MemoryManager_Allocate((size), __FILE__, __LINE__, false)
#define MEM_ALLOC_CLEAR(size) MemoryManager_Allocate((size), __FILE__, __LINE__, true)
#define MEM_RESIZE(pointer, size) \
    MemoryManager_ResizeInPlace(&(pointer), (size), __FILE__, __LINE__)
