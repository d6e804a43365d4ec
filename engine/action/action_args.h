// How action builtins read their arguments: rounded, truncated, flags and floats, and
// the relative convention that turns positions into offsets from self.
#pragma once

#include <cstdint>

#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/object/object_instance.h"
#include "engine/variable/script_arguments.h"

inline double ActionReal(VMValue* args, int index) {
    return Code_GetArgReal(args, index);
}
inline float ActionFloat(VMValue* args, int index) {
    return static_cast<float>(Code_GetArgReal(args, index));
}
// To the nearest integer, ties to even.
inline int32_t ActionRounded(VMValue* args, int index) {
    return Code_GetArgRoundedInt(args, index);
}
// Toward zero.
inline int32_t ActionTruncated(VMValue* args, int index) {
    return Real_ToInt32(Code_GetArgReal(args, index));
}
inline bool ActionFlag(VMValue* args, int index) {
    return Code_GetArgReal(args, index) >= 0.5;
}

inline bool Action_IsRelative() {
    return Argument_Relative;
}
// Relative mode: the point becomes an offset from self's position.
inline void Action_RelativePoint(const CObjectInstance* self, float* x, float* y) {
    if (!Action_IsRelative() || !self) return;
    *x += self->x;
    *y += self->y;
}
// Relative mode: the value is added to the current one.
template <class T>
T Action_RelativeValue(T current, T value) {
    return Action_IsRelative() ? current + value : value;
}

// Relative mode on a 32-bit integer (score, lives): the sum keeps its low 32 bits, as such
// integers wrap.
inline int32_t Action_RelativeInt32(int32_t current, int32_t value) {
    return Action_IsRelative() ? Real_ToInt32(static_cast<double>(current) + value) : value;
}

inline void Action_SetCondition(VMValue* result, bool holds) {
    VMValue_SetReal(result, holds ? 1.0 : 0.0);
}
