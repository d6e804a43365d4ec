// The argument globals and their built-in variables. argument[n] is checked against the
// argument count and the sixteen globals; argument0 .. argument15 are not checked.
#include "engine/variable/script_arguments.h"

#include <utility>

#include "engine/code/code_error.h"
#include "engine/code/vm_array.h"
#include "engine/variable/variable_builtin_table.h"

// Serves the argument globals to scripts through the built-in variable table: registration stores
// getter and setter pairs, and later reads and writes by variable id land in them. Each numbered
// variable has its own template instance of the getter, so the getter's address alone tells which
// argument an id stands for. The bracketed form takes the array index as the argument number,
// while the numbered forms pass it on to the value itself.
VMValue Argument_Values[kScriptArgumentCount] = {};
int Argument_Count = 0;
bool Argument_Relative = false;

namespace {

bool GetRelative(CObjectInstance*, int32_t, VMValue* out) {
    VMValue_Free(out);
    VMValue_SetReal(out, Argument_Relative ? 1.0 : 0.0);
    return true;
}

bool GetCount(CObjectInstance*, int32_t, VMValue* out) {
    VMValue_Free(out);
    VMValue_SetReal(out, Argument_Count);
    return true;
}

// The test comes before out is touched, so a refused read leaves out as it arrived. With two
// arguments provided, n = 1 is read and n = 2 raises the error.
bool GetArgumentN(CObjectInstance*, int32_t n, VMValue* out) {
    // A count above sixteen (an interpreter call with more arguments) must not read past
    // the globals.
    if (n < 0 || n >= Argument_Count || n >= kScriptArgumentCount) {
        VM_RuntimeError("illegal access of argument, argument is not provided to script");
        return false;
    }
    VMValue_Free(out);
    VMValue_Copy(out, &Argument_Values[n]);
    return true;
}

bool SetArgumentN(CObjectInstance*, int32_t n, VMValue* in) {
    if (n < 0 || n >= kScriptArgumentCount) n = 0;
    Code_WriteIndexed(&Argument_Values[n], in, ARRAY_NO_INDEX);
    return true;
}

template <int K>
bool GetArgument(CObjectInstance*, int32_t index, VMValue* out) {
    return Code_ReadIndexed(out, &Argument_Values[K], index);
}

template <int K>
bool SetArgument(CObjectInstance*, int32_t index, VMValue* in) {
    Code_WriteIndexed(&Argument_Values[K], in, index);
    return true;
}

// The fold compares the address with every GetArgument<K>; a getter that matches none leaves found
// at -1.
template <int... K>
int NumberOfGetter(PFUNC_VARIABLE_GET getter, std::integer_sequence<int, K...>) {
    int found = -1;
    ((getter == &GetArgument<K> ? (found = K) : 0), ...);
    return found;
}

template <int... K>
void RegisterNumbered(std::integer_sequence<int, K...>) {
    static const char* const names[] = {"argument0",  "argument1",  "argument2",  "argument3",
                                        "argument4",  "argument5",  "argument6",  "argument7",
                                        "argument8",  "argument9",  "argument10", "argument11",
                                        "argument12", "argument13", "argument14", "argument15"};
    // The fold below indexes names with each K, so the list must have exactly one name per
    // argument.
    static_assert(sizeof(names) / sizeof(names[0]) == kScriptArgumentCount);
    (Variable_RegisterBuiltIn(names[K], GetArgument<K>, SetArgument<K>), ...);
}

}  // namespace

// A built-in's id is its table position, so this order fixes the ids: with argument_relative at p,
// argument is p + 1, argumentK is p + 2 + K and argument_count is p + 18.
void Variable_RegisterArgumentVariables() {
    Variable_RegisterBuiltIn("argument_relative", GetRelative, nullptr);
    Variable_RegisterBuiltIn("argument", GetArgumentN, SetArgumentN);
    RegisterNumbered(std::make_integer_sequence<int, kScriptArgumentCount>{});
    Variable_RegisterBuiltIn("argument_count", GetCount, nullptr);
}

int Argument_NumberOfVariable(int32_t id) {
    const SBuiltinVariable* entry = Variable_BuiltInEntry(id);
    if (!entry || !entry->getter) return -1;
    return NumberOfGetter(entry->getter, std::make_integer_sequence<int, kScriptArgumentCount>{});
}

void Code_FreeArgumentValues() {
    for (VMValue& value : Argument_Values)
        VMValue_Free(&value);
}
