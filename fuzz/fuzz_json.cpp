// json_decode as a script meets text from outside (a save, a download). Promise: a decoded map
// encodes to a text that decodes to a map of the same text, so what a game stores survives.
#include <string>

#include "engine/support/ds_json.h"
#include "engine/support/ds_tables.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 8192;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    Fuzz_Init();
    // A script's string ends at its first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzArgs args;
    const int map = static_cast<int>(Fuzz_CallReal("json_decode", {args.Text(text.c_str())}));
    if (map >= 0) {
        // json_encode's own form: reals with six decimals, so a second round changes nothing.
        const std::string first = Fuzz_CallText("json_encode", {args.Real(map)});
        const int again = Json_DecodeIntoMap(first.c_str(), -1);
        Fuzz_Check(again >= 0, "an encoded map decodes");
        const std::string second = Fuzz_CallText("json_encode", {args.Real(again)});
        Fuzz_Check(first == second, "an encoded map decodes to itself");
    }
    DS_DestroyAll();
    return 0;
}
