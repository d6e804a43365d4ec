// The game's code source, and bounds-checked access to its CODE records.
#include "engine/code/code_compiled.h"

#include <cstring>

#include "engine/form/form_reader.h"

namespace {
const SCompiledCodeEntry* g_compiled = nullptr;
int g_compiledCount = 0;

const uint8_t* g_form = nullptr;
size_t g_formSize = 0;
const uint32_t* g_codeOffsets = nullptr;
int g_codeCount = 0;

bool ReadWord(size_t offset, uint32_t* word) {
    return GameData_ReadWord(g_form, g_formSize, offset, word);
}

}  // namespace

bool GameData_ReadWord(const uint8_t* data, size_t size, size_t offset, uint32_t* word) {
    return data && CFormReader(data, size).U32(offset, *word);
}

const char* GameData_TextAt(const uint8_t* data, size_t size, uint32_t offset) {
    if (!data || offset == 0 || offset >= size) return nullptr;
    if (!std::memchr(data + offset, 0, size - offset)) return nullptr;
    return reinterpret_cast<const char*>(data + offset);
}

const char* Code_FormText(uint32_t offset) {
    return GameData_TextAt(g_form, g_formSize, offset);
}

void Code_SetCompiledTable(const SCompiledCodeEntry* entries, int count) {
    g_compiled = entries;
    g_compiledCount = entries && count > 0 ? count : 0;
}

void Code_SetGameData(const uint8_t* form, size_t formSize, const uint32_t* codeOffsets,
                      int codeCount) {
    g_form = form;
    g_formSize = form ? formSize : 0;
    g_codeOffsets = codeOffsets;
    g_codeCount = form && codeOffsets && codeCount > 0 ? codeCount : 0;
}

ECodeSource Code_Source() {
    if (g_compiled) return ECodeSource::kCompiled;
    if (g_codeCount > 0) return ECodeSource::kBytecode;
    return ECodeSource::kText;
}

const SCompiledCodeEntry* Code_CompiledEntry(int index) {
    if (!g_compiled || index < 0 || index >= g_compiledCount) return nullptr;
    return &g_compiled[index];
}

int Code_EntryCount() {
    return g_compiled ? g_compiledCount : g_codeCount;
}

bool Code_BytecodeRecord(int index, const char** name, const uint8_t** bytecode, uint32_t* length) {
    if (index < 0 || index >= g_codeCount) return false;
    const size_t record = g_codeOffsets[index];
    uint32_t nameOffset, size;
    if (!ReadWord(record, &nameOffset) || !ReadWord(record + 4, &size)) return false;
    const size_t start = record + 8;
    if (size > g_formSize - start) return false;
    *name = Code_FormText(nameOffset);
    *bytecode = g_form + start;
    *length = size;
    return true;
}
