// The built-in variable table: registration, lookup by name and by index.
#include "engine/variable/variable_builtin_table.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/host/dialogs.h"

namespace {
SBuiltinVariable g_table[kBuiltinVariableMax];
int g_count = 0;
// Each name's first index: a start binds every variable reference of the compiled game by
// name, thousands of lookups, which a walk of the table made a few percent of the start. The
// keys are the table's own copies of the names.
std::unordered_map<std::string_view, int> g_index;
}  // namespace

void Variable_RegisterBuiltIn(const char* name, PFUNC_VARIABLE_GET getter,
                              PFUNC_VARIABLE_SET setter) {
    if (g_count >= kBuiltinVariableMax) {
        host::ShowMessage("", "INTERNAL ERROR: Adding too many variables");
        return;
    }
    SBuiltinVariable& entry = g_table[g_count++];
    entry.name = VM_DuplicateString(name ? name : "");
    entry.getter = getter;
    entry.setter = setter;
    entry.hasSetter = setter != nullptr;
    g_index.emplace(entry.name, g_count - 1);  // a name registered again keeps its first index
}

int Variable_FindBuiltIn(const char* name) {
    if (!name) return -1;
    const auto found = g_index.find(name);
    return found == g_index.end() ? -1 : found->second;
}

const char* Variable_BuiltInName(int index) {
    if (index < 0 || index >= g_count) return "<unknown built-in variable>";
    return g_table[index].name;
}

const SBuiltinVariable* Variable_BuiltInEntry(int index) {
    if (index < 0 || index >= g_count) return nullptr;
    return &g_table[index];
}

int Variable_BuiltInCount() {
    return g_count;
}

void Variable_FreeBuiltIns() {
    g_index.clear();
    for (int i = 0; i < g_count; ++i)
        VM_Free(g_table[i].name);
    std::memset(g_table, 0, sizeof(g_table));
    g_count = 0;
}
