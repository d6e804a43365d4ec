// Compiled game code calling a script directly by its index.
#pragma once

#include <cstdint>

#include "engine/code/code_compiled.h"
#include "engine/script/script_table.h"

class CObjectInstance;
struct VMValue;

// The scripts' compiled entries by index as the script table last stood, so that a call reads
// one array instead of asking the table for the script and the script for its entry.
struct SCompiledScriptEntries {
    uint32_t generation = 0;  // Script_TableGeneration when read; 0 for never
    int count = 0;
    const SCompiledCodeEntry** entries = nullptr;  // null where a script has none
};
extern SCompiledScriptEntries g_compiledScripts;
// Reads the entries again from the script table as it stands.
void VM_ReadCompiledScripts();

// Calls the script's compiled function with the arguments as given and returns result.
// Compiled code passes only indices of compiled scripts; any other index leaves result
// untouched.
inline VMValue* VM_CallScript(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                              int argc, int scriptIndex, VMValue** args) {
    const SCompiledScriptEntries& s = g_compiledScripts;
    if (s.generation != Script_TableGeneration) [[unlikely]]
        VM_ReadCompiledScripts();
    if (static_cast<unsigned>(scriptIndex) >= static_cast<unsigned>(s.count)) return result;
    const SCompiledCodeEntry* entry = s.entries[scriptIndex];
    if (!entry || !entry->script) return result;
    return entry->script(self, other, result, argc, args);
}
