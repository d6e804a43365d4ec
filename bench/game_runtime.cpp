// Speed of game code's runtime helpers in the real game: variable reads and writes, a builtin
// call and a script call, each beside the earlier path (names kept in a map by address and
// checked by text, variables in named lists, argument pointers in a new vector per call) and
// beside a plain array read; heap and memory-manager blocks made per call are counted.
#include <benchmark/benchmark.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/game_bench_runner.h"
#include "engine/code/code_function.h"
#include "engine/object/object_instance.h"
#include "engine/platform/memory_manager.h"
#include "engine/script/compiled_call.h"
#include "engine/script/script_table.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/variable_access.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace {

// The game of one benchmark, stopped at its end so that the next benchmark can start its own:
// a probe with slots and one with a named list.
struct SGame {
    SGame() {
        run.StartRun();
        slotted = run.Create(res::object::oBrick, 0, 0);
        const int32_t slots = Instance_SlotCount();
        Instance_SetSlotCount(0);
        named = run.Create(res::object::oBrick, 16, 0);
        Instance_SetSlotCount(slots);
        gm::Set(slotted, "cost", 3);
        gm::Set(named, "cost", 3);
        gm::SetGlobal("favor", 2);
    }
    bench_game::CGameRun run;
    CObjectInstance* slotted = nullptr;
    CObjectInstance* named = nullptr;
};

// False, with the benchmark skipped, when the game did not start (as where no display driver is
// set): the figures would time the paths for a missing instance.
bool Started(benchmark::State& state, const SGame& g) {
    if (g.slotted && g.named) return true;
    state.SkipWithError("the game did not start");
    return false;
}

// The earlier path: ids cached by the name's address and checked by text, variables by id.
namespace earlier {

int VariableId(const char* name) {
    static std::unordered_map<const char*, int> cache;
    auto found = cache.find(name);
    if (found != cache.end() && std::strcmp(Code_Variable_GetName(found->second), name) == 0)
        return found->second;
    const int id = Code_Variable_Lookup(name);
    cache[name] = id;
    return id;
}

int BuiltinId(const char* name) {
    static std::unordered_map<const char*, int> cache;
    auto found = cache.find(name);
    if (found != cache.end() && std::strcmp(BuiltinFunctions[found->second].name, name) == 0)
        return found->second;
    const int id = Code_Function_FindBuiltin(name);
    cache[name] = id;
    return id;
}

double GetReal(CObjectInstance* instance, const char* name) {
    gm::Value out;
    Variable_GetInstanceVar(instance, VariableId(name), ARRAY_NO_INDEX, out.Raw());
    return out.Real();
}

void Set(CObjectInstance* instance, const char* name, const gm::Value& value) {
    gm::Value copy = value;
    Variable_SetInstanceVar(instance, VariableId(name), ARRAY_NO_INDEX, copy.Raw());
}

double GlobalReal(const char* name) {
    gm::Value out;
    Variable_GetGlobalVar(VariableId(name), ARRAY_NO_INDEX, out.Raw());
    return out.Real();
}

std::vector<VMValue*> Pointers(std::initializer_list<gm::Value> args) {
    std::vector<VMValue*> pointers;
    for (const gm::Value& arg : args)
        pointers.push_back(const_cast<VMValue*>(arg.Raw()));
    return pointers;
}

gm::Value Call(CObjectInstance* self, const char* builtin, std::initializer_list<gm::Value> args) {
    std::vector<VMValue*> pointers = Pointers(args);
    gm::Value result;
    VM_CallBuiltin(self, self, result.Raw(), int(pointers.size()), BuiltinId(builtin),
                   pointers.data());
    return result;
}

gm::Value Script(CObjectInstance* self, int script, std::initializer_list<gm::Value> args) {
    std::vector<VMValue*> pointers = Pointers(args);
    gm::Value result;
    VM_CallScript(self, self, result.Raw(), int(pointers.size()), script, pointers.data());
    return result;
}

}  // namespace earlier

