// Numeric workers of the math group: random mappings, rounding, snapped single precision.
#include "engine/code/math_numeric.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/code/random.h"
#include "engine/code/value_rules.h"

namespace {

// Double to float without the undefined cast of an out-of-range value: beyond the float
// range (after rounding) the result is the signed infinity, as the hardware gives.
float ToFloat(double x) {
    constexpr double kFloatOverflow = 3.4028235677973366e38;  // FLT_MAX plus half an ulp
    // The limit itself counts as overflow: halfway between FLT_MAX and 2^128 a tie rounds to even,
    // which is infinity. A NaN fails the comparison and passes through the cast as NaN.
    if (std::fabs(x) >= kFloatOverflow) return static_cast<float>(std::copysign(INFINITY, x));
    return static_cast<float>(x);
}

uint64_t Magnitude(int64_t m) {
    // Negating after the cast is defined for INT64_MIN too, whose magnitude 2^63 does not fit an
    // int64_t.
    return m < 0 ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
}

// lo + offset as a real, without a signed overflow.
double AddOffset(int64_t lo, uint64_t offset) {
    int64_t sum = 0;
    // The range test must come before the cast to int64_t; when the exact sum does not fit, the
    // values are added as doubles instead, at the price of low digits.
    if (offset <= static_cast<uint64_t>(INT64_MAX) &&
        !__builtin_add_overflow(lo, static_cast<int64_t>(offset), &sum)) {
        return static_cast<double>(sum);
    }
    return static_cast<double>(lo) + static_cast<double>(offset);
}

// Fractional parts below 0.0001 are dropped so whole lengths stay whole.
double SnapLengthDir(float v) {
    const double truncated = std::trunc(static_cast<double>(v));
    // Only an excess over the truncated value is dropped: 5.00005 becomes 5, but 4.99995 stays.
    // Adding 0.0 turns -0 into 0.
    if (std::fabs(static_cast<double>(v) - truncated) < kMathLengthDirSnap) return truncated + 0.0;
    return v;
}

// r modulo |m| with the sign of m, r drawn from two numbers.
double DrawWithSignOf(int64_t m) {
    // Drawn before the zero test, so a call always moves the generator by two numbers.
    const uint64_t r = Random_Next63();
    if (m == 0) return 0.0;  // only the real form of a NaN gets here
    // An integer result: a negative m gives 0, never the real -0, when the remainder is 0.
    const auto remainder = static_cast<int64_t>(r % Magnitude(m));
    return static_cast<double>(m < 0 ? -remainder : remainder);
}

}  // namespace

double Math_Random(double x) {
    return Random_Real(1.0) * x;
}

double Math_RandomRange(double a, double b) {
    // The ends may come in either order: (10, 4) spans 6 upward from 4, and a unit draw of 0.5
    // gives 7.
    return Random_Real(1.0) * std::fabs(b - a) + (a < b ? a : b);
}

double Math_IRandomOfReal(double n) {
    // The bound lies one past n so that n itself can come up: 5 gives a modulus of 6 and results 0
    // to 5, -5 gives -6 and results 0 to -5.
    return DrawWithSignOf(Real_ToInt64(n >= 0 ? n + 1.0 : n - 1.0));
}

double Math_IRandom(int64_t n) {
    // The bound one past n, held at the ends of the range as the real form saturates.
    if (n >= 0) return DrawWithSignOf(n == INT64_MAX ? n : n + 1);
    return DrawWithSignOf(n == INT64_MIN ? n : n - 1);
}

double Math_IRandomRange(double a, double b) {
    const int64_t lo = Real_ToInt64(a < b ? a : b);
    // Both ends are included: 3 and 7 give lo = 3 and m = 5, so the offset runs from 0 to 4.
    const int64_t m = Real_ToInt64(std::fabs(b - a) + 1.0);
    const uint64_t r = Random_Next63();
    if (m <= 0) return static_cast<double>(lo);  // NaN arguments
    return AddOffset(lo, r % static_cast<uint64_t>(m));
}

