// The builtins that reach variables named by text at run time: variable_global_* on the
// global named-variable list and variable_local_* on the self instance. The variable module
// answers through the hooks below.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

class CObjectInstance;

struct SNamedVariableHooks {
    // Code_Variable_Lookup: the built-in variable's index, else the named variable's id
    // (a new name is added).
    int (*lookup)(const char* name) = nullptr;
    bool (*getGlobal)(int32_t id, int32_t index, VMValue* out) = nullptr;
    void (*setGlobal)(int32_t id, int32_t index, VMValue* in) = nullptr;
    bool (*getInstance)(CObjectInstance* instance, int32_t id, int32_t index,
                        VMValue* out) = nullptr;
    bool (*setInstance)(CObjectInstance* instance, int32_t id, int32_t index,
                        VMValue* in) = nullptr;
};
void NamedVariable_SetHooks(const SNamedVariableHooks& hooks);

// Registers the seven variable_global_ builtins, then the seven variable_local_ ones, each
// set as exists, get, array_get, array2_get, set, array_set, array2_set.
void NamedVariable_RegisterFunctions();
