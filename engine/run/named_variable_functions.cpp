// variable_global_* and variable_local_*: name lookup, the element index rule and the reads
// and writes through the variable module.
#include "engine/run/named_variable_functions.h"

#include <cstdio>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/vm_array.h"

namespace {

SNamedVariableHooks g_hooks;

enum class EScope { kGlobal, kLocal };
enum class EShape { kPlain, kArray, kArray2 };

constexpr int IndexArgs(EShape shape) {
    return shape == EShape::kPlain ? 0 : shape == EShape::kArray ? 1 : 2;
}

// The variable's id; a name that is no text is the usual argument-kind error.
bool LookupName(VMValue* args, int* id) {
    const char* name = Code_GetArgString(args, 0);
    if (!name || !g_hooks.lookup) return false;
    *id = g_hooks.lookup(name);
    return true;
}

// The element index of the arguments after the name; false after reporting an index of
// 32000 or more. Negative indices pass on unchanged.
bool ElementIndex(VMValue* args, EShape shape, int32_t* index) {
    *index = 0;
    if (shape == EShape::kPlain) return true;
    const int32_t i = Code_GetArgRoundedInt(args, 1);
    int32_t j = 0;
    if (shape == EShape::kArray2) j = Code_GetArgRoundedInt(args, 2);
    if (i >= ARRAY_ROW_STRIDE || j >= ARRAY_ROW_STRIDE) {
        Code_Error_Report("Array index >= 32000", false);
        return false;
    }
    if (shape == EShape::kArray) {
        *index = i;
        return true;
    }
    // Row times stride plus column, kept to its low 32 bits for far negative rows.
    const int64_t element = int64_t{i} * ARRAY_ROW_STRIDE + j;
    *index = static_cast<int32_t>(static_cast<uint32_t>(element));
    return true;
}

bool Read(EScope scope, CObjectInstance* self, int id, int32_t index, VMValue* out) {
    if (scope == EScope::kGlobal) return g_hooks.getGlobal && g_hooks.getGlobal(id, index, out);
    return g_hooks.getInstance && g_hooks.getInstance(self, id, index, out);
}

void Write(EScope scope, CObjectInstance* self, int id, int32_t index, VMValue* in) {
    if (scope == EScope::kGlobal) {
        if (g_hooks.setGlobal) g_hooks.setGlobal(id, index, in);
        return;
    }
    if (g_hooks.setInstance) g_hooks.setInstance(self, id, index, in);
}

template <EScope Scope, EShape Shape>
void F_VariableGet(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                   VMValue* args) {
    int id;
    int32_t index;
    if (argc < 1 + IndexArgs(Shape) || !LookupName(args, &id)) return;
    if (!ElementIndex(args, Shape, &index)) return;
    Read(Scope, self, id, index, result);
}

template <EScope Scope, EShape Shape>
void F_VariableSet(VMValue*, CObjectInstance* self, CObjectInstance*, int argc, VMValue* args) {
    constexpr int kValueArg = 1 + IndexArgs(Shape);
    int id;
    int32_t index;
    if (argc < kValueArg + 1 || !LookupName(args, &id)) return;
    if (!ElementIndex(args, Shape, &index)) return;
    Write(Scope, self, id, index, &args[kValueArg]);
}

// 1 when the read reports success. With unset variables read as 0 that is every name.
template <EScope Scope>
void F_VariableExists(VMValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                      VMValue* args) {
    int id;
    if (argc < 1 || !LookupName(args, &id)) return;
    VMValue scratch;
    VMValue_SetReal(&scratch, 0.0);
    const bool found = Read(Scope, self, id, 0, &scratch);
    VMValue_Free(&scratch);
    VMValue_SetReal(result, found ? 1.0 : 0.0);
}

template <EScope Scope>
void RegisterScope(const char* prefix) {
    const auto reg = [prefix](const char* suffix, TBuiltinFunction function, int argCount) {
        char name[kBuiltinNameSize];
        std::snprintf(name, sizeof name, "%s%s", prefix, suffix);
        Code_Function_Register(name, function, argCount);
    };
    reg("exists", F_VariableExists<Scope>, 1);
    reg("get", F_VariableGet<Scope, EShape::kPlain>, 1);
    reg("array_get", F_VariableGet<Scope, EShape::kArray>, 2);
    reg("array2_get", F_VariableGet<Scope, EShape::kArray2>, 3);
    reg("set", F_VariableSet<Scope, EShape::kPlain>, 2);
    reg("array_set", F_VariableSet<Scope, EShape::kArray>, 3);
    reg("array2_set", F_VariableSet<Scope, EShape::kArray2>, 4);
}

}  // namespace

void NamedVariable_SetHooks(const SNamedVariableHooks& hooks) {
    g_hooks = hooks;
}

void NamedVariable_RegisterFunctions() {
    RegisterScope<EScope::kGlobal>("variable_global_");
    RegisterScope<EScope::kLocal>("variable_local_");
}