// Heap (new) and memory-manager blocks made per iteration.
class CAllocations {
public:
    CAllocations() : news_(Bench_HeapAllocations()), blocks_(MemoryManager_BlocksMade()) {}
    void Report(benchmark::State& state) const {
        const double n = double(state.iterations());
        state.counters["heap_per_call"] = double(Bench_HeapAllocations() - news_) / n;
        state.counters["blocks_per_call"] = double(MemoryManager_BlocksMade() - blocks_) / n;
    }

private:
    long news_;
    int64_t blocks_;
};

void BM_PlainArrayRead(benchmark::State& state) {
    std::vector<double> slots(1200, 3.0);
    size_t at = 157;
    benchmark::DoNotOptimize(at);
    for (auto _ : state) {
        benchmark::DoNotOptimize(slots.data());
        benchmark::DoNotOptimize(slots[at]);
    }
}
BENCHMARK(BM_PlainArrayRead);

void BM_InstanceRead_Earlier(benchmark::State& state) {
    SGame g;
    if (!Started(state, g)) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(earlier::GetReal(g.named, "cost"));
}
BENCHMARK(BM_InstanceRead_Earlier);

void BM_InstanceRead_Slots(benchmark::State& state) {
    SGame g;
    if (!Started(state, g)) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(gm::GetReal(g.slotted, "cost"));
}
BENCHMARK(BM_InstanceRead_Slots);

// The values written take turns from a pair, so that no chain of additions through the loop
// times the adding rather than the write.
constexpr double kWritten[2] = {1, 2};

void BM_InstanceWrite_Earlier(benchmark::State& state) {
    SGame g;
    if (!Started(state, g)) return;
    unsigned k = 0;
    for (auto _ : state)
        earlier::Set(g.named, "cost", kWritten[k++ & 1]);
}
BENCHMARK(BM_InstanceWrite_Earlier);

void BM_InstanceWrite_Slots(benchmark::State& state) {
    SGame g;
    if (!Started(state, g)) return;
    unsigned k = 0;
    for (auto _ : state)
        gm::Set(g.slotted, "cost", kWritten[k++ & 1]);
}
BENCHMARK(BM_InstanceWrite_Slots);

void BM_GlobalRead_Earlier(benchmark::State& state) {
    SGame g;
    if (!Started(state, g)) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(earlier::GlobalReal("favor"));
}
BENCHMARK(BM_GlobalRead_Earlier);

void BM_GlobalRead_Slots(benchmark::State& state) {
    SGame g;
    if (!Started(state, g)) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(gm::GlobalReal("favor"));
}
BENCHMARK(BM_GlobalRead_Slots);

void BM_BuiltinCall_Earlier(benchmark::State& state) {
    SGame g;
    if (!Started(state, g)) return;
    const CAllocations count;
    for (auto _ : state)
        benchmark::DoNotOptimize(earlier::Call(g.slotted, "max", {2.5, 4.0}).Real());
    count.Report(state);
}
BENCHMARK(BM_BuiltinCall_Earlier);

void BM_BuiltinCall_Bound(benchmark::State& state) {
    SGame g;
    if (!Started(state, g)) return;
    const CAllocations count;
    for (auto _ : state)
        benchmark::DoNotOptimize(gm::Call(g.slotted, g.slotted, "max", {2.5, 4.0}).Real());
    count.Report(state);
}
BENCHMARK(BM_BuiltinCall_Bound);

void BM_ScriptCall_Earlier(benchmark::State& state) {
    SGame g;
    if (!Started(state, g)) return;
    const CAllocations count;
    for (auto _ : state)
        benchmark::DoNotOptimize(earlier::Script(g.slotted, res::script::select, {1, 2, 3}).Real());
    count.Report(state);
}
BENCHMARK(BM_ScriptCall_Earlier);

void BM_ScriptCall_Bound(benchmark::State& state) {
    SGame g;
    if (!Started(state, g)) return;
    const CAllocations count;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            gm::Script(g.slotted, g.slotted, res::script::select, {1, 2, 3}).Real());
    count.Report(state);
}
BENCHMARK(BM_ScriptCall_Bound);

}  // namespace
