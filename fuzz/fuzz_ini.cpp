// Ini text as ini_open reads a file: parsed whole, then written back by ini_close. The file's
// list is written newest first, so each rewrite reverses its order. Promise: a written text
// parses back to exactly the sections and keys it was written from, so two rewrites give it
// back unchanged.
#include <string>

#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 8192;

std::string Reopened(const std::string& text) {
    FuzzArgs open;
    VMValue ignored = Fuzz_Call("ini_open_from_string", {open.Text(text)});
    VMValue_Free(&ignored);
    return Fuzz_CallText("ini_close", {});
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    Fuzz_Init();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string written = Reopened(text.c_str());
    Fuzz_Check(Reopened(Reopened(written)) == written, "a written ini text reads back as written");
    return 0;
}
