// Speed of typed buffer access: a million u32 values written and read back, straight
// through the buffer and through the buffer_write / buffer_read builtins as scripts call them.
#include <benchmark/benchmark.h>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_functions.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_function.h"

namespace {

constexpr int kValues = 1'000'000;

void BM_BufferWriteReadU32(benchmark::State& state) {
    // Exactly 4,000,000 bytes, so one pass of four-byte values fills the buffer to its end.
    CBuffer buffer(kValues * 4, eBufferKind_Fixed, 4);
    VMValue value, read;
    for (auto _ : state) {
        // Every pass has to start from the front again, as the fixed buffer has no room for a
        // second million values.
        buffer.Seek(kBufferSeekStart, 0);
        for (int i = 0; i < kValues; ++i) {
            VMValue_SetReal(&value, i);
            buffer.WriteValue(eBuffer_U32, &value);
        }
        buffer.Seek(kBufferSeekStart, 0);
        // The values add up to 499,999,500,000, too much for 32 bits but exact in a double.
        double sum = 0;
        for (int i = 0; i < kValues; ++i) {
            buffer.ReadValue(eBuffer_U32, &read);
            sum += read.real;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues * 2);
}
BENCHMARK(BM_BufferWriteReadU32)->Unit(benchmark::kMillisecond);

void BM_BufferBuiltinsWriteReadU32(benchmark::State& state) {
    // The benchmark library may call this function several times while it settles on an iteration
    // count; the static registers the builtins on the first call only.
    static const bool registered = [] {
        InitBufferFunctions();
        return true;
    }();
    (void)registered;
    int write, read, seek;
    // Names are looked up once, outside the timed loop, so the loop measures the calls and not the
    // search.
    Code_Function_Lookup("buffer_write", &write);
    Code_Function_Lookup("buffer_read", &read);
    Code_Function_Lookup("buffer_seek", &seek);
    VMValue id, type, value, base, zero, result;
    // Starts at 4 bytes and grows during the first pass; later passes write over the same bytes.
    VMValue_SetReal(&id, Buffer_Create(4, eBufferKind_Grow, 4));
    VMValue_SetReal(&type, eBuffer_U32);
    VMValue_SetReal(&base, kBufferSeekStart);
    VMValue_SetReal(&zero, 0);
    // The array holds pointers, so setting value in the loop changes the argument without building
    // the array again.
    VMValue* writeArgs[] = {&id, &type, &value};
    VMValue* seekArgs[] = {&id, &base, &zero};
    for (auto _ : state) {
        VM_CallBuiltin(nullptr, nullptr, &result, 3, seek, seekArgs);
        for (int i = 0; i < kValues; ++i) {
            VMValue_SetReal(&value, i);
            VM_CallBuiltin(nullptr, nullptr, &result, 3, write, writeArgs);
        }
        VM_CallBuiltin(nullptr, nullptr, &result, 3, seek, seekArgs);
        double sum = 0;
        for (int i = 0; i < kValues; ++i) {
            // With a count of 2 the call takes just id and type from writeArgs.
            VM_CallBuiltin(nullptr, nullptr, &result, 2, read, writeArgs);
            sum += result.real;
        }
        benchmark::DoNotOptimize(sum);
    }
    Buffer_FreeAll();
    state.SetItemsProcessed(state.iterations() * kValues * 2);
}
BENCHMARK(BM_BufferBuiltinsWriteReadU32)->Unit(benchmark::kMillisecond);

}  // namespace
