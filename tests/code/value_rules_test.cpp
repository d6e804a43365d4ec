/*
 * Pins down the number rules that the value operators build on: when a number is true, how close
 * two numbers count as equal, and how reals become integers. Comparisons read the global
 * MathEpsilon, so the tests that change it save the old value and restore it at the end. The
 * conversions are checked with NaN, infinities and values past the integer range, where a plain
 * cast is undefined in C++.
 */
#include "engine/code/value_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/code/compiled_count.h"

namespace {

TEST(ValueRules, TruthTestsDifferAtOneHalf) {
    EXPECT_FALSE(Value_TruthCompiled(0.5));
    EXPECT_TRUE(Value_TruthCompiled(0.5000001));
    EXPECT_TRUE(Value_TruthOperator(0.5));
    EXPECT_FALSE(Value_TruthOperator(0.49));
    EXPECT_FALSE(Value_TruthCompiled(std::nan("")));
}

TEST(ValueRules, CompiledComparisonsAcceptADifferenceOfEpsilon) {
    EXPECT_TRUE(Real_CompiledEq(0.1 + 0.2, 0.3));
    EXPECT_FALSE(Real_CompiledLt(1, 1 + 1e-11));
    EXPECT_TRUE(Real_CompiledLe(1, 1 - 1e-11));
    EXPECT_TRUE(Real_CompiledGe(1, 1 + 1e-11));
    EXPECT_FALSE(Real_CompiledGt(1 + 1e-11, 1));
    EXPECT_TRUE(Real_CompiledNe(1, 1 + 1e-9));

    const double saved = MathEpsilon;
    MathEpsilon = 0.25;
    // 1, 1.25 and 0.25 are exact in binary, so the difference equals epsilon precisely and
    // separates "at most" from "below".
    EXPECT_TRUE(Real_CompiledEq(1, 1.25));    // at most epsilon
    EXPECT_FALSE(Real_EqualStrict(1, 1.25));  // strictly below epsilon
    MathEpsilon = saved;
}

// The count without the walk is the walk's, whole limits or not, under any epsilon.
TEST(ValueRules, ACountBelowALimitStopsWhereCountingUpStops) {
    // The checks that follow are non-fatal, so the restore at the end runs even when one of them
    // fails.
    const double saved = MathEpsilon;
    const double nan = std::nan("");
    for (double epsilon : {1e-10, 0.0, 0.25, 0.999, 1.0, 2.5, -0.5, nan}) {
        MathEpsilon = epsilon;
        for (double limit :
             {0.0, 1.0, 7.0, 1138.0, 2.5, 6.9999999999, 7.00000000001, -3.0, -0.0, 1e-11, nan}) {
            int walked = 0;
            while (Real_CompiledLt(walked, limit))
                ++walked;
            // The epsilon can shorten the count by several steps: with 2.5 and a limit of 7,
            // counting stops at 5, since 7 - 5 = 2 is within it.
            EXPECT_EQ(Real_CompiledCountBelow(limit), walked) << limit << " by " << epsilon;
        }
    }
    MathEpsilon = saved;
}

TEST(ValueRules, TruncationNeverOverflows) {
    const double inf = std::numeric_limits<double>::infinity();
    // The 32-bit result is the low half of the 64-bit one: -2147483649 ends in 0x7fffffff, which
    // is INT32_MAX, and INT64_MIN ends in zeros, so minus infinity gives 0.
    struct Case {
        double x;
        int32_t i32;
        int64_t i64;
    } cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {std::nan(""), 0, 0},
        {2147483647.0, INT32_MAX, INT32_MAX},
        {2147483648.0, INT32_MIN, 2147483648LL},  // low 32 bits
        {4294967295.0, -1, 4294967295LL},         // colour words keep their bits
        {-2147483649.0, INT32_MAX, -2147483649LL},
        {1e300, -1, INT64_MAX},  // saturated to 64 bits, then low 32 bits
        {-inf, 0, INT64_MIN},
        {inf, -1, INT64_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Real_ToInt32(c.x), c.i32) << c.x;
        EXPECT_EQ(Real_ToInt64(c.x), c.i64) << c.x;
    }
}

// NaN becomes 0 here, whereas Math_Round gives INT32_MIN for it.
TEST(ValueRules, RoundingTiesGoToEven) {
    struct Case {
        double x;
        int32_t n;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},  {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.2, -7}, {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Real_RoundToInt32(c.x), c.n) << c.x;
}

}  // namespace
