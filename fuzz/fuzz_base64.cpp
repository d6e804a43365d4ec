// base64_decode of a script's text (a save, a download). Promise: the bytes it gives encode to
// a text that decodes to the same bytes.
#include <string>

#include "engine/support/base64.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 4096;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    Fuzz_Init();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<uint8_t> bytes = Base64_Decode(text);
    Fuzz_Check(bytes.size() <= size, "decoded beyond the text");
    const std::string again = Base64_Encode(bytes.data(), bytes.size());
    Fuzz_Check(Base64_Decode(again) == bytes, "encoded bytes decode to themselves");
    // The builtin's path too: a script text ends at its first zero byte.
    FuzzArgs args;
    const std::string script(text.data(), text.size());
    Fuzz_CallText("base64_decode", {args.Text(script.c_str())});
    return 0;
}
