// The program's heap allocations so far (operator new is counted for the benchmarks that
// report allocations per call).
#pragma once

long Bench_HeapAllocations();