double Math_Abs(double x) {
    return std::fabs(x);
}

double Math_Sign(double x) {
    if (x > 0) return 1.0;
    if (x == 0) return 0.0;
    return -1.0;
}

double Math_Frac(double x) {
    return x - std::trunc(x);
}

double Math_DegToRad(double x) {
    return x * kMathFloatPi / 180.0;
}

double Math_RadToDeg(double x) {
    return x * 180.0 / kMathFloatPi;
}

int32_t Math_Round(double x) {
    const double r = Real_RoundHalfEven(x);
    // Tested after rounding: 2147483647.4 still fits, while 2147483647.5 rounds to 2147483648 and
    // does not. The negated form also catches NaN.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return INT32_MIN;
    return static_cast<int32_t>(r);
}

double Math_CosSnapped(double radians) {
    const double c = std::cos(radians);
    return std::fabs(c) < kMathSnapLimit ? 0.0 : c;
}

std::optional<double> Math_Sqrt(double x) {
    if (!(x >= 0)) return std::nullopt;
    return std::sqrt(x);
}

double Math_Median(std::span<const double> values) {
    if (values.empty()) return 0.0;
    std::vector<double> remaining(values.begin(), values.end());
    std::vector<double> ordered(values.size());
    for (double& slot : ordered) {
        size_t smallest = 0;
        for (size_t j = 1; j < remaining.size(); ++j) {
            if (remaining[j] < remaining[smallest]) smallest = j;
        }
        slot = remaining[smallest];
        remaining[smallest] = 2147483647.0;  // taken: out of the running for smaller values
    }
    // Integer division picks the upper middle: 4, 1, 3, 2 are ordered as 1, 2, 3, 4 and index 2
    // holds 3.
    return ordered[values.size() / 2];
}

double Math_AbsSingle(double x) {
    return std::fabs(ToFloat(x));
}

double Math_SnapSingle(double x) {
    const float f = ToFloat(x);
    return std::fabs(f) < kMathSnapLimit ? 0.0 : f;
}

double Math_Trig(ETrig function, double x, bool degrees) {
    // Degrees become radians before the argument is rounded to a float, so it is rounded once.
    const bool fromDegrees = degrees && function != ETrig::ArcTan;
    const double argument = ToFloat(fromDegrees ? x * kMathFloatPi / 180.0 : x);
    double result = 0;
    switch (function) {
        case ETrig::Sin:
            result = std::sin(argument);
            break;
        case ETrig::Cos:
            result = std::cos(argument);
            break;
        case ETrig::Tan:
            result = std::tan(argument);
            break;
        case ETrig::ArcTan:
            result = std::atan(argument);
            break;
    }
    // Arctan's angle is its result, not its argument, so the degree conversion is applied here,
    // before the snap.
    if (degrees && function == ETrig::ArcTan) result = result * 180.0 / kMathFloatPi;
    // The float pi is not exactly pi: dsin(180) computes about -8.7e-8, and the snap makes it 0.
    return Math_SnapSingle(result);
}

std::optional<double> Math_ArcTrig(EArcTrig function, double x, bool degrees) {
    const double argument = ToFloat(x);
    // Tested on the float, so 1.00000001 rounds to 1 and is accepted.
    if (!(argument >= -1.0 && argument <= 1.0)) return std::nullopt;
    double result = function == EArcTrig::ArcSin ? std::asin(argument) : std::acos(argument);
    if (degrees) result = result * 180.0 / kMathFloatPi;
    return Math_SnapSingle(result);
}

double Math_ArcTan2(double y, double x, bool degrees) {
    double result = std::atan2(static_cast<double>(ToFloat(y)), static_cast<double>(ToFloat(x)));
    if (degrees) result = result * 180.0 / kMathFloatPi;
    return Math_SnapSingle(result);
}

