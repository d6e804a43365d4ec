// The math group's builtins: random numbers, rounding, logarithms, trigonometry, min / max /
// mean / median, clamp and lerp, geometry and the epsilon; InitMathFunctions registers the group.
#include "engine/code/math_functions.h"

#include <cmath>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/code_functions.h"
#include "engine/code/math_builtin_args.h"
#include "engine/code/math_numeric.h"
#include "engine/code/random.h"
#include "engine/code/value_rules.h"
#include "engine/host/clock.h"

namespace {

// Missing arguments read as 0 here, so builtins that fetch through it need no count check of their
// own; those reading args[i] directly test or loop over argc first.
double A(int argc, const VMValue* args, int i) {
    return Math_ArgReal(argc, args, i);
}

// Builtins that map two, four or six reals to a real.
template <double (*Function)(double, double)>
CODE_BUILTIN(F_Binary) {
    VMValue_SetReal(result, Function(A(argc, args, 0), A(argc, args, 1)));
}
template <double (*Function)(double, double, double, double)>
CODE_BUILTIN(F_Quaternary) {
    VMValue_SetReal(
        result, Function(A(argc, args, 0), A(argc, args, 1), A(argc, args, 2), A(argc, args, 3)));
}
template <double (*Function)(double, double, double, double, double, double)>
CODE_BUILTIN(F_Senary) {
    VMValue_SetReal(result, Function(A(argc, args, 0), A(argc, args, 1), A(argc, args, 2),
                                     A(argc, args, 3), A(argc, args, 4), A(argc, args, 5)));
}

// ---- random numbers

CODE_BUILTIN(F_Random) {
    VMValue_SetReal(result, Math_Random(A(argc, args, 0)));
}
CODE_BUILTIN(F_IRandom) {
    VMValue_SetReal(result, Math_IRandomOfReal(A(argc, args, 0)));
}
CODE_BUILTIN(F_RandomSetSeed) {
    // The signed result is reread as unsigned modulo 2^32, so a converted -1 seeds the generator
    // with 4294967295, which random_get_seed then reports as that positive number.
    Random_SetSeed(static_cast<uint32_t>(Real_ToInt32(A(argc, args, 0))));
    VMValue_SetReal(result, 0);
}
CODE_BUILTIN(F_RandomGetSeed) {
    VMValue_SetReal(result, static_cast<double>(Random_GetSeed()));
}
CODE_BUILTIN(F_Randomize) {
    // The runner's clock, not the machine's: a test's fake clock makes its seeds repeatable.
    const int64_t micros = host::ActiveClock().NowMicroseconds();
    const uint32_t seed = Random_SetSeed(Random_SeedFromClock(static_cast<uint64_t>(micros)));
    // Returned as signed: a seed of 4294967295 comes back as -1 here, while random_get_seed gives
    // it unsigned.
    VMValue_SetReal(result, static_cast<int32_t>(seed));
}
CODE_BUILTIN(F_Choose) {
    // Without arguments there is nothing to index, so 0 is stored and the generator does not
    // advance.
    if (argc <= 0) {
        VMValue_SetReal(result, 0);
        return;
    }
    VMValue_Copy(result, &args[Random_IntBelow(argc)]);
}

// ---- one-argument numeric builtins

template <double (*Function)(double)>
CODE_BUILTIN(F_Unary) {
    VMValue_SetReal(result, Function(A(argc, args, 0)));
}

// Math_Round returns an int32_t, and the template argument of F_Unary must take and return exactly
// a double, hence this widening step.
double Round(double x) {
    return Math_Round(x);
}
double Square(double x) {
    return x * x;
}
double Exp(double x) {
    return std::exp(x);
}
double Ln(double x) {
    return std::log(x);
}
double Log2(double x) {
    return std::log(x) / std::log(2.0);
}
double Log10(double x) {
    return std::log10(x);
}
double Floor(double x) {
    return std::floor(x);
}
double Ceil(double x) {
    return std::ceil(x);
}
double Power(double x, double n) {
    return std::pow(x, n);
}
// The base comes first: logn(2, 8) is ln 8 / ln 2, about 3.
double Logn(double n, double x) {
    return std::log(x) / std::log(n);
}

template <ETrig Function, bool Degrees>
CODE_BUILTIN(F_Trig) {
    // Math_Trig returns a plain double and has no refusal, so arctan, defined for every real, goes
    // through here and not through F_ArcTrig.
    VMValue_SetReal(result, Math_Trig(Function, A(argc, args, 0), Degrees));
}

template <EArcTrig Function, bool Degrees>
CODE_BUILTIN(F_ArcTrig) {
    const std::optional<double> value = Math_ArcTrig(Function, A(argc, args, 0), Degrees);
    // Empty when the argument, once rounded to a float, lies outside [-1, 1] or is NaN; the error
    // is reported first, then 0 is stored. The degree forms report under the same names as the
    // radian ones.
    if (!value) {
        Code_Error_Report(Function == EArcTrig::ArcSin ? "Error in function arcsin()."
                                                       : "Error in function arccos().",
                          false);
    }
    VMValue_SetReal(result, value.value_or(0.0));
}

template <bool Degrees>
CODE_BUILTIN(F_ArcTan2) {
    VMValue_SetReal(result, Math_ArcTan2(A(argc, args, 0), A(argc, args, 1), Degrees));
}

CODE_BUILTIN(F_Sqrt) {
    const std::optional<double> value = Math_Sqrt(A(argc, args, 0));
    // NaN is refused along with the negatives, so it gets the same message and a result of 0.
    if (!value) Code_Error_Report("Cannot apply sqrt to negative number.", false);
    VMValue_SetReal(result, value.value_or(0.0));
}

// ---- several arguments

// min / max: plain reals only; the first of equal values wins.
template <bool Max>
CODE_BUILTIN(F_MinMax) {
    // Stored up front so that an empty list and the early return on a bad kind both leave 0.
    VMValue_SetReal(result, 0);
    if (argc <= 0) return;
    // The whole list is checked before any comparison, so a string in last place still voids the
    // call; the return limits it to one report.
    for (int i = 0; i < argc; ++i) {
        if (args[i].kind != KIND_REAL) {
            Code_Error_Report(Max ? "Error max(): illegal argument; strings not permitted"
                                  : "Error min(): illegal argument; strings not permitted",
                              false);
            return;
        }
    }
    double best = args[0].real;
    for (int i = 1; i < argc; ++i) {
        // Strict comparisons leave best alone on a tie. A NaN never compares true here, so a NaN
        // in first place stays the result and a later one is skipped.
        if (Max ? args[i].real > best : args[i].real < best) best = args[i].real;
    }
    VMValue_SetReal(result, best);
}
CODE_BUILTIN(F_Mean) {
    double sum = 0;
    for (int i = 0; i < argc; ++i)
        sum += args[i].real;
    // The test keeps an empty list from becoming 0 / 0, which would be NaN.
    VMValue_SetReal(result, argc > 0 ? sum / argc : 0.0);
}
CODE_BUILTIN(F_Median) {
    std::vector<double> values;
    for (int i = 0; i < argc; ++i)
        values.push_back(args[i].real);
    // An empty list needs no test here because Math_Median answers 0 for it.
    VMValue_SetReal(result, Math_Median(values));
}
CODE_BUILTIN(F_Clamp) {
    if (argc < 3) {
        VMValue_SetReal(result, 0);
        return;
    }
    double x = args[0].real;
    if (x < args[1].real) x = args[1].real;
    // The upper bound is applied last and so wins when the bounds are crossed: clamp(5, 10, 0)
    // goes to 10, then to 0.
    if (x > args[2].real) x = args[2].real;
    VMValue_SetReal(result, x);
}
CODE_BUILTIN(F_Lerp) {
    const double a = A(argc, args, 0), b = A(argc, args, 1), t = A(argc, args, 2);
    // t is not limited to 0..1: lerp(10, 20, 0.25) is 12.5 and t = 2 gives 30. Any count but three
    // gives 0.
    VMValue_SetReal(result, argc == 3 ? (b - a) * t + a : 0.0);
}

// ---- geometry

CODE_BUILTIN(F_DotProduct) {
    // Arguments 0 and 1 are the first vector, 2 and 3 the second: (1, 2) and (3, 4) give 3 + 8 =
    // 11. The sum is computed in doubles, unlike the normalised form, which rounds to floats.
    VMValue_SetReal(result,
                    A(argc, args, 0) * A(argc, args, 2) + A(argc, args, 1) * A(argc, args, 3));
}
CODE_BUILTIN(F_DotProduct3D) {
    VMValue_SetReal(result, A(argc, args, 0) * A(argc, args, 3) +
                                A(argc, args, 1) * A(argc, args, 4) +
                                A(argc, args, 2) * A(argc, args, 5));
}
CODE_BUILTIN(F_MathSetEpsilon) {
    if (argc != 1 || args[0].kind != KIND_REAL) return;
    const double e = args[0].real;
    // A NaN fails these comparisons and is reported like a value out of range; MathEpsilon then
    // keeps its former value.
    if (e >= 0 && e < 1) {
        MathEpsilon = e;
        return;
    }
    Code_Error_Report(
        "math_set_epsilon :: value should be greater than or equal to 0 and less than 1", true);
}
CODE_BUILTIN(F_AngleDifference) {
    // Count and kinds are both checked before the reals are read; on this path result is left as
    // the caller passed it.
    if (argc != 2 || args[0].kind != KIND_REAL || args[1].kind != KIND_REAL) {
        Code_Error_Report("angle_difference: illegal argument or argument count", true);
        return;
    }
    VMValue_SetReal(result, Math_AngleDifference(args[0].real, args[1].real));
}

void RegisterRandomFunctions() {
    Code_Function_Register("random", F_Random, 1);
    Code_Function_Register("random_range", F_Binary<Math_RandomRange>, 2);
    Code_Function_Register("irandom", F_IRandom, 1);
    Code_Function_Register("irandom_range", F_Binary<Math_IRandomRange>, 2);
    Code_Function_Register("random_set_seed", F_RandomSetSeed, 1);
    Code_Function_Register("random_get_seed", F_RandomGetSeed, 0);
    Code_Function_Register("randomize", F_Randomize, 0);
}

void RegisterNumericFunctions() {
    Code_Function_Register("abs", F_Unary<Math_AbsSingle>, 1);
    Code_Function_Register("round", F_Unary<Round>, 1);
    Code_Function_Register("floor", F_Unary<Floor>, 1);
    Code_Function_Register("ceil", F_Unary<Ceil>, 1);
    Code_Function_Register("sign", F_Unary<Math_Sign>, 1);
    Code_Function_Register("frac", F_Unary<Math_Frac>, 1);
    Code_Function_Register("sqrt", F_Sqrt, 1);
    Code_Function_Register("sqr", F_Unary<Square>, 1);
    Code_Function_Register("exp", F_Unary<Exp>, 1);
    Code_Function_Register("ln", F_Unary<Ln>, 1);
    Code_Function_Register("log2", F_Unary<Log2>, 1);
    Code_Function_Register("log10", F_Unary<Log10>, 1);
    // The bool picks degrees: sin and dsin share one worker, and only the d forms pass true.
    Code_Function_Register("sin", F_Trig<ETrig::Sin, false>, 1);
    Code_Function_Register("cos", F_Trig<ETrig::Cos, false>, 1);
    Code_Function_Register("tan", F_Trig<ETrig::Tan, false>, 1);
    Code_Function_Register("arcsin", F_ArcTrig<EArcTrig::ArcSin, false>, 1);
    Code_Function_Register("arccos", F_ArcTrig<EArcTrig::ArcCos, false>, 1);
    Code_Function_Register("arctan", F_Trig<ETrig::ArcTan, false>, 1);
    Code_Function_Register("dsin", F_Trig<ETrig::Sin, true>, 1);
    Code_Function_Register("dcos", F_Trig<ETrig::Cos, true>, 1);
    Code_Function_Register("dtan", F_Trig<ETrig::Tan, true>, 1);
    Code_Function_Register("darcsin", F_ArcTrig<EArcTrig::ArcSin, true>, 1);
    Code_Function_Register("darccos", F_ArcTrig<EArcTrig::ArcCos, true>, 1);
    Code_Function_Register("darctan", F_Trig<ETrig::ArcTan, true>, 1);
    Code_Function_Register("degtorad", F_Unary<Math_DegToRad>, 1);
    Code_Function_Register("radtodeg", F_Unary<Math_RadToDeg>, 1);
    Code_Function_Register("arctan2", F_ArcTan2<false>, 2);
    Code_Function_Register("darctan2", F_ArcTan2<true>, 2);
    Code_Function_Register("power", F_Binary<Power>, 2);
    Code_Function_Register("logn", F_Binary<Logn>, 2);
    // -1 goes with the builtins that work from argc, however many arguments arrive; min3 and max3
    // are the same code registered with a count of three.
    Code_Function_Register("min", F_MinMax<false>, -1);
    Code_Function_Register("max", F_MinMax<true>, -1);
    Code_Function_Register("mean", F_Mean, -1);
    Code_Function_Register("median", F_Median, -1);
    Code_Function_Register("choose", F_Choose, -1);
    Code_Function_Register("min3", F_MinMax<false>, 3);
    Code_Function_Register("max3", F_MinMax<true>, 3);
    Code_Function_Register("clamp", F_Clamp, 3);
    Code_Function_Register("lerp", F_Lerp, 3);
}

void RegisterGeometryFunctions() {
    Code_Function_Register("point_distance", F_Quaternary<Math_PointDistance>, 4);
    Code_Function_Register("point_direction", F_Quaternary<Math_PointDirection>, 4);
    Code_Function_Register("lengthdir_x", F_Binary<Math_LengthDirX>, 2);
    Code_Function_Register("lengthdir_y", F_Binary<Math_LengthDirY>, 2);
    Code_Function_Register("point_distance_3d", F_Senary<Math_PointDistance3D>, 6);
    Code_Function_Register("dot_product", F_DotProduct, 4);
    Code_Function_Register("dot_product_normalised", F_Quaternary<Math_DotProductNormalised>, 4);
    Code_Function_Register("dot_product_3d", F_DotProduct3D, 6);
    Code_Function_Register("dot_product_3d_normalised", F_Senary<Math_DotProductNormalised3D>, 6);
    Code_Function_Register("math_set_epsilon", F_MathSetEpsilon, 1);
    Code_Function_Register("angle_difference", F_AngleDifference, 2);
}

}  // namespace

VMValue* Math_Choose(VMValue* result, int argc, VMValue** args) {
    VMValue_Free(result);
    if (argc <= 0) {
        VMValue_SetReal(result, 0);
        return result;
    }
    // One draw per call, as in F_Choose, so compiled and registered calls move the generator
    // equally.
    VMValue_Copy(result, args[Random_IntBelow(argc)]);
    return result;
}

void InitMathFunctions() {
    // A new group has to keep the order the header states, with the strings between the numeric
    // and geometry groups.
    Code_RegisterKindFunctions();
    Code_RegisterArrayFunctions();
    RegisterRandomFunctions();
    RegisterNumericFunctions();
    String_RegisterFunctions();
    RegisterGeometryFunctions();
}
