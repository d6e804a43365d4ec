// Calls a registered builtin by name the way compiled code does: through the dispatcher,
// with the caller's arguments left as they were.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/code/code_function.h"

inline VMValue CallBuiltin(const char* name, std::vector<VMValue*> args,
                           CObjectInstance* self = nullptr, CObjectInstance* other = nullptr) {
    VMValue result;
    VMValue_SetUndefined(&result);
    int id;
    EXPECT_TRUE(Code_Function_Lookup(name, &id)) << name;
    if (id < 0) return result;
    VM_CallBuiltin(self, other, &result, static_cast<int>(args.size()), id, args.data());
    return result;
}
