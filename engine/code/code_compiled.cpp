// The game's code source, and bounds-checked access to its CODE records.
#include "engine/code/code_compiled.h"

#include <cstring>

#include "engine/form/form_reader.h"

namespace {
// Keeps pointers to the game's code in its compiled, bytecode and debug forms and answers lookups
// by code index. The setters store the blocks they are given without copying, so these must
// outlive the lookups; the string pool is the exception and is copied. Offsets found in the data
// are checked against the size of their image before they are followed, and a failed check answers
// false or null.
const SCompiledCodeEntry* g_compiled = nullptr;
int g_compiledCount = 0;

const uint8_t* g_form = nullptr;
size_t g_formSize = 0;
const uint32_t* g_codeOffsets = nullptr;
int g_codeCount = 0;
SCodeDebugSide g_side;
std::vector<std::string> g_gameStrings;

bool ReadWord(size_t offset, uint32_t* word) {
    return GameData_ReadWord(g_form, g_formSize, offset, word);
}

}  // namespace

bool GameData_ReadWord(const uint8_t* data, size_t size, size_t offset, uint32_t* word) {
    return data && CFormReader(data, size).U32(offset, *word);
}

const char* GameData_TextAt(const uint8_t* data, size_t size, uint32_t offset) {
    if (!data || offset == 0 || offset >= size) return nullptr;
    // The search is limited to the bytes left: at offset 90 of 100 it looks at ten.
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
    // A count above 0 implies that both pointers are set; Code_BytecodeRecord relies on this and
    // tests only the index.
    g_codeCount = form && codeOffsets && codeCount > 0 ? codeCount : 0;
    g_gameStrings.clear();
}

void Code_SetGameStrings(uint32_t at) {
    g_gameStrings.clear();
    uint32_t count = 0;
    if (!ReadWord(at, &count)) return;
    // An entry is {length, characters, 0}; its reference is the characters' offset.
    uint32_t entry = 0;
    // The count comes from the data, so the loop also ends at the first offset word outside the
    // image.
    for (uint32_t i = 0; i < count && ReadWord(at + 4 + size_t{i} * 4, &entry); ++i) {
        const char* text = entry ? Code_FormText(entry + 4) : nullptr;
        // An unreadable entry still takes its place, or all later string indexes would shift.
        g_gameStrings.emplace_back(text ? text : "");
    }
}

const std::vector<std::string>& Code_GameStrings() {
    return g_gameStrings;
}

ECodeSource Code_Source() {
    // The pointer alone decides: a table with count 0 still means compiled mode, and compiled code
    // wins over CODE records.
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
    // The two reads above prove that record + 8 is within the image, so the subtraction cannot
    // wrap. With 100 bytes and a record at 80, start is 88 and at most 12 bytes fit. The outputs
    // are written only after this test.
    if (size > g_formSize - start) return false;
    *name = Code_FormText(nameOffset);
    *bytecode = g_form + start;
    *length = size;
    return true;
}

void Code_SetDebugSide(const SCodeDebugSide& side) {
    // Without data the tables and counts are cleared too, so later lookups stop at the null table.
    g_side = side.data ? side : SCodeDebugSide{};
}

namespace {
// The side file offset a table gives a code index; false outside the table or the file.
bool SideTableEntry(const uint8_t* table, uint32_t count, int index, uint32_t* offset) {
    if (!table || index < 0 || uint32_t(index) >= count) return false;
    // The table must point into the side file: its position is turned back into a file offset so
    // that the read gets the usual bounds check.
    const size_t at = size_t(table - g_side.data) + size_t(index) * 4;
    return GameData_ReadWord(g_side.data, g_side.size, at, offset);
}
}  // namespace

const char* Code_DebugText(int index) {
    uint32_t holder = 0, text = 0;
    // Two steps: the table gives the place of a word, and that word gives the offset of the text.
    if (!SideTableEntry(g_side.textTable, g_side.textTableCount, index, &holder) ||
        !GameData_ReadWord(g_side.data, g_side.size, holder, &text))
        return nullptr;
    return GameData_TextAt(g_side.data, g_side.size, text);
}

bool Code_DebugLines(int index, const uint8_t** words, uint32_t* bytes) {
    uint32_t record = 0, count = 0;
    if (!SideTableEntry(g_side.lineTable, g_side.lineTableCount, index, &record) ||
        !GameData_ReadWord(g_side.data, g_side.size, record, &count))
        return false;
    const size_t start = size_t(record) + 4;
    // Multiplied in 64 bits, since a count of 0x40000000 times 4 would wrap to 0 in 32 bits and
    // pass.
    if (uint64_t(count) * 4 > g_side.size - start) return false;
    *words = g_side.data + start;
    *bytes = count * 4;
    return true;
}
