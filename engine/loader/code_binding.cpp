// Writes variable and function ids into compiled references and bytecode operands.
#include "engine/loader/code_binding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/exit_codes.h"
#include "engine/code/code_error.h"
#include "engine/form/form_layout.h"
#include "engine/form/form_reader.h"
#include "engine/loader/compiled_game.h"
#include "engine/loader/loader_services.h"

namespace R = form_layout::reference;

namespace {

// The operand's distance to the next occurrence, in bytes.
using NextDistance = int64_t (*)(uint32_t word);
// The operand word after binding.
using BoundWord = uint32_t (*)(uint32_t word, int id);

int64_t VariableDistance(uint32_t word) {
    // The low 29 bits as a signed 29-bit number.
    const uint32_t low = word & R::kLowBits;
    return (low & 0x10000000u) ? int64_t(low) - int64_t(0x20000000) : int64_t(low);
}
uint32_t VariableWord(uint32_t word, int id) {
    return (word & ~R::kLowBits) | (uint32_t(id) & R::kLowBits);
}
int64_t FunctionDistance(uint32_t word) {
    return int32_t(word);
}
uint32_t FunctionWord(uint32_t, int id) {
    return uint32_t(id);
}

void FatalUnknown(const char* what, const std::string& name) {
    char text[1024];
    std::snprintf(text, sizeof text, "Error on load\nUnable to find %s %s\n", what, name.c_str());
    // A run error that aborts: the error dialog without Ignore (none under -noerrors), then
    // the end of the process.
    Code_Error_Show(text, true);
    Loader_Services().exitProcess(exit_code::kNoGame);
}

bool BindChain(uint8_t* form, size_t size, uint32_t chunk, uint32_t chunkSize, bool variables) {
    const CFormReader reader(form, size);
    if (!reader.Has(chunk, chunkSize)) return false;
    const NextDistance distance = variables ? VariableDistance : FunctionDistance;
    const BoundWord bound = variables ? VariableWord : FunctionWord;
    // Records while whole ones remain; a trailing partial record is not part of the format.
    for (uint32_t at = chunk; uint64_t(at) + R::kSize <= uint64_t(chunk) + chunkSize;
         at += R::kSize) {
        uint32_t nameRef = 0, count = 0, first = 0;
        std::string name;
        reader.U32(at, nameRef);
        reader.U32(at + 4, count);
        reader.U32(at + 8, first);
        if (!reader.String(nameRef, name)) return false;
        int id = -1;
        if (variables) {
            id = Loader_Services().variableLookup(name.c_str());
        } else if (!Loader_Services().functionLookup(name.c_str(), &id)) {
            id = -1;
        }
        if (id < 0) {
            FatalUnknown(variables ? "variable" : "function", name);
            return false;
        }
        // Every occurrence is an instruction and its operand: more than the data can hold
        // is a broken chain, refused before walking it.
        if (count > size / 8) return false;
        int64_t offset = first;
        for (uint32_t k = 0; k < count; ++k) {
            uint32_t word = 0;
            if (offset < 0 || !reader.U32(uint64_t(offset) + 4, word)) return false;
            const uint32_t patched = bound(word, id);
            std::memcpy(form + offset + 4, &patched, 4);
            offset += distance(word);
        }
    }
    return true;
}

}  // namespace

bool VARI_Load(uint8_t* form, size_t size, uint32_t chunk, uint32_t chunkSize) {
    return BindChain(form, size, chunk, chunkSize, true);
}

bool FUNC_Load(uint8_t* form, size_t size, uint32_t chunk, uint32_t chunkSize) {
    return BindChain(form, size, chunk, chunkSize, false);
}

void Code_BindReferences(CompiledGameDescriptor& descriptor) {
    auto& services = Loader_Services();
    if (descriptor.variableRefs) {
        for (SCompiledVarRef** ref = descriptor.variableRefs; *ref; ++ref)
            (*ref)->id = services.variableLookup((*ref)->name);
    }
    if (descriptor.functionRefs) {
        for (SCompiledFuncRef** ref = descriptor.functionRefs; *ref; ++ref) {
            int id = -1;
            // A failed lookup leaves -1: the call fails when it is made, not at load.
            if (!services.functionLookup((*ref)->name, &id)) id = -1;
            (*ref)->id = id;
        }
    }
}

void Code_AttachCompiledTable(const CompiledGameDescriptor& descriptor, bool dataHasBytecode,
                              int bytecodeRecords) {
    // Code always runs compiled: bytecode only narrows which code indices are valid, and never
    // past the end of the compiled table.
    int count = descriptor.compiledEntryCount;
    if (dataHasBytecode) count = std::min(count, bytecodeRecords);
    static const SCompiledCodeEntry kNoEntries[1] = {};
    if (descriptor.codeTable)
        Code_SetCompiledTable(descriptor.codeTable, count);
    else
        Code_SetCompiledTable(kNoEntries, 0);
}
