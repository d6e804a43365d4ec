// Calls a registered builtin by name with real arguments, for builtin tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/code/vm_value.h"
#include "tests/code/builtin_call.h"

// Turns each number into a VMValue and forwards pointers to the overload taking them;
// CallBuiltinReal also frees the result.
inline VMValue CallBuiltin(const char* name, std::initializer_list<double> reals,
                           CObjectInstance* self = nullptr) {
    std::vector<VMValue> values;
    for (double r : reals) {
        VMValue v;
        VMValue_SetReal(&v, r);
        values.push_back(v);
    }
    // Pointers are gathered only once values is full, since a reallocating push_back would leave
    // earlier ones dangling.
    std::vector<VMValue*> pointers;
    for (VMValue& v : values)
        pointers.push_back(&v);
    return CallBuiltin(name, pointers, self);
}

inline double CallBuiltinReal(const char* name, std::initializer_list<double> reals) {
    VMValue v = CallBuiltin(name, reals);
    // A mismatch is recorded without returning, so the value is still freed.
    EXPECT_EQ(v.Kind(), KIND_REAL) << name;
    double x = v.real;
    VMValue_Free(&v);
    return x;
}
