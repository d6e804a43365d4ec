// The value rules all code shares, engine and compiled game alike: the two truth
// tests, the epsilon comparisons and the conversions of a double to an integer.
#pragma once

#include <cmath>
#include <cstdint>

// Tolerance of real comparisons; 1e-10 at start, set by math_set_epsilon.
extern double MathEpsilon;

// Compiled game code: a condition holds when the value read as a real is above 0.5.
inline bool Value_TruthCompiled(double x) {
    return x > 0.5;
}
// Engine operators (!, &&, ||, ^^ of code compiled at run time): at least 0.5.
inline bool Value_TruthOperator(double x) {
    return x >= 0.5;
}

// Equality of VMValue_Equal and the containers: strictly below the epsilon.
inline bool Real_EqualStrict(double a, double b) {
    return std::fabs(a - b) < MathEpsilon;
}

// The inline comparisons of compiled code: d = a - b measured against the epsilon, so a
// difference of exactly the epsilon still counts as equal.
inline bool Real_CompiledEq(double a, double b) {
    return std::fabs(a - b) <= MathEpsilon;
}
inline bool Real_CompiledNe(double a, double b) {
    return std::fabs(a - b) > MathEpsilon;
}
inline bool Real_CompiledLt(double a, double b) {
    return a - b < -MathEpsilon;
}
inline bool Real_CompiledGt(double a, double b) {
    return a - b > MathEpsilon;
}
inline bool Real_CompiledLe(double a, double b) {
    return a - b <= MathEpsilon;
}
inline bool Real_CompiledGe(double a, double b) {
    return a - b >= -MathEpsilon;
}

inline constexpr double kRealInt64Limit = 9223372036854775808.0;  // 2^63

// Double to 64-bit integer, truncating toward zero. NaN gives 0; values beyond the range
// saturate to INT64_MIN / INT64_MAX. A plain cast never sees a value it cannot hold.
inline int64_t Real_ToInt64(double x) {
    if (x >= -kRealInt64Limit && x < kRealInt64Limit) return static_cast<int64_t>(x);
    if (std::isnan(x)) return 0;
    return x < 0 ? INT64_MIN : INT64_MAX;
}

// Double to 32-bit integer, truncating toward zero, then keeping the low 32 bits (two's
// complement). So 4294967295.0 gives -1 and colour words above 0x7fffffff keep their bits.
// NaN gives 0; beyond the 64-bit range the 64-bit saturation applies first.
inline int32_t Real_ToInt32(double x) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(Real_ToInt64(x))));
}

// Round to nearest, ties to even, independent of the floating-point rounding mode.
inline double Real_RoundHalfEven(double x) {
    const double low = std::floor(x);
    const double fraction = x - low;
    if (fraction > 0.5) return low + 1.0;
    if (fraction < 0.5) return low;
    return std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
}

// Builtin integer arguments and the engine's bitwise operators: nearest, ties to even.
inline int32_t Real_RoundToInt32(double x) {
    return Real_ToInt32(Real_RoundHalfEven(x));
}
inline int64_t Real_RoundToInt64(double x) {
    return Real_ToInt64(Real_RoundHalfEven(x));
}
