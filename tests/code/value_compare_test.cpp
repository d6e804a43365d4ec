/*
 * Checks the comparisons used by compiled code on values of equal and of differing kinds, where a
 * mismatch gives an answer instead of an error.
 */
#include "engine/code/value_compare.h"

#include <gtest/gtest.h>

#include "tests/code/value_test_support.h"

namespace {

using ValueCompareTest = ValueTest;

TEST_F(ValueCompareTest, CompiledComparisonsOfValues) {
    VMValue a = Str("a"), b = Str("b"), a2 = Str("a"), one = Real(1), undef = Undefined();
    VMValue nullText;
    // This makes a value of string kind without a text behind it, which equals itself but not "a".
    VMValue_TakeString(&nullText, nullptr);
    VMValue int32;
    VMValue_SetInt32(&int32, 1);
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so its equality with 0.3 rests on the epsilon.
    VMValue sum = Real(0.1 + 0.2), third = Real(0.3);

    EXPECT_TRUE(VMValue_CompiledEq(sum, third));
    EXPECT_TRUE(VMValue_CompiledEq(a, a2));
    EXPECT_TRUE(VMValue_CompiledLt(a, b));
    EXPECT_TRUE(VMValue_CompiledGe(b, a));
    EXPECT_FALSE(VMValue_CompiledLt(nullText, a)) << "ordering with a null text is false";
    EXPECT_FALSE(VMValue_CompiledEq(nullText, a));
    EXPECT_TRUE(VMValue_CompiledEq(nullText, nullText));
    EXPECT_TRUE(VMValue_CompiledEq(undef, undef));
    EXPECT_FALSE(VMValue_CompiledEq(one, a)) << "differing kinds are unequal";
    EXPECT_TRUE(VMValue_CompiledNe(one, a));
    EXPECT_FALSE(VMValue_CompiledLt(one, a));
    EXPECT_FALSE(VMValue_CompiledGe(one, a));
    EXPECT_TRUE(VMValue_CompiledEq(int32, one)) << "integers compare as numbers";
    EXPECT_TRUE(VMValue_CompiledTrue(int32));
    // Truth needs a number above 0.5; exactly one half is false.
    EXPECT_FALSE(VMValue_CompiledTrue(Real(0.5)));

    VMValue_Free(&a);
    VMValue_Free(&b);
    VMValue_Free(&a2);
}

}  // namespace
