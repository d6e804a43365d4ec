// Speed of the value operations compiled game code leans on: copy and release, string
// concatenation, array element writes and builtin dispatch.
#include <benchmark/benchmark.h>

#include "engine/code/code_function.h"
#include "engine/code/value_operators.h"
#include "engine/code/vm_array.h"
#include "engine/code/vm_value.h"

namespace {

// Each pass releases the slot and then copies the source over it, the order an assignment to a
// variable in use needs.
void BM_CopyReleaseReal(benchmark::State& state) {
    VMValue source;
    VMValue_SetReal(&source, 3.25);
    VMValue slot;
    // The first pass frees the slot before any copy has filled it, so it must start as a defined
    // value.
    VMValue_SetUndefined(&slot);
    for (auto _ : state) {
        VMValue_Free(&slot);
        VMValue_Copy(&slot, &source);
        benchmark::DoNotOptimize(slot);
    }
}
BENCHMARK(BM_CopyReleaseReal);

// The same cycle with a string. After the last pass the slot still holds a copy, so slot and
// source are both released once the loop ends.
void BM_CopyReleaseString(benchmark::State& state) {
    VMValue source;
    VMValue_SetString(&source, "sPlayerRunLeft");
    VMValue slot;
    VMValue_SetUndefined(&slot);
    for (auto _ : state) {
        VMValue_Free(&slot);
        VMValue_Copy(&slot, &source);
        benchmark::DoNotOptimize(slot.str);
    }
    VMValue_Free(&slot);
    VMValue_Free(&source);
}
BENCHMARK(BM_CopyReleaseString);

void BM_ConcatStrings(benchmark::State& state) {
    VMValue left, right;
    VMValue_SetString(&left, "Score: ");
    VMValue_SetString(&right, "12345");
    for (auto _ : state) {
        // The result is made and released inside the pass, so memory does not pile up with the
        // iteration count.
        VMValue result;
        VMValue_Add(&result, &left, &right);
        benchmark::DoNotOptimize(result.str);
        VMValue_Free(&result);
    }
    VMValue_Free(&left);
    VMValue_Free(&right);
}
BENCHMARK(BM_ConcatStrings);

// Fills a fresh row of n elements from 0 upward through the compiled write path.
void BM_ArrayFillRow(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        VMValue array;
        VMValue_SetUndefined(&array);
        for (int i = 0; i < n; ++i) {
            VMValue* element = Code_ArrayElementForWrite(&array, i);
            VMValue_Free(element);
            VMValue_SetReal(element, i);
        }
        benchmark::DoNotOptimize(array.arr);
        VMValue_Free(&array);
    }
    // Counts elements and not rows, so the rates of the three lengths can be compared.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ArrayFillRow)->Arg(16)->Arg(1000)->Arg(30000);

// Overwrites elements of an existing 2-D array (the common grid update).
void BM_ArrayWriteExisting(benchmark::State& state) {
    VMValue array;
    VMValue_SetUndefined(&array);
    // Fills all 40 x 40 elements before timing, so the timed loop only meets elements that exist.
    for (int r = 0; r < 40; ++r) {
        for (int c = 0; c < 40; ++c) {
            VMValue v;
            VMValue_SetReal(&v, 0);
            Code_WriteIndexed(&array, &v, r * ARRAY_ROW_STRIDE + c);
        }
    }
    int i = 0;
    for (auto _ : state) {
        // Goes down the rows first: i = 85 gives row 5, column 2. After 1600 passes the walk
        // starts again.
        const int index = (i % 40) * ARRAY_ROW_STRIDE + (i / 40) % 40;
        VMValue* element = Code_ArrayElementForWrite(&array, index);
        VMValue_Free(element);
        VMValue_SetReal(element, i);
        ++i;
    }
    VMValue_Free(&array);
}
BENCHMARK(BM_ArrayWriteExisting);

// Reads the real field without looking at the kind, so callers must pass reals. No arguments give
// 0.
void F_Sum(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    double sum = 0;
    for (int i = 0; i < argc; ++i)
        sum += args[i].real;
    VMValue_SetReal(result, sum);
}

void BM_CallBuiltinTwoReals(benchmark::State& state) {
    // Empties the function table first, so that "sum" takes index 0, the index the timed call
    // passes.
    Code_Function_FreeAll();
    Code_Function_Register("sum", F_Sum, -1);
    VMValue a, b, result;
    VMValue_SetReal(&a, 1);
    VMValue_SetReal(&b, 2);
    VMValue_SetUndefined(&result);
    VMValue* args[] = {&a, &b};
    for (auto _ : state) {
        // Two arguments, function index 0: each call leaves 1 + 2 = 3 in result.
        VM_CallBuiltin(nullptr, nullptr, &result, 2, 0, args);
        benchmark::DoNotOptimize(result.real);
    }
    Code_Function_FreeAll();
}
BENCHMARK(BM_CallBuiltinTwoReals);

}  // namespace
