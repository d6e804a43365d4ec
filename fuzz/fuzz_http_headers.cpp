// The raw header text of an HTTP response as the client turns it into the async event's
// "response_headers" map. Promise: one entry at most per line, each key from a "key: value"
// line, the first value of a repeated key kept.
#include <string>

#include "engine/networking/http_client.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 8192;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    Fuzz_Init();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int map = HTTP_HeaderMapFromText(text);
    const CDS_KeyMap* headers = DS_GetMap(map);
    Fuzz_Check(headers != nullptr, "the headers make a map");
    size_t lines = 1;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    Fuzz_Check(static_cast<size_t>(headers->Size()) <= lines, "one entry at most per line");
    DS_DestroyAll();
    return 0;
}
