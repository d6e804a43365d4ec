/*
 * Exercises copying, releasing, comparing, assigning and printing of values of the different
 * kinds. Values own their text and hold counted references to arrays, and nothing releases them
 * automatically: the tests call VMValue_Free, and the fixture's block count exposes a missed one.
 * Text comes in two forms, the string form through TextOf and the debug form through
 * Console_PrintValue, which format the same value differently. Equality depends on the global
 * MathEpsilon, so a test that changes it must put it back.
 */
#include "engine/code/vm_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/platform/console_log.h"
#include "tests/code/value_test_support.h"

namespace {

using VMValueTest = ValueTest;

TEST_F(VMValueTest, CopyingAStringDuplicatesItsText) {
    VMValue a = Str("hello");
    VMValue b;
    VMValue_Copy(&b, &a);
    ASSERT_NE(a.str, b.str);
    VMValue_Free(&b);
    EXPECT_STREQ(a.str, "hello");
    VMValue_Free(&a);
    // Releasing also resets the kind and the payload, which is why a second release finds nothing
    // to free.
    EXPECT_EQ(a.kind, KIND_UNDEFINED);
    EXPECT_EQ(a.v64, 0);
    VMValue_Free(&a);  // releasing twice is harmless
}

TEST_F(VMValueTest, CopyKeepsTheWholeKindWordAndLeavesTheSpareWord) {
    VMValue marked = Real(7);
    marked.kind |= KIND_MARK_MAP;
    VMValue copy;
    // Set beforehand to show that the copy does not write this field, while the kind word is taken
    // over with its mark bits.
    copy.spare = 0x1234;
    VMValue_Copy(&copy, &marked);
    EXPECT_EQ(copy.kind, KIND_REAL | KIND_MARK_MAP);
    EXPECT_EQ(copy.real, 7);
    EXPECT_EQ(copy.spare, 0x1234u);
    VMValue_Free(&copy);
    EXPECT_EQ(copy.kind, KIND_UNDEFINED);  // marks cleared
}

TEST_F(VMValueTest, ArrayReferencesAreCountedAndNestedArraysFreedAtZero) {
    VMValue outer = Undefined();
    VMValue inner = Undefined();
    VMValue one = Real(1);
    Code_WriteIndexed(&inner, &one, 0);
    Code_WriteIndexed(&outer, &inner, 0);  // outer[0] shares inner
    // Kept so that the nested array can still be inspected after outer is gone; inner's own
    // reference keeps it alive.
    VMArray* innerArray = inner.arr;
    EXPECT_EQ(innerArray->refCount, 2);

    VMValue copy;
    VMValue_Copy(&copy, &outer);
    EXPECT_EQ(outer.arr->refCount, 2);
    VMValue_Free(&copy);
    EXPECT_EQ(outer.arr->refCount, 1);

    // This was the last reference to the outer array, so its elements are released too and the
    // nested count goes from 2 to 1.
    VMValue_Free(&outer);
    EXPECT_EQ(innerArray->refCount, 1);  // still held by inner
    EXPECT_EQ(innerArray->owner, &inner);
    VMValue_Free(&inner);
}

TEST_F(VMValueTest, EqualityAcrossKinds) {
    VMValue ints[2];
    VMValue_SetInt64(&ints[0], 1LL << 40);
    VMValue_SetInt64(&ints[1], 1LL << 40);
    VMValue small[2];
    VMValue_SetInt32(&small[0], -3);
    VMValue_SetInt32(&small[1], -3);
    VMValue nullText[2];
    // A string value whose text pointer is null. It owns no block, so the plain copies placed in
    // the table below are harmless.
    VMValue_TakeString(&nullText[0], nullptr);
    VMValue_TakeString(&nullText[1], nullptr);

    // Kinds have to match before contents count, so real 3 and "3" differ. Reals compare within a
    // tolerance: 0.1 + 0.2 misses 0.3 by about 6e-17 and passes, while a gap of 1e-9 does not.
    struct Case {
        const char* what;
        VMValue a, b;
        bool equal;
    } cases[] = {
        {"0.1 + 0.2 and 0.3", Real(0.1 + 0.2), Real(0.3), true},
        {"reals 1e-9 apart", Real(1), Real(1 + 1e-9), false},
        {"real and string of its digits", Real(3), Str("3"), false},
        {"same strings", Str("abc"), Str("abc"), true},
        {"different strings", Str("abc"), Str("abd"), false},
        {"two null texts", nullText[0], nullText[1], true},
        {"null text and empty text", nullText[0], Str(""), false},
        {"undefined values", Undefined(), Undefined(), true},
        {"undefined and real 0", Undefined(), Real(0), false},
        {"int64", ints[0], ints[1], true},
        {"int32", small[0], small[1], true},
        {"int32 and real", small[0], Real(-3), false},
    };
    for (Case& c : cases) {
        EXPECT_EQ(VMValue_Equal(&c.a, &c.b), c.equal) << c.what;
        VMValue_Free(&c.a);
        VMValue_Free(&c.b);
    }

    VMValue marked = Real(2);
    marked.kind |= KIND_MARK_LIST;
    VMValue plain = Real(2);
    EXPECT_TRUE(VMValue_Equal(&marked, &plain)) << "kinds are masked";

    VMValue array = Undefined();
    Code_WriteIndexed(&array, &plain, 0);
    // Both sides are the very same value, so even sharing one array does not make them equal.
    EXPECT_FALSE(VMValue_Equal(&array, &array)) << "arrays are never equal";
    VMValue_Free(&array);
}

TEST_F(VMValueTest, EpsilonZeroMakesNoTwoRealsEqual) {
    const double saved = MathEpsilon;
    // The difference must be strictly below the epsilon: for 5 and 5 it is 0, and 0 < 0 is false.
    // The old value is restored before the last check, which shows that the epsilon alone made the
    // difference.
    MathEpsilon = 0;
    VMValue a = Real(5), b = Real(5);
    EXPECT_FALSE(VMValue_Equal(&a, &b));
    MathEpsilon = saved;
    EXPECT_TRUE(VMValue_Equal(&a, &b));
}

TEST_F(VMValueTest, TextForms) {
    VMValue int32;
    VMValue_SetInt32(&int32, -42);
    VMValue int64;
    VMValue_SetInt64(&int64, 1LL << 50);
    // Whole reals print without decimals and others with two. 1e20 is whole but beyond the 64-bit
    // integer range, and it gets decimals. The literal -9007199254740993.0 is not representable as
    // a double and already rounds to ...992 before it is printed.
    struct Case {
        VMValue value;
        const char* text;
    } cases[] = {
        {Real(3), "3"},
        {Real(-0.5), "-0.50"},
        {Real(1.0 / 3.0), "0.33"},
        {Real(2.675), "2.67"},  // the nearest double lies just below 2.675
        {Real(1e20), "100000000000000000000.00"},
        {Real(-9007199254740993.0), "-9007199254740992"},
        {Real(std::nan("")), "NaN"},
        {Undefined(), "undefined"},
        {Str("text"), "text"},
        {int32, "-42"},
        {int64, "1125899906842624"},
    };
    for (Case& c : cases) {
        EXPECT_EQ(TextOf(c.value), c.text);
        VMValue_Free(&c.value);
    }
    VMValue nullText;
    VMValue_TakeString(&nullText, nullptr);
    EXPECT_EQ(TextOf(nullText), "");
    // Built by hand because writing an element would allocate an array. It owns nothing, so no
    // release follows.
    VMValue nullArray;
    nullArray.kind = KIND_ARRAY;
    nullArray.arr = nullptr;
    EXPECT_EQ(TextOf(nullArray), "{  }");
}

TEST_F(VMValueTest, ArrayTextForm) {
    VMValue a = Undefined();
    VMValue v = Real(1);
    Code_WriteIndexed(&a, &v, 0);
    // Plain assignment is enough because a real owns no block; with a string in v this would leak.
    v = Real(2);
    Code_WriteIndexed(&a, &v, 1);
    v = Real(3);
    Code_WriteIndexed(&a, &v, ARRAY_ROW_STRIDE);
    // Each row is followed by a comma and a space, the last one too, and the closing part brings
    // its own space, hence the two spaces before the final brace.
    EXPECT_EQ(TextOf(a), "{ { 1,2 }, { 3 },  }");
    VMValue_Free(&a);
}

TEST_F(VMValueTest, TextBufferGrowsPastItsStart) {
    const std::string longText(1000, 'z');
    VMValue v = Str(longText.c_str());
    EXPECT_EQ(TextOf(v), longText);
    VMValue_Free(&v);
}

TEST_F(VMValueTest, AssignReusesALargeEnoughTextBlockAndCopiesArrays) {
    VMValue dst = Str("a much longer text");
    // The address is remembered to prove reuse: "short" fits into the block of the 18-character
    // text, so the pointer must not change. The 38-character text after it does not fit.
    char* block = dst.str;
    VMValue src = Str("short");
    VMValue_Assign(&dst, &src);
    EXPECT_EQ(dst.str, block);
    EXPECT_STREQ(dst.str, "short");
    VMValue_Free(&src);

    src = Str("this text is longer than the block was");
    VMValue_Assign(&dst, &src);
    EXPECT_STREQ(dst.str, src.str);
    VMValue_Free(&src);

    VMValue array = Undefined();
    VMValue one = Real(1);
    Code_WriteIndexed(&array, &one, 0);
    VMValue_Assign(&dst, &array);
    // Unlike VMValue_Copy, which shares the array and raises its count, assigning gives the
    // destination a separate array that it owns. The text dst held before is released as well.
    EXPECT_NE(dst.arr, array.arr);
    EXPECT_EQ(dst.arr->owner, &dst);
    EXPECT_EQ(dst.arr->rows[0].elements[0].real, 1);
    VMValue_Free(&array);
    VMValue_Free(&dst);
}

TEST_F(VMValueTest, DebugText) {
    std::string logged;
    TConsole console;
    console.SetEchoToStdout(false);
    console.SetSink([&](std::string_view line) { logged.append(line); });
    VMValue values[] = {Real(3), Real(2.5), Str("s"), Undefined(), Real(1)};
    values[4].kind |= KIND_MARK_LIST;  // prints nothing
    for (VMValue& v : values) {
        Console_PrintValue(console, &v);
        // The separator makes an empty output visible: the marked real shows up as nothing between
        // two bars.
        logged += '|';
        VMValue_Free(&v);
    }
    EXPECT_EQ(logged, "3|2.500000|\"s\"|undefined||");
}

// A dump shows at most 30 rows of an array and 30 elements of a row, marking what it leaves
// out.
TEST_F(VMValueTest, DebugTextOfALargeArrayShowsThirtyRowsOfThirty) {
    std::string logged;
    TConsole console;
    console.SetEchoToStdout(false);
    console.SetSink([&](std::string_view line) { logged.append(line); });
    VMValue array = Undefined();
    for (int c = 0; c < 35; ++c) {
        VMValue element = Real(c);
        Code_WriteIndexed(&array, &element, c);
    }
    VMValue last = Real(7);
    // Index 39 * 32000 is row 39, column 0, so the array gets 40 rows, of which 1 to 38 are empty.
    Code_WriteIndexed(&array, &last, 39 * 32000);
    ASSERT_EQ(array.arr->rowCount, 40);
    Console_PrintValue(console, &array);
    std::string expected = "{ { 0";
    for (int c = 1; c < 30; ++c)
        expected += " ," + std::to_string(c);
    // Elements 0 to 29 are listed and the dots stand for the remaining 5 of the 35.
    expected += " ... },  ";
    for (int r = 1; r < 30; ++r)
        expected += "{ },  ";
    // Rows 30 to 39 fall under these dots, so the 7 stored in row 39 does not appear.
    expected += " ...  }";
    EXPECT_EQ(logged, expected);
    VMValue_Free(&array);
}

}  // namespace
