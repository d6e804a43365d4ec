// The variable-name table: a growable array of owned names, at load, compile and by-name
// calls only. A name index beside it keeps loading a game with thousands of names linear.
#include "engine/variable/code_variable.h"

#include <string>
#include <unordered_map>

#include "engine/code/vm_value.h"
#include "engine/platform/memory_manager.h"
#include "engine/variable/variable_builtin_table.h"

namespace {
char** g_names = nullptr;
int g_count = 0;
// Name to id, the first of equal names (only unnamed entries, read as "", can repeat).
std::unordered_map<std::string, int>& Index() {
    static std::unordered_map<std::string, int> index;
    return index;
}

int Append(const char* name) {
    const size_t capacity = MemoryManager_BlockSize(g_names) / sizeof(char*);
    if (static_cast<size_t>(g_count) >= capacity) {
        const size_t grown = capacity < 16 ? 32 : capacity * 2;
        MEM_RESIZE(g_names, grown * sizeof(char*));
    }
    g_names[g_count] = VM_DuplicateString(name ? name : "");
    const int id = kVariableNamedBase + g_count++;
    Index().emplace(g_names[g_count - 1], id);
    return id;
}
}  // namespace

int Code_Variable_Find(const char* name) {
    const auto found = Index().find(name ? name : "");
    return found == Index().end() ? -1 : found->second;
}

int Code_Variable_FindOrAdd(const char* name) {
    if (name) {
        const int id = Code_Variable_Find(name);
        if (id >= 0) return id;
    }
    return Append(name);
}

int Code_Variable_Lookup(const char* name) {
    const int builtin = Variable_FindBuiltIn(name);
    if (builtin >= 0) return builtin;
    return Code_Variable_FindOrAdd(name);
}

const char* Code_Variable_GetName(int id) {
    if (id < kVariableNamedBase) return Variable_BuiltInName(id);
    const int position = id - kVariableNamedBase;
    if (position >= g_count) return "<unknown variable>";
    return g_names[position];
}

int Code_Variable_Count() {
    return g_count;
}

void Code_Variable_Free() {}

void Code_Variable_Reset() {
    for (int i = 0; i < g_count; ++i)
        VM_Free(g_names[i]);
    VM_Free(g_names);
    g_names = nullptr;
    g_count = 0;
    std::unordered_map<std::string, int>().swap(Index());
}
