// The table of built-in variables: names served by a getter and a setter instead of storage.
// Its index is the variable's id; the variable modules register their groups into it.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

class CObjectInstance;

// Fills out (which arrives undefined) for the instance and the array index; true on success.
using PFUNC_VARIABLE_GET = bool (*)(CObjectInstance* instance, int32_t index, VMValue* out);
// Stores the value for the instance and the array index.
using PFUNC_VARIABLE_SET = bool (*)(CObjectInstance* instance, int32_t index, VMValue* in);

struct SBuiltinVariable {
    char* name;  // owned copy
    PFUNC_VARIABLE_GET getter;
    PFUNC_VARIABLE_SET setter;  // null for a read-only variable
    bool hasSetter;
};

inline constexpr int kBuiltinVariableMax = 500;

// Appends an entry; the 501st shows "INTERNAL ERROR: Adding too many variables" and adds nothing.
void Variable_RegisterBuiltIn(const char* name, PFUNC_VARIABLE_GET getter,
                              PFUNC_VARIABLE_SET setter);
// First entry of exactly this name (case-sensitive), -1 when none.
int Variable_FindBuiltIn(const char* name);
// The entry's name, "<unknown built-in variable>" outside the table.
const char* Variable_BuiltInName(int index);
// The entry of an index inside the table, else null.
const SBuiltinVariable* Variable_BuiltInEntry(int index);
int Variable_BuiltInCount();
// Releases every name and empties the table.
void Variable_FreeBuiltIns();
