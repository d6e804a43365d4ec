// Argument helpers shared by the ds_* builtins: container lookup by the index rule, and the
// text and legacy-flag arguments of the read builtins.
#pragma once

#include "engine/code/code_function.h"
#include "engine/support/ds_table.h"
#include "engine/support/ds_values.h"

// The container an argument names (payload as a real, rounded), reporting a missing one.
template <typename T>
T* DS_ArgContainer(const CDSTable<T>& table, const VMValue* args, int i) {
    return table.Find(DS_ArgIndex(&args[i]));
}

// The text argument of a read builtin; a value that is no text gets the getter's message
// and null.
inline const char* DS_ArgReadText(VMValue* args, int i) {
    if (args[i].Kind() != KIND_STRING) {
        Code_GetArgString(args, i);
        return nullptr;
    }
    return args[i].str ? args[i].str : "";
}

// The optional legacy flag of a read builtin: a third argument above 0.
inline bool DS_ArgLegacy(int argc, VMValue* args) {
    return argc > 2 && Code_GetArgInt(args, 2) > 0;
}

inline void DS_ResultReal(VMValue* result, double x) {
    VMValue_Free(result);
    VMValue_SetReal(result, x);
}

// Takes a new memory-manager text as the result.
inline void DS_ResultText(VMValue* result, char* text) {
    VMValue_Free(result);
    VMValue_TakeString(result, text);
}
