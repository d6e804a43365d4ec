// The record through which the compiled game reaches the runner: where its embedded game data
// is, how many variable slots its code uses, and its reference and compiled-function tables.
#pragma once

#include <cstdint>

#include "engine/code/code_compiled.h"

// One variable the compiled code names; `id` is written at load time.
struct SCompiledVarRef {
    const char* name;
    int32_t id;
};

// One function the compiled code calls through the builtin dispatcher; `id` written at load.
struct SCompiledFuncRef {
    const char* name;
    int32_t id;
};

// The compiled-code table holds the code module's entries (SCompiledCodeEntry), indexed by
// code index.

// Eight fields with 64-bit pointers.
struct CompiledGameDescriptor {
    const uint8_t* formImage;  // the embedded game data; null when it comes from a file
    uint64_t formSize;         // its length including the 8-byte head
    int32_t globalSlotCount;
    int32_t instanceSlotCount;
    int32_t compiledEntryCount;
    SCompiledVarRef** variableRefs;       // null-terminated
    SCompiledFuncRef** functionRefs;      // null-terminated
    const SCompiledCodeEntry* codeTable;  // compiledEntryCount entries
};

// Provided by the game library (game/startup/). Fills the record and answers it.
CompiledGameDescriptor* CompiledGame_GetDescriptor(CompiledGameDescriptor* descriptor);
