// One builtin call through the builtin table: arguments copied, the function called, the
// copies freed. The profiler's marker is a template choice so that a benchmark can measure
// the same dispatch with the marker's test compiled out.
#pragma once

#include <memory>

#include "engine/base/profile_markers.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"

// The dispatch over any argument list: argument(i) gives the value the i-th copy is made of.
template <bool kProfiled, typename Argument>
VMValue* Code_DispatchBuiltinOf(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                                int argc, int index, const Argument& argument) {
    VMValue_Free(result);
    // Compiled references are bound at load (missing names to stubs); one compare keeps a
    // stray index from reaching outside the table.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(BuiltinFunctionCount)) {
        VM_RuntimeError("function index %d is not bound to a builtin", index);
        return result;
    }
    constexpr int kOnStack = 16;
    VMValue onStack[kOnStack];
    std::unique_ptr<VMValue[]> large;
    VMValue* copies = onStack;
    if (argc > kOnStack) {
        large.reset(new VMValue[static_cast<size_t>(argc)]);
        copies = large.get();
    }
    for (int i = 0; i < argc; ++i)
        VMValue_Copy(&copies[i], argument(i));
    SBuiltinFunction* entry = &BuiltinFunctions[index];
    CurrentBuiltin = entry;
    if constexpr (kProfiled) {
        const SProfileScope profile(kProfileBuiltin, index);
        entry->function(result, self, other, argc, copies);
    } else {
        entry->function(result, self, other, argc, copies);
    }
    for (int i = 0; i < argc; ++i)
        VMValue_Free(&copies[i]);
    return result;
}

template <bool kProfiled>
VMValue* Code_DispatchBuiltin(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                              int argc, int index, VMValue** args) {
    return Code_DispatchBuiltinOf<kProfiled>(self, other, result, argc, index,
                                             [args](int i) { return args[i]; });
}
