// An archive of the save area extracted by zip_unzip, as a game unpacks a download. Promise:
// nothing is written outside the folder named, and no entry outgrows the limits.
#include <filesystem>
#include <string>

#include "engine/support/zip_extract.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 16384;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    const std::filesystem::path save(Fuzz_Init());
    // Small limits keep an input's time bounded; the refusals are the same at any size.
    Zip_Limits() = {1u << 20, 4u << 20};
    std::filesystem::remove_all(save);
    Fuzz_WriteSaved("in.zip", data, size);
    FuzzArgs args;
    Fuzz_CallReal("zip_unzip", {args.Text("in.zip"), args.Text("out/")});
    for (const auto& entry : std::filesystem::recursive_directory_iterator(save)) {
        const std::string name = std::filesystem::relative(entry.path(), save).string();
        Fuzz_Check(name == "in.zip" || name == "out" || name.rfind("out/", 0) == 0,
                   "an entry stays inside its folder");
        if (entry.is_regular_file() && name != "in.zip")
            Fuzz_Check(entry.file_size() <= Zip_Limits().maxEntryBytes,
                       "an entry within the limit");
    }
    std::filesystem::remove_all(save);
    return 0;
}
