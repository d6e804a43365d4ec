// The script table: loading from the game data, binding, and lookups.
#include "engine/script/script_table.h"

#include <cstring>
#include <string>

#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/vm_value.h"
#include "engine/platform/console_log.h"
#include "engine/platform/memory_manager.h"
#include "engine/script/script.h"

// Holds the scripts by index in two parallel arrays, one of owned script objects and one of owned
// name copies. Script_LoadChunk fills them from the game data, Script_Prepare then binds each
// script, and the lookups go through Script_IsValid so that empty slots count as missing.
// Script_Free empties everything and also serves as the first step of a load and as the clean-up
// of a failed one. The counter here is raised by table changes as well as by the scripts
// themselves.
uint32_t Script_TableGeneration = 1;

namespace {
CScript** g_scripts = nullptr;
char** g_names = nullptr;
int g_count = 0;

// Changes the storage only; g_count is left to the caller, which must raise it once the new slots
// are accounted for.
void Resize(int count) {
    MEM_RESIZE(g_scripts, static_cast<size_t>(count) * sizeof(CScript*));
    MEM_RESIZE(g_names, static_cast<size_t>(count) * sizeof(char*));
}

// Empties the table before reporting failure, so a load that breaks off halfway leaves no partly
// filled table behind.
bool Damaged(const char* what) {
    RunnerConsole().Output("Script_LoadChunk: %s lies outside the game data\n", what);
    Script_Free();
    return false;
}
}  // namespace

bool Script_LoadChunk(const uint8_t* chunk, uint32_t chunkSize, const uint8_t* form,
                      size_t formSize) {
    Script_Free();
    uint32_t count;
    if (!GameData_ReadWord(chunk, chunkSize, 0, &count)) return Damaged("the script count");
    // Dividing the room left avoids overflow in count * 4: a count of 0x40000001 would wrap to 4
    // bytes and pass. A chunk of 20 bytes allows at most 4 scripts. The subtraction cannot go
    // below zero, as the count word has just been read.
    if (count > (chunkSize - 4) / 4) return Damaged("the script table");
    if (count == 0) return true;
    Resize(static_cast<int>(count));
    // Set before the records are read, because Script_Free walks g_count entries when a damaged
    // record ends the load.
    g_count = static_cast<int>(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset;
        GameData_ReadWord(chunk, chunkSize, 4 + 4 * static_cast<size_t>(i), &offset);
        // A zero offset marks an unused index; the slot is passed over, not closed up, so later
        // scripts keep their numbers.
        if (offset == 0) continue;
        uint32_t nameOffset, code;
        if (!GameData_ReadWord(form, formSize, offset, &nameOffset) ||
            !GameData_ReadWord(form, formSize, static_cast<size_t>(offset) + 4, &code))
            return Damaged("a script record");
        // The record's second word is taken both as a code index and as a text offset; Load keeps
        // the one that fits the code source.
        SScriptRecord record{GameData_TextAt(form, formSize, nameOffset), code,
                             GameData_TextAt(form, formSize, code)};
        auto* script = new CScript("");
        script->Load(record);
        g_scripts[i] = script;
        g_names[i] = VM_DuplicateString(record.name ? record.name : "");
    }
    return true;
}

bool Script_Prepare() {
    for (int i = 0; i < g_count; ++i) {
        // Bind reports failure only for text that does not compile; the scripts after the failing
        // one stay unbound.
        if (!g_scripts[i] || g_scripts[i]->Bind()) continue;
        const std::string text = std::string("COMPILATION ERROR in Script: ") +
                                 g_scripts[i]->GetName() + "\n" + CodeErrorState.errorText;
        Code_Error_Show(text, true);
        return false;
    }
    return true;
}

bool Script_IsValid(int index) {
    return index >= 0 && index < g_count && g_scripts[index];
}

CScript* Script_Get(int index) {
    return Script_IsValid(index) ? g_scripts[index] : nullptr;
}

const char* Script_GetName(int index) {
    if (!Script_IsValid(index) || !g_names[index]) return "<undefined>";
    return g_names[index];
}

int Script_IndexOf(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < g_count; ++i)
        if (g_scripts[i] && g_names[i] && std::strcmp(g_names[i], name) == 0) return i;
    return -1;
}

int Script_Count() {
    return g_count;
}

// The table takes over the script, as Script_Free deletes it. The index returned is the count
// before the addition: with 3 scripts present the new one gets 3 and the count becomes 4.
int Script_Add(CScript* script, const char* name) {
    ++Script_TableGeneration;
    Resize(g_count + 1);
    g_scripts[g_count] = script;
    g_names[g_count] = VM_DuplicateString(name);
    return g_count++;
}

void Script_Free() {
    ++Script_TableGeneration;
    for (int i = 0; i < g_count; ++i) {
        delete g_scripts[i];
        VM_Free(g_names[i]);
    }
    VM_Free(g_scripts);
    VM_Free(g_names);
    // Null arrays and a zero count let the next Resize start afresh and keep the lookups from
    // reaching freed storage.
    g_scripts = nullptr;
    g_names = nullptr;
    g_count = 0;
}

void Script_FreeAll() {
    Script_Free();
}
