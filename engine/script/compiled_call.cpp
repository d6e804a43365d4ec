// Direct script calls of compiled code.
#include "engine/script/compiled_call.h"

#include <vector>

#include "engine/script/script.h"

// Caches each script's compiled entry by index, so direct calls need one array read.
SCompiledScriptEntries g_compiledScripts;

namespace {
std::vector<const SCompiledCodeEntry*> g_entries;
}

void VM_ReadCompiledScripts() {
    const int count = Script_Count();
    g_entries.assign(static_cast<size_t>(count), nullptr);
    for (int i = 0; i < count; ++i)
        if (const CScript* script = Script_Get(i))
            g_entries[static_cast<size_t>(i)] = script->GetCompiledEntry();
    // Published last, because assign may have moved the array that entries points to.
    g_compiledScripts = {Script_TableGeneration, count, g_entries.data()};
}
