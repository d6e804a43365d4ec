// Ini text as ini_open reads a file: parsed whole, then written back by ini_close. The file's
// list is written newest first, so each rewrite reverses its order. Promise: a written text
// parses back to exactly the sections and keys it was written from, so two rewrites give it
// back unchanged, save for a value holding both kinds of quote, which no quoting keeps.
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

// A written key line whose value holds its own quote. A key line is told by its quoted value,
// not by its first character: a key may begin with "[" as a section does.
bool HoldsItsQuote(const std::string& written) {
    for (size_t at = 0; at < written.size();) {
        size_t end = written.find("\r\n", at);
        if (end == std::string::npos) end = written.size();
        const std::string line = written.substr(at, end - at);
        const size_t equals = line.find('=');
        if (equals != std::string::npos && equals + 2 < line.size()) {
            const char quote = line[equals + 1];
            if ((quote == '"' || quote == '\'') && line.back() == quote &&
                line.find(quote, equals + 2) < line.size() - 1)
                return true;
        }
        at = end + 2;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    Fuzz_Init();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string written = Reopened(text.c_str());
    if (HoldsItsQuote(written)) return 0;
    Fuzz_Check(Reopened(Reopened(written)) == written, "a written ini text reads back as written");
    return 0;
}
