// The code table: grown by half when full, first sized to the game's code entry count.
#include "engine/code/code_table.h"

#include "engine/code/code_compiled.h"
#include "engine/code/code_object.h"
#include "engine/platform/memory_manager.h"

namespace {
CCode** g_table = nullptr;
int g_count = 0;
int g_capacity = 0;

bool Grow() {
    int capacity = (g_capacity * 3 + 1) / 2;
    if (capacity == 0) capacity = Code_EntryCount();
    // Code as text has no entry count; a table that never grows would lose creation code.
    if (capacity <= g_count) capacity = g_count + 1;
    MEM_RESIZE(g_table, static_cast<size_t>(capacity) * sizeof(CCode*));
    if (!g_table) return false;
    g_capacity = capacity;
    return true;
}
}  // namespace

int Code_AddByIndex(int index, bool expression) {
    if (g_count >= g_capacity && !Grow()) return 0;
    CCode* code = nullptr;
    if (Code_Source() != ECodeSource::kText) {
        if (index != -1) code = new CCode(index, expression);
    } else {
        code = new CCode(Code_FormText(static_cast<uint32_t>(index)), expression);
    }
    g_table[g_count] = code;
    return g_count++;
}

CCode* Code_GetByIndex(int index) {
    if (index < 0 || index >= g_count) return nullptr;
    return g_table[index];
}

int Code_TableCount() {
    return g_count;
}
int Code_TableCapacity() {
    return g_capacity;
}

void Code_FreeTable() {
    for (int i = 0; i < g_count; ++i)
        delete g_table[i];
    VM_Free(g_table);
    g_table = nullptr;
    g_count = 0;
    g_capacity = 0;
}
