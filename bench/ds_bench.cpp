// Speed of the containers scripts lean on: adding to and searching a ds_list, and setting
// and finding keys of a ds_map, at 10,000 entries.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/support/ds_list.h"
#include "engine/support/ds_map.h"

namespace {

// Both the list and the map are filled to this size, and the item counts below multiply by it, so
// figures from different values aren't comparable.
constexpr int kEntries = 10000;

void BM_ListAdd(benchmark::State& state) {
    VMValue v;
    for (auto _ : state) {
        // Built anew in each iteration, so every pass grows from empty; its construction and
        // destruction fall inside the timing.
        CDS_List list;
        for (int i = 0; i < kEntries; ++i) {
            VMValue_SetReal(&v, i);
            list.Add(&v);
        }
        benchmark::DoNotOptimize(list.Size());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ListAdd);

// Each search runs through the list to a value near its end.
void BM_ListFindIndex(benchmark::State& state) {
    CDS_List list;
    VMValue v;
    for (int i = 0; i < kEntries; ++i) {
        VMValue_SetReal(&v, i);
        list.Add(&v);
    }
    int n = 0;
    for (auto _ : state) {
        // The remainder cycles 0 to 15, so the value sought runs 9999, 9998, down to 9984, then
        // 9999 again. All of them were added above, so no search is for an absent value.
        VMValue_SetReal(&v, kEntries - 1 - (n++ % 16));
        benchmark::DoNotOptimize(list.FindIndex(&v));
    }
}
BENCHMARK(BM_ListFindIndex);

// Called before the timed loops, so formatting "key0" to "key9999" isn't measured. Each caller
// hands the result to FreeKeys at its end.
std::vector<VMValue> Keys() {
    std::vector<VMValue> keys(kEntries);
    for (int i = 0; i < kEntries; ++i)
        VMValue_SetString(&keys[i], ("key" + std::to_string(i)).c_str());
    return keys;
}

void FreeKeys(std::vector<VMValue>& keys) {
    for (VMValue& k : keys)
        VMValue_Free(&k);
}

void BM_MapSet(benchmark::State& state) {
    std::vector<VMValue> keys = Keys();
    VMValue v;
    for (auto _ : state) {
        // Starting empty with distinct keys makes each Set an insertion, never an overwrite.
        CDS_KeyMap map;
        for (int i = 0; i < kEntries; ++i) {
            VMValue_SetReal(&v, i);
            map.Set(&keys[i], &v);
        }
        benchmark::DoNotOptimize(map.Size());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    FreeKeys(keys);
}
BENCHMARK(BM_MapSet);

void BM_MapFindValue(benchmark::State& state) {
    std::vector<VMValue> keys = Keys();
    CDS_KeyMap map;
    VMValue v;
    // Filled once, untimed; the loop below then looks up only keys that are present.
    for (int i = 0; i < kEntries; ++i) {
        VMValue_SetReal(&v, i);
        map.Set(&keys[i], &v);
    }
    for (auto _ : state) {
        for (int i = 0; i < kEntries; ++i)
            benchmark::DoNotOptimize(map.Find(&keys[i]));
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    FreeKeys(keys);
}
BENCHMARK(BM_MapFindValue);

}  // namespace
