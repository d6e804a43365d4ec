// A game data file as the runner loads it: the header's pre-scan, then the walk of every chunk
// into the resource tables. Promise: a damaged file is refused (or ends the process the way
// the loader ends it), never read outside its bytes.
#include <cstring>
#include <memory>

#include "engine/code/code_compiled.h"
#include "engine/code/code_table.h"
#include "engine/loader/game_data.h"
#include "engine/loader/loader_services.h"
#include "engine/object/object_table.h"
#include "engine/run/resource_tables.h"
#include "engine/script/script_table.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 65536;

struct SExitCalled {};

void InitLoader() {
    static const bool done = [] {
        Loader_ResetServices();
        Loader_Services().exitProcess = [](int) { throw SExitCalled{}; };
        Loader_Services().showMessage = [](const char*) {};
        Runner_InstallResourceTables();
        static const SCompiledCodeEntry kEntries[16] = {};
        Code_SetCompiledTable(kEntries, 16);
        return true;
    }();
    (void)done;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    Fuzz_Init();
    InitLoader();
    // The readers patch the image in place, as they do the runner's own copy of the file; an
    // exact-size copy lets the sanitizer see any read past the end.
    auto image = std::make_unique<uint8_t[]>(size ? size : 1);
    if (size) std::memcpy(image.get(), data, size);
    try {
        ReadGameHeader(image.get(), size);
        ReadGameChunks(image.get(), size);
    } catch (const SExitCalled&) {
        // An unknown name in a bytecode chunk ends the process: a refusal.
    }
    Script_Free();
    Object_FreeAll();
    Runner_FreeResourceTables();
    Code_FreeTable();
    GameData_Clear();
    return 0;
}
