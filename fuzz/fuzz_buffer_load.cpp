// A file of the save area loaded by buffer_load and read back with buffer_read, as a game reads
// its saves. The first byte counts the reads, the next ones give their types (wrapped onto the
// buffer types); the rest is the file. Promise: the buffer holds the file's bytes exactly
// and no read takes the position further than one past the end (where a text cut short by the
// end would have had its terminator).
#include <string>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 8192;
constexpr int kTypeCount = 13;  // buffer_u8 (1) to buffer_text (13)
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > kMaxInput) return 0;
    Fuzz_Init();
    const size_t reads = std::min<size_t>(data[0] % 32, size - 1);
    const uint8_t* types = data + 1;
    const uint8_t* file = types + reads;
    const size_t fileSize = size - 1 - reads;
    Fuzz_WriteSaved("fuzz/load.bin", file, fileSize);

    FuzzArgs args;
    const int id = static_cast<int>(Fuzz_CallReal("buffer_load", {args.Text("fuzz/load.bin")}));
    CBuffer* buffer = Buffer_Get(id);
    Fuzz_Check(buffer != nullptr, "a saved file loads");
    Fuzz_Check(static_cast<size_t>(buffer->Size()) == fileSize, "the buffer has the file's size");
    Fuzz_Check(fileSize == 0 || std::equal(file, file + fileSize, buffer->GetData()),
               "the buffer holds the file's bytes");
    for (size_t k = 0; k < reads; ++k) {
        FuzzArgs read;
        VMValue value =
            Fuzz_Call("buffer_read", {read.Real(id), read.Real(1 + types[k] % kTypeCount)});
        VMValue_Free(&value);
        FuzzArgs tell;
        const double at = Fuzz_CallReal("buffer_tell", {tell.Real(id)});
        Fuzz_Check(at >= 0 && at <= static_cast<double>(fileSize) + 1,
                   "a read stays in the buffer");
    }
    Buffer_FreeAll();
    return 0;
}
