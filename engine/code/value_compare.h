// The comparisons compiled game code makes between two values, inline: reals against the
// epsilon (a difference of exactly the epsilon is equal), strings by their bytes.
#pragma once

#include <cstring>

#include "engine/code/value_rules.h"
#include "engine/code/vm_value.h"

namespace value_compare_detail {

inline bool IsNumber(uint32_t kind) {
    return kind == KIND_REAL || kind == KIND_INT32 || kind == KIND_INT64;
}

inline double NumberOf(const VMValue& v) {
    return VMValue_AsNumber(&v, v.real);
}

// Sign of the byte comparison of two non-null texts.
inline int CompareText(const VMValue& a, const VMValue& b) {
    return std::strcmp(a.str, b.str);
}

}  // namespace value_compare_detail

// ==. Numbers (reals and the two integer kinds) compare as reals; two strings are equal when
// they are the same text or both non-null with the same bytes; two undefined values are
// equal; two pointers when their addresses are. Values of differing kinds are unequal.
inline bool VMValue_CompiledEq(const VMValue& a, const VMValue& b) {
    using namespace value_compare_detail;
    const uint32_t ka = a.Kind(), kb = b.Kind();
    if (IsNumber(ka) && IsNumber(kb)) return Real_CompiledEq(NumberOf(a), NumberOf(b));
    if (ka != kb) return false;
    switch (ka) {
        case KIND_STRING:
            return a.str == b.str || (a.str && b.str && CompareText(a, b) == 0);
        case KIND_UNDEFINED:
            return true;
        case KIND_PTR:
            return a.ptr == b.ptr;
        default:
            return false;  // arrays
    }
}

// !=. Two numbers differ when their difference is outside the epsilon, so a NaN is neither
// equal nor unequal; any other pair is the negation of ==.
inline bool VMValue_CompiledNe(const VMValue& a, const VMValue& b) {
    using namespace value_compare_detail;
    if (IsNumber(a.Kind()) && IsNumber(b.Kind())) return Real_CompiledNe(NumberOf(a), NumberOf(b));
    return !VMValue_CompiledEq(a, b);
}

// Ordering: two numbers against the epsilon, two non-null strings by their bytes; any other
// pair is false and raises no error.
inline bool VMValue_CompiledLt(const VMValue& a, const VMValue& b) {
    using namespace value_compare_detail;
    if (IsNumber(a.Kind()) && IsNumber(b.Kind())) return Real_CompiledLt(NumberOf(a), NumberOf(b));
    if (a.Kind() == KIND_STRING && b.Kind() == KIND_STRING && a.str && b.str)
        return CompareText(a, b) < 0;
    return false;
}

inline bool VMValue_CompiledGt(const VMValue& a, const VMValue& b) {
    using namespace value_compare_detail;
    if (IsNumber(a.Kind()) && IsNumber(b.Kind())) return Real_CompiledGt(NumberOf(a), NumberOf(b));
    if (a.Kind() == KIND_STRING && b.Kind() == KIND_STRING && a.str && b.str)
        return CompareText(a, b) > 0;
    return false;
}

inline bool VMValue_CompiledLe(const VMValue& a, const VMValue& b) {
    using namespace value_compare_detail;
    if (IsNumber(a.Kind()) && IsNumber(b.Kind())) return Real_CompiledLe(NumberOf(a), NumberOf(b));
    if (a.Kind() == KIND_STRING && b.Kind() == KIND_STRING && a.str && b.str)
        return CompareText(a, b) <= 0;
    return false;
}

inline bool VMValue_CompiledGe(const VMValue& a, const VMValue& b) {
    using namespace value_compare_detail;
    if (IsNumber(a.Kind()) && IsNumber(b.Kind())) return Real_CompiledGe(NumberOf(a), NumberOf(b));
    if (a.Kind() == KIND_STRING && b.Kind() == KIND_STRING && a.str && b.str)
        return CompareText(a, b) >= 0;
    return false;
}

// A condition of compiled code: above 0.5. Integers count by their value; other kinds by
// their payload read as a real.
inline bool VMValue_CompiledTrue(const VMValue& v) {
    return Value_TruthCompiled(value_compare_detail::NumberOf(v));
}
