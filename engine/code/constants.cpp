// The constant table: adding, name rules, the two lookups, the game's constants and freeing.
#include "engine/code/constants.h"

#include <cstring>
#include <string>

#include "engine/base/game_options.h"
#include "engine/host/dialogs.h"
#include "engine/platform/memory_manager.h"

namespace {

// Parallel arrays sized to exactly the count; entries are never removed while the game runs.
struct SConstantTable {
    // Entries 0 to count - 1 are filled in both arrays, and index i belongs to the same constant
    // in each.
    int32_t count = 0;
    char** names = nullptr;
    VMValue* values = nullptr;
};
SConstantTable g_table;

// Indexed by EConstantAssetKind, so the enum's order is also the search order of
// Code_Constant_ResolveName; null means no finder is installed.
TConstantAssetFinder g_finders[static_cast<int>(EConstantAssetKind::kCount)] = {};

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b)) return false;
    // The loop stops at the shorter text's end, so "room" against "rooms" compares the terminator
    // with 's' and fails.
    return *a == *b;
}

// Taken as unsigned so that bytes from 128 up, negative in a signed char, are not trimmed as if
// they were control codes.
bool IsTrimmed(unsigned char c) {
    return c <= 32;
}

}  // namespace

void Code_Constant_Add(const char* name, const VMValue* value) {
    const size_t count = static_cast<size_t>(g_table.count) + 1;
    MEM_RESIZE(g_table.names, count * sizeof(char*));
    // Resizing may move the array, which ends the life of pointers from Code_Constant_Lookup;
    // value must therefore not point into the table.
    MEM_RESIZE(g_table.values, count * sizeof(VMValue));
    g_table.names[count - 1] = VM_DuplicateString(name);
    VMValue* slot = &g_table.values[count - 1];
    // Gives the new slot a valid kind before the copy, and is what a null value leaves behind.
    VMValue_SetUndefined(slot);
    // A pointer keeps all 8 bytes on this target; the other kinds copy as values do.
    if (value) VMValue_Copy(slot, value);
    g_table.count = static_cast<int32_t>(count);
}

void Code_Constant_AddReal(const char* name, double value) {
    VMValue v;
    VMValue_SetReal(&v, value);
    Code_Constant_Add(name, &v);
}

bool Code_Constant_IsValidName(const char* text) {
    if (!text || !*text) return false;
    if (!IsAsciiLetter(text[0]) && text[0] != '_') return false;
    for (const char* c = text + 1; *c; ++c)
        if (!IsAsciiLetter(*c) && !(*c >= '0' && *c <= '9') && *c != '_') return false;
    return true;
}

const VMValue* Code_Constant_Lookup(const char* name) {
    if (!name) return nullptr;
    for (int i = g_table.count - 1; i >= 0; --i) {
        if (g_table.names[i] && EqualIgnoringAsciiCase(g_table.names[i], name))
            return &g_table.values[i];
    }
    return nullptr;
}

void Code_Constant_SetAssetFinder(EConstantAssetKind kind, TConstantAssetFinder finder) {
    const int slot = static_cast<int>(kind);
    // kCount and values outside the enum are ignored, since they would index past g_finders.
    if (slot >= 0 && slot < static_cast<int>(EConstantAssetKind::kCount)) g_finders[slot] = finder;
}

int Code_Constant_FindAsset(EConstantAssetKind kind, const char* name) {
    const int slot = static_cast<int>(kind);
    if (!name || slot < 0 || slot >= static_cast<int>(EConstantAssetKind::kCount)) return -1;
    return g_finders[slot] ? g_finders[slot](name) : -1;
}

bool Code_Constant_ResolveName(const char* name, VMValue* out) {
    if (!name) return false;
    // Assets come first, so a sprite and a constant of one name resolve to the sprite's index.
    for (TConstantAssetFinder finder : g_finders) {
        if (!finder) continue;
        const int index = finder(name);
        // Index 0 is a valid resource; only negative answers move on to the next finder.
        if (index >= 0) {
            VMValue_SetReal(out, index);
            return true;
        }
    }
    for (int i = g_table.count - 1; i >= 0; --i) {
        // Case counts here, unlike in Code_Constant_Lookup: "Speed" does not find "speed".
        if (g_table.names[i] && std::strcmp(g_table.names[i], name) == 0) {
            VMValue_Copy(out, &g_table.values[i]);
            return true;
        }
    }
    return false;
}

bool Code_Constant_AddFromText(const char* nameText, const char* /*valueText*/) {
    std::string name = nameText ? nameText : "";
    size_t first = 0;
    while (first < name.size() && IsTrimmed(static_cast<unsigned char>(name[first])))
        ++first;
    size_t last = name.size();
    // Stopping at first keeps an all-blank name from running past the start: two spaces leave
    // first and last at 2 and an empty name, which the check below rejects.
    while (last > first && IsTrimmed(static_cast<unsigned char>(name[last - 1])))
        --last;
    name = name.substr(first, last - first);
    if (!Code_Constant_IsValidName(name.c_str())) {
        host::ShowMessage("Delvanix XJ", "Constant name " + name + "  is not valid.");
        return false;
    }
    Code_Constant_AddReal(name.c_str(), 0.0);
    return true;
}

bool Code_Constant_Prepare() {
    for (const SOptionConstant& constant : g_GameOptions.constants) {
        const char* name = constant.name ? constant.name->c_str() : nullptr;
        const char* value = constant.value ? constant.value->c_str() : nullptr;
        // A null name is treated as an empty one and so ends the run with false, like any other
        // invalid name.
        if (!Code_Constant_AddFromText(name, value)) return false;
    }
    return true;
}

void Code_Constant_FreeAll() {
    for (int i = 0; i < g_table.count; ++i) {
        // Names and values go before the arrays that hold them.
        VM_Free(g_table.names[i]);
        VMValue_Free(&g_table.values[i]);
    }
    MemoryManager_Release(g_table.names);
    MemoryManager_Release(g_table.values);
    g_table = SConstantTable{};
}

int Code_Constant_Count() {
    return g_table.count;
}

const char* Code_Constant_NameAt(int index) {
    return index >= 0 && index < g_table.count ? g_table.names[index] : nullptr;
}

const VMValue* Code_Constant_ValueAt(int index) {
    return index >= 0 && index < g_table.count ? &g_table.values[index] : nullptr;
}