double Math_PointDistance(double x1, double y1, double x2, double y2) {
    const double dx = static_cast<double>(ToFloat(x2)) - ToFloat(x1);
    const double dy = static_cast<double>(ToFloat(y2)) - ToFloat(y1);
    // The squares are summed in double, but the sum is rounded to a float before the root: points
    // 2e19 apart reach 4e38, past the float range, and give infinity.
    return ToFloat(std::sqrt(ToFloat(dx * dx + dy * dy)));
}

double Math_PointDistance3D(double x1, double y1, double z1, double x2, double y2, double z2) {
    const double dx = static_cast<double>(ToFloat(x2)) - ToFloat(x1);
    const double dy = static_cast<double>(ToFloat(y2)) - ToFloat(y1);
    const double dz = static_cast<double>(ToFloat(z2)) - ToFloat(z1);
    return ToFloat(std::sqrt(ToFloat(dx * dx + dy * dy + dz * dz)));
}

double Math_DotProductNormalised(double x1, double y1, double x2, double y2) {
    const double ax = ToFloat(x1), ay = ToFloat(y1), bx = ToFloat(x2), by = ToFloat(y2);
    const double length_b = ToFloat(std::sqrt(ToFloat(bx * bx + by * by)));
    const double length_a = ToFloat(std::sqrt(ToFloat(ax * ax + ay * ay)));
    return ToFloat((ax * bx + ay * by) / (length_b * length_a));
}

double Math_DotProductNormalised3D(double x1, double y1, double z1, double x2, double y2,
                                   double z2) {
    const double ax = ToFloat(x1), ay = ToFloat(y1), az = ToFloat(z1);
    const double bx = ToFloat(x2), by = ToFloat(y2), bz = ToFloat(z2);
    const double length_b = ToFloat(std::sqrt(ToFloat(bx * bx + by * by + bz * bz)));
    const double length_a = ToFloat(std::sqrt(ToFloat(ax * ax + ay * ay + az * az)));
    return ToFloat((ax * bx + ay * by + az * bz) / (length_b * length_a));
}

double Math_PointDirection(double x1, double y1, double x2, double y2) {
    const float dx = ToFloat(static_cast<double>(ToFloat(x2)) - ToFloat(x1));
    const float dy = ToFloat(static_cast<double>(ToFloat(y2)) - ToFloat(y1));
    // Vertical directions are answered exactly, without atan2; two equal points give 0.
    if (dx == 0) {
        if (dy > 0) return 270.0;
        if (dy < 0) return 90.0;
        return 0.0;
    }
    const float d = ToFloat(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 /
                            kMathFloatPi);
    // The angle is turned round because y points down: an offset of (1, 1) gives d = 45 and
    // returns 315, (1, -1) gives -45 and returns 45.
    return d > 0 ? static_cast<double>(360.0f - d) : static_cast<double>(-d);
}

double Math_LengthDirX(double length, double direction) {
    const double radians = ToFloat(direction * kMathFloatPi / 180.0);
    return SnapLengthDir(ToFloat(length * ToFloat(std::cos(radians))));
}

double Math_LengthDirY(double length, double direction) {
    const double radians = ToFloat(direction * kMathFloatPi / 180.0);
    // Negated because y points down: length 10 at 90 degrees gives -10.
    return SnapLengthDir(-ToFloat(length * ToFloat(std::sin(radians))));
}

double Math_AngleDifference(double a, double b) {
    float d = ToFloat(a) - ToFloat(b);
    d = std::fmod(d, 360.0f);
    // The remainder keeps its sign and lies between -360 and 360. Adding 540 makes it positive, so
    // the second fmod gives 0 up to 360 and the last line centres it: 10 and 350 go -340, 200,
    // 200, 20; 180 and 0 go 180, 720, 0, -180.
    d = d + 540.0f;
    d = std::fmod(d, 360.0f);
    return d - 180.0f;
}
