// The profiler's cost on builtin dispatch: 1,000,000 calls with the marker's test compiled
// out (the baseline), with the profiler off (one flag test per call) and on (a marker opened
// and closed around each call in a measured frame). All three inline the same dispatch, so
// they differ by the marker alone; a fourth makes the off calls through the engine's entry.
#include <benchmark/benchmark.h>

#include "engine/code/builtin_dispatch.h"
#include "engine/code/code_function.h"
#include "engine/debug/profiler.h"

namespace {

constexpr int kCalls = 1000000;

CODE_BUILTIN(F_Nothing) {
    VMValue_SetReal(result, 1);
}

enum class EProfiling { kNoCheck, kOff, kOn, kEntryOff };

void CallMany(benchmark::State& state, EProfiling profiling) {
    const bool profiled = profiling == EProfiling::kOn;
    Code_Function_FreeAll();
    const int index = Code_Function_Register("bench_nothing", F_Nothing, 0) - 1;
    // A name with a folder part is taken as it is; it is written only by a dump.
    if (profiled) Profiler::Init("/tmp/delvanix_bench_profile.txt", 0);
    VMValue result;
    VMValue_SetUndefined(&result);
    for (auto _ : state) {
        Profiler::BeginFrame();
        if (profiling == EProfiling::kNoCheck) {
            for (int i = 0; i < kCalls; ++i)
                Code_DispatchBuiltin<false>(nullptr, nullptr, &result, 0, index, nullptr);
        } else if (profiling == EProfiling::kEntryOff) {
            for (int i = 0; i < kCalls; ++i)
                VM_CallBuiltin(nullptr, nullptr, &result, 0, index, nullptr);
        } else {
            for (int i = 0; i < kCalls; ++i)
                Code_DispatchBuiltin<true>(nullptr, nullptr, &result, 0, index, nullptr);
        }
        Profiler::EndFrame();
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
    Profiler::Free();
    Code_Function_FreeAll();
}

void BM_BuiltinCallsNoCheck(benchmark::State& state) {
    CallMany(state, EProfiling::kNoCheck);
}
BENCHMARK(BM_BuiltinCallsNoCheck)->Unit(benchmark::kMillisecond);

void BM_BuiltinCallsProfilerOff(benchmark::State& state) {
    CallMany(state, EProfiling::kOff);
}
BENCHMARK(BM_BuiltinCallsProfilerOff)->Unit(benchmark::kMillisecond);

void BM_BuiltinCallsProfilerOn(benchmark::State& state) {
    CallMany(state, EProfiling::kOn);
}
BENCHMARK(BM_BuiltinCallsProfilerOn)->Unit(benchmark::kMillisecond);

// Off again, through the engine's entry that compiled code calls.
void BM_BuiltinCallsProfilerOffThroughTheEntry(benchmark::State& state) {
    CallMany(state, EProfiling::kEntryOff);
}
BENCHMARK(BM_BuiltinCallsProfilerOffThroughTheEntry)->Unit(benchmark::kMillisecond);

}  // namespace
