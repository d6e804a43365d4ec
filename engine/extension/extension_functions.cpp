// The external library builtins: argument checks and layouts over the DLL-call services.
#include "engine/extension/extension_functions.h"

#include <string>
#include <utility>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/extension/dll_call.h"

namespace {

constexpr const char* kDefineFailed = "Error defining an external function.";

// Library and function names are read as texts; any other value names nothing.
const char* Text(const VMValue* args, int index) {
    const VMValue& value = args[index];
    return value.Kind() == KIND_STRING && value.str ? value.str : "";
}

// Ids, counts and types are rounded to the nearest integer, ties to even.
int Rounded(const VMValue* args, int index) {
    return Real_RoundToInt32(VMValue_AsNumber(&args[index], 0.0));
}

// Defines with the flags of the given types (1 a string, anything else a real) and stores
// the id; a failure is reported and gives -1.
void Define(VMValue* result, const VMValue* args, int callType, int resultType, int argCount,
            const int* types) {
    int flags[kDllArgumentFlagCount] = {};
    for (int i = 0; i < argCount; ++i)
        flags[i] = types[i] == 1 ? 1 : 0;
    const int id =
        DLL_Define(Text(args, 0), Text(args, 1), callType, argCount, flags, resultType == 1);
    VMValue_SetReal(result, id);
    if (id == -1) Code_Error_Report(kDefineFailed, false);
}

void F_ExternalDefine(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
    const int n = argc >= 5 ? Rounded(args, 4) : -1;
    if (argc < 5 || n < 0 || argc - 5 != n) {
        Code_Error_Report("Wrong number of arguments to external_define()", false);
        return;
    }
    if (n > kDllMaxArguments) {
        Code_Error_Report("DLL functions can have at most 16 arguments", false);
        return;
    }
    int types[kDllMaxArguments] = {};
    for (int i = 0; i < n; ++i)
        types[i] = Rounded(args, 5 + i);
    if (n > kDllMaxMixedArguments) {
        for (int i = 0; i < n; ++i) {
            if (types[i] != 0) {
                Code_Error_Report(
                    "DLL functions with more than 4 arguments cannot have string arguments", false);
                return;
            }
        }
    }
    Define(result, args, Rounded(args, 2), Rounded(args, 3), n, types);
}

// external_define0 .. external_define4: library, name, the N types, result type.
template <int N>
void F_ExternalDefineMixed(VMValue* result, CObjectInstance*, CObjectInstance*, int,
                           VMValue* args) {
    int types[N > 0 ? N : 1] = {};
    for (int i = 0; i < N; ++i)
        types[i] = Rounded(args, 2 + i);
    Define(result, args, 0, Rounded(args, 2 + N), N, types);
}

// external_define5 .. external_define8: library, name, result type; the arguments are reals.
template <int N>
void F_ExternalDefineReals(VMValue* result, CObjectInstance*, CObjectInstance*, int,
                           VMValue* args) {
    const int types[N] = {};
    Define(result, args, 0, Rounded(args, 2), N, types);
}

void F_ExternalCall(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // More than 16 arguments after the id match no definition.
    if (argc < 1 || argc - 1 > kDllMaxArguments) {
        VMValue_SetReal(result, 0.0);
        return;
    }
    DLL_Call(Rounded(args, 0), argc - 1, args + 1, result);
}

template <int N>
void F_ExternalCallN(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue* args) {
    DLL_Call(Rounded(args, 0), N, args + 1, result);
}

void F_ExternalFree(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue* args) {
    DLL_Free(Text(args, 0));
}

template <int N>
void RegisterPair() {
    const std::string define = "external_define" + std::to_string(N);
    const std::string call = "external_call" + std::to_string(N);
    if constexpr (N <= kDllMaxMixedArguments)
        Code_Function_Register(define.c_str(), F_ExternalDefineMixed<N>, N + 3);
    else
        Code_Function_Register(define.c_str(), F_ExternalDefineReals<N>, 3);
    Code_Function_Register(call.c_str(), F_ExternalCallN<N>, N + 1);
}

template <int... N>
void RegisterPairs(std::integer_sequence<int, N...>) {
    (RegisterPair<N>(), ...);
}

}  // namespace

void External_RegisterFunctions() {
    Code_Function_Register("external_define", F_ExternalDefine, -1);
    Code_Function_Register("external_call", F_ExternalCall, -1);
    Code_Function_Register("external_free", F_ExternalFree, 1);
    RegisterPairs(std::make_integer_sequence<int, 9>{});
}
