// The instance's own built-in variables, x .. timeline_loop (ids 0 .. 50), registered where
// the variable table's instance group puts them.
#pragma once

#include <cstdint>

#include "engine/object/object_instance.h"
#include "engine/variable/variable_builtin_table.h"

void Instance_RegisterVariables();

// The field a built-in variable's getter reads and nothing else, for a reader that takes it
// where it lies: the real the getter would give, without a value made for it.
struct SPlainGetterField {
    enum EKind : uint8_t { kNone, kFloat, kInt, kFlag, kColour };
    EKind kind = kNone;
    float CObjectInstance::*real = nullptr;
    int32_t CObjectInstance::*whole = nullptr;  // kInt, and kColour read unsigned
    bool CObjectInstance::*flag = nullptr;

    // Floats first: x and y are most of the reads.
    double Read(const CObjectInstance& instance) const {
        if (kind == kFloat) [[likely]]
            return instance.*real;
        if (kind == kInt) return instance.*whole;
        if (kind == kColour) return static_cast<uint32_t>(instance.*whole);
        return instance.*flag ? 1 : 0;
    }
};

// The field of one of the plain getters of the variables game code reads most; kind kNone for
// any other getter.
SPlainGetterField Instance_PlainGetterField(PFUNC_VARIABLE_GET getter);
