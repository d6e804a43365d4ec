// Counts every heap allocation of the benchmark program.
#include "bench/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Initialised at compile time, so allocations made by other files' static constructors are counted
// too.
std::atomic<long> g_allocations{0};
}  // namespace

long Bench_HeapAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so an empty request asks for one byte and null means failure
    // only.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
