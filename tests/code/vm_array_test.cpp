/*
 * Exercises arrays held in values: how they grow on a write, when they are shared or copied, who
 * owns them, and what a bad index does. Runtime access goes through Code_ReadIndexed,
 * Code_WriteIndexed and Code_WriteElement, which record a bad index in the global ArrayIndexError.
 * Access as compiled code does it goes through Code_ArrayElementForWrite, which returns null, and
 * ElementForRead, which raises a code error that ends the process unless suppressed. The fixture
 * compares memory-manager block counts around each test, so a value holding a string or an array
 * has to be freed before the test ends.
 */
#include "engine/code/vm_array.h"

#include <gtest/gtest.h>

#include "engine/code/code_error.h"
#include "tests/code/value_test_support.h"

namespace {

// Packs a row and a column into the single index the array functions take. With a row stride of
// 32000, At(2, 1) is 64001.
constexpr int32_t At(int32_t row, int32_t column) {
    return row * ARRAY_ROW_STRIDE + column;
}

class ArrayTest : public ValueTest {
protected:
    void Write(VMValue* target, int32_t index, double x) {
        VMValue v = Real(x);
        Code_WriteIndexed(target, &v, index);
    }
    // The destination starts as a valid value because the read releases what it held before. The
    // number is taken out before VMValue_Free, which clears the value.
    double Read(VMValue* source, int32_t index) {
        VMValue out = Undefined();
        Code_ReadIndexed(&out, source, index);
        const double x = out.real;
        VMValue_Free(&out);
        return x;
    }
};

TEST_F(ArrayTest, WritingGrowsWithRealZeros) {
    VMValue a = Undefined();
    // Index 3 on an undefined value makes one row of length 4; elements 0 to 2 are filled with
    // real zeros rather than undefined.
    Write(&a, 3, 1);
    ASSERT_EQ(a.kind, KIND_ARRAY);
    EXPECT_EQ(a.arr->rowCount, 1);
    EXPECT_EQ(a.arr->rows[0].length, 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.arr->rows[0].elements[i].kind, KIND_REAL);
        EXPECT_EQ(a.arr->rows[0].elements[i].real, 0);
    }
    VMValue_Free(&a);

    VMValue b = Undefined();
    // Rows skipped by the write exist but stay empty: row 2 gets elements 0 and 1, while rows 0
    // and 1 have length 0.
    Write(&b, At(2, 1), 5);
    EXPECT_EQ(b.arr->rowCount, 3);
    EXPECT_EQ(b.arr->rows[0].length, 0);
    EXPECT_EQ(b.arr->rows[1].length, 0);
    EXPECT_EQ(b.arr->rows[2].length, 2);
    EXPECT_EQ(Read(&b, At(2, 1)), 5);
    VMValue_Free(&b);
}

TEST_F(ArrayTest, ACopyWrittenToLeavesTheOriginalUnchanged) {
    VMValue a = Undefined();
    Write(&a, 0, 1);
    VMValue b;
    VMValue_Copy(&b, &a);  // b = a
    EXPECT_EQ(a.arr->refCount, 2);
    // b shares the array but does not own it, and the count is 2, so the write first gives b a
    // copy of its own. The count of a's array drops back to 1.
    Write(&b, 0, 9);  // b[0] = 9
    EXPECT_NE(a.arr, b.arr);
    EXPECT_EQ(Read(&a, 0), 1);
    EXPECT_EQ(Read(&b, 0), 9);
    EXPECT_EQ(a.arr->refCount, 1);
    EXPECT_EQ(b.arr->owner, &b);
    VMValue_Free(&a);
    VMValue_Free(&b);
}

TEST_F(ArrayTest, TheOwnerWritesInPlaceSoSharersSeeIt) {
    VMValue a = Undefined();
    Write(&a, 0, 1);
    VMValue b;
    VMValue_Copy(&b, &a);
    // Ownership decides here, not the count: the write through the owner copies nothing even
    // though b also refers to the array.
    Write(&a, 0, 9);  // a owns the array
    EXPECT_EQ(a.arr, b.arr);
    EXPECT_EQ(Read(&b, 0), 9);
    // The array outlives its owner because b still counts as a reference; the owner pointer is
    // cleared so that it does not name a released value.
    VMValue_Free(&a);
    EXPECT_EQ(b.arr->owner, nullptr);
    Write(&b, 1, 2);  // count 1: in place, then adopted
    EXPECT_EQ(b.arr->owner, &b);
    VMValue_Free(&b);
}

TEST_F(ArrayTest, CompiledWriteCopiesSharedArraysAndReturnsNullForNegatives) {
    VMValue a = Undefined();
    Write(&a, 0, 1);
    VMValue b;
    VMValue_Copy(&b, &a);
    VMValue* element = Code_ArrayElementForWrite(&b, 2);
    ASSERT_NE(element, nullptr);
    // The returned element may hold earlier contents, so the caller releases them before
    // overwriting it.
    VMValue_Free(element);
    VMValue_SetReal(element, 7);
    EXPECT_EQ(a.arr->rows[0].length, 1);
    EXPECT_EQ(b.arr->rows[0].length, 3);
    EXPECT_EQ(Code_ArrayElementForWrite(&b, -1), nullptr);
    EXPECT_EQ(Code_ArrayElementForWrite(&b, -ARRAY_ROW_STRIDE), nullptr);  // row -1
    VMValue_Free(&a);
    VMValue_Free(&b);

    // Asking for an element of a string turns the value into an array. The old text must be
    // released on the way, or the fixture's block count would differ.
    VMValue s = Str("replaced");
    element = Code_ArrayElementForWrite(&s, At(1, 0));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(s.kind, KIND_ARRAY);
    EXPECT_EQ(s.arr->rowCount, 2);
    VMValue_Free(&s);
}

TEST_F(ArrayTest, CopiesAreOneLevelDeep) {
    VMValue inner = Undefined();
    Write(&inner, 0, 1);
    VMValue outer = Undefined();
    Code_WriteIndexed(&outer, &inner, 0);
    VMValue text = Str("t");
    Code_WriteIndexed(&outer, &text, 1);
    VMValue_Free(&text);

    VMArray* copy = Code_CopyArray(outer.arr, nullptr);
    EXPECT_EQ(copy->rows[0].elements[0].arr, inner.arr);  // nested array shared
    EXPECT_NE(copy->rows[0].elements[1].str, outer.arr->rows[0].elements[1].str);
    // The three references are inner itself, element 0 of outer and element 0 of the copy.
    EXPECT_EQ(inner.arr->refCount, 3);
    // No value refers to the copy yet, so one is put together by hand to let VMValue_Free release
    // it. That destroys the copy and takes the nested array's count from 3 to 2.
    VMValue holder;
    holder.kind = KIND_ARRAY;
    holder.arr = copy;
    VMValue_Free(&holder);
    EXPECT_EQ(inner.arr->refCount, 2);
    VMValue_Free(&outer);
    VMValue_Free(&inner);
}

TEST_F(ArrayTest, RuntimeReadOutOfRangeGivesZeroAndRecordsTheError) {
    VMValue a = Undefined();
    Write(&a, 2, 4);
    // The record is global and may hold an error from earlier, so it is cleared before the read
    // under test.
    ArrayIndexError = {};
    VMValue out = Str("old");
    // Row 0 has length 3, so column 5 is outside it. The destination still gets a defined result,
    // real 0, and its old text is released.
    EXPECT_FALSE(Code_ReadIndexed(&out, &a, 5));
    EXPECT_EQ(out.kind, KIND_REAL);
    EXPECT_EQ(out.real, 0);
    EXPECT_TRUE(ArrayIndexError.set);
    EXPECT_EQ(ArrayIndexError.row, 0);
    EXPECT_EQ(ArrayIndexError.column, 5);
    EXPECT_EQ(ArrayIndexError.rowCount, 1);
    EXPECT_EQ(ArrayIndexError.rowLength, 3);

    Write(&a, At(1, 0), 1);
    EXPECT_FALSE(Code_ReadIndexed(&out, &a, At(4, 0)));
    EXPECT_EQ(ArrayIndexError.rowCount, 2);
    // Row 4 does not exist among 2 rows, so there is no row length to report and -1 stands in for
    // it.
    EXPECT_EQ(ArrayIndexError.rowLength, -1);

    // ARRAY_NO_INDEX reads the value as a whole, so out now shares a's array.
    EXPECT_TRUE(Code_ReadIndexed(&out, &a, ARRAY_NO_INDEX));
    EXPECT_EQ(out.arr, a.arr);
    EXPECT_TRUE(Code_ReadIndexed(&out, &out, 2));  // destination and source the same value
    EXPECT_EQ(out.real, 4);
    VMValue_Free(&out);
    VMValue_Free(&a);
}

TEST_F(ArrayTest, RuntimeWriteWithANegativeIndexWritesNothing) {
    VMValue a = Undefined();
    Write(&a, 0, 1);
    ArrayIndexError = {};
    VMValue v = Real(2);
    Code_WriteElement(&a, &v, -1);
    EXPECT_TRUE(ArrayIndexError.set);
    EXPECT_EQ(ArrayIndexError.column, -1);
    EXPECT_EQ(a.arr->rows[0].length, 1);
    VMValue_Free(&a);
}

TEST_F(ArrayTest, WritingAnArrayIntoItsOwnElementKeepsTheSourceValid) {
    VMValue a = Undefined();
    VMValue text = Str("first");
    Code_WriteIndexed(&a, &text, 0);
    VMValue_Free(&text);
    // The source lives inside the element vector that the write grows.
    Code_WriteElement(&a, &a.arr->rows[0].elements[0], 1000);
    // The row grows from 1 element to 1001. If its storage moved before the source was read, the
    // source pointer would refer to released memory.
    EXPECT_STREQ(a.arr->rows[0].elements[1000].str, "first");
    VMValue_Free(&a);
}

// An inner array adopted by the element that holds it keeps that element as its owner when a
// later write grows the row and moves its elements.
TEST_F(ArrayTest, AnElementOwningAnInnerArrayStaysItsOwnerWhenTheRowMoves) {
    VMValue inner = Undefined();
    Write(&inner, 0, 7);
    VMValue outer = Undefined();
    Code_WriteIndexed(&outer, &inner, 0);
    VMValue_Free(&inner);  // the inner array is now held only by the element, ownerless
    VMValue read = Undefined();
    // Reading the whole value through the element makes that element the owner of the ownerless
    // array. The second reference, in read, is dropped again at once.
    Code_ReadIndexed(&read, &outer.arr->rows[0].elements[0], ARRAY_NO_INDEX);
    VMValue_Free(&read);
    ASSERT_EQ(outer.arr->rows[0].elements[0].arr->owner, &outer.arr->rows[0].elements[0]);
    Write(&outer, 5000, 1);  // far past the row's capacity: the elements move
    const VMValue& moved = outer.arr->rows[0].elements[0];
    ASSERT_EQ(moved.kind, KIND_ARRAY);
    // The owner is a plain address, so moving the elements has to rewrite it; otherwise it would
    // still point into the old storage.
    EXPECT_EQ(moved.arr->owner, &moved);
    VMValue_Free(&outer);
}

// Suppressing the code error lets a bad compiled read return to the test instead of ending the
// process. The flag is set after the reset so that the reset cannot undo it, and TearDown resets
// again for the tests that follow.
class CompiledReadTest : public ArrayTest {
protected:
    void SetUp() override {
        ArrayTest::SetUp();
        Code_Error_Reset();
        CodeErrorState.suppressed = true;
    }
    void TearDown() override {
        Code_Error_Reset();
        ArrayTest::TearDown();
    }
};

TEST_F(CompiledReadTest, ReadsInRangeAndAScratchZeroWhenTheErrorIsSuppressed) {
    VMValue a = Undefined();
    Write(&a, 2, 4);
    EXPECT_EQ(a.ElementForRead(2)->real, 4);
    EXPECT_FALSE(CodeErrorState.errorFlag);

    // In turn: a column just past length 3, a negative index, a missing row, and a column far past
    // the end. The flag is cleared on each pass so that each index has to raise the error itself,
    // and the result is never null, so callers can dereference it.
    for (int32_t index : {3, -1, At(1, 0), At(0, 7)}) {
        CodeErrorState.errorFlag = false;
        VMValue* element = a.ElementForRead(index);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->kind, KIND_REAL);
        EXPECT_EQ(element->real, 0);
        EXPECT_TRUE(CodeErrorState.errorFlag) << index;
    }
    VMValue notArray = Real(1);
    EXPECT_EQ(notArray.ElementForRead(0)->real, 0);
    VMValue_Free(&a);
}

using ArrayDeathTest = ArrayTest;

TEST_F(ArrayDeathTest, CompiledReadOutOfRangeEndsTheGame) {
    // The child processes of the death tests inherit this setting; it is turned back on at the end
    // for later tests.
    Code_Error_SetDisplay(false);
    VMValue a = Undefined();
    Write(&a, 2, 4);
    // EXPECT_EXIT runs its statement in a child process, so redirecting the console there leaves
    // the parent's console alone, and the parent still has to free its own values.
    EXPECT_EXIT((LogErrorsToStderr(), a.ElementForRead(At(0, 7))), ::testing::ExitedWithCode(3),
                "second index out of bounds request 0,7 maximum size is 1");
    EXPECT_EXIT((LogErrorsToStderr(), a.ElementForRead(At(3, 0))), ::testing::ExitedWithCode(3),
                "first index out of bounds request 3 maximum size is 1");
    VMValue s = Str("x");
    EXPECT_EXIT((LogErrorsToStderr(), s.ElementForRead(0)), ::testing::ExitedWithCode(3),
                "trying to index variable that is not an array");
    VMValue_Free(&s);
    VMValue_Free(&a);
    Code_Error_SetDisplay(true);
}

}  // namespace
