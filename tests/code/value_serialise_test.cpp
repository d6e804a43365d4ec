#include "engine/code/vm_value.h"

#include <gtest/gtest.h>

#include "engine/code/vm_array.h"
#include "tests/support/memory_buffer.h"
#include "tests/support/variable_test_support.h"

namespace {

using ValueSerialise = VariableTest;

VMValue RoundTrip(const VMValue& value, TestMemoryBuffer* buffer) {
    value.WriteToBuffer(buffer);
    VMValue read{};
    EXPECT_TRUE(read.ReadFromBuffer(buffer));
    EXPECT_EQ(buffer->position, buffer->bytes.size());
    return read;
}

TEST_F(ValueSerialise, ScalarsAndStringsRoundTrip) {
    TestMemoryBuffer buffer;
    VMValue real = RoundTrip(Real(2.5), &buffer);
    EXPECT_EQ(real.kind, KIND_REAL);
    EXPECT_EQ(real.real, 2.5);

    VMValue nullText;
    VMValue_TakeString(&nullText, nullptr);
    VMValue back = RoundTrip(nullText, &buffer);
    EXPECT_EQ(back.kind, KIND_STRING);
    EXPECT_EQ(back.str, nullptr);

    VMValue text = Str("caves");
    back = RoundTrip(text, &buffer);
    EXPECT_STREQ(back.str, "caves");
    VMValue_Free(&back);
    VMValue_Free(&text);

    // A 32-bit integer writes its kind only; the payload read into stays as it was.
    VMValue integer;
    VMValue_SetInt32(&integer, 77);
    TestMemoryBuffer small;
    integer.WriteToBuffer(&small);
    EXPECT_EQ(small.bytes.size(), 4u);
    VMValue into{};
    into.v64 = 5;
    EXPECT_TRUE(into.ReadFromBuffer(&small));
    EXPECT_EQ(into.kind, KIND_INT32);
    EXPECT_EQ(into.v64, 5);

    // A marked real (a list id owned by its container) is followed by nothing.
    VMValue marked = Real(3);
    marked.kind |= KIND_MARK_LIST;
    TestMemoryBuffer markedBuffer;
    marked.WriteToBuffer(&markedBuffer);
    EXPECT_EQ(markedBuffer.bytes.size(), 4u);
}

TEST_F(ValueSerialise, ArraysWriteRowsInPlaceAndReadAsNewOwnedArrays) {
    VMValue array{};
    VMValue one = Real(1), two = Real(2), three = Real(3);
    Code_WriteIndexed(&array, &one, 0);
    Code_WriteIndexed(&array, &two, 1);
    Code_WriteIndexed(&array, &three, 2);
    // Row 1 exists with no elements; row 2 holds an array.
    VMValue inner{};
    Code_WriteIndexed(&inner, &three, 0);
    Code_WriteIndexed(&array, &inner, 2 * ARRAY_ROW_STRIDE);
    VMValue_Free(&inner);

    TestMemoryBuffer buffer;
    array.WriteToBuffer(&buffer);
    TestBufferReader items(buffer);
    EXPECT_EQ(items.Int(), 2);  // kind
    EXPECT_EQ(items.Int(), 3);  // rows
    EXPECT_EQ(items.Int(), 3);  // row 0
    for (double expected : {1.0, 2.0, 3.0}) {
        EXPECT_EQ(items.Int(), 0);
        EXPECT_EQ(items.Real(), expected);
    }
    EXPECT_EQ(items.Int(), 0);  // row 1: no elements
    EXPECT_EQ(items.Int(), 1);  // row 2
    EXPECT_EQ(items.Int(), 2);  // the inner array, in place
    EXPECT_EQ(items.Int(), 1);
    EXPECT_EQ(items.Int(), 1);
    EXPECT_EQ(items.Int(), 0);
    EXPECT_EQ(items.Real(), 3.0);
    EXPECT_TRUE(items.AtEnd());

    VMValue read{};
    ASSERT_TRUE(read.ReadFromBuffer(&buffer));
    ASSERT_EQ(read.Kind(), KIND_ARRAY);
    EXPECT_EQ(read.arr->owner, &read);
    EXPECT_EQ(read.arr->refCount, 1);
    ASSERT_EQ(read.arr->rowCount, 3);
    EXPECT_EQ(read.arr->rows[0].elements[1].real, 2.0);
    EXPECT_EQ(read.arr->rows[1].length, 0);
    const VMValue& element = read.arr->rows[2].elements[0];
    ASSERT_EQ(element.Kind(), KIND_ARRAY);
    EXPECT_EQ(element.arr->owner, &element);
    EXPECT_EQ(element.arr->rows[0].elements[0].real, 3.0);
    VMValue_Free(&read);
    VMValue_Free(&array);
}

// A row grows while it is read; the arrays already read into it keep their own elements as
// owners, so each element still writes into its array in place.
TEST_F(ValueSerialise, InnerArraysOfALongRowAreOwnedByTheirElements) {
    constexpr int kElements = 20;  // past the row's first capacities
    TestMemoryBuffer buffer;
    buffer.Write(eBuffer_S32, KIND_ARRAY);
    buffer.Write(eBuffer_S32, 1);
    buffer.Write(eBuffer_S32, kElements);
    for (int c = 0; c < kElements; ++c) {
        buffer.Write(eBuffer_S32, KIND_ARRAY);
        buffer.Write(eBuffer_S32, 1);
        buffer.Write(eBuffer_S32, 1);
        buffer.Write(eBuffer_S32, KIND_REAL);
        buffer.Write(eBuffer_F64, c);
    }
    VMValue read{};
    ASSERT_TRUE(read.ReadFromBuffer(&buffer));
    ASSERT_EQ(read.arr->rows[0].length, kElements);
    for (int c = 0; c < kElements; ++c) {
        const VMValue& element = read.arr->rows[0].elements[c];
        ASSERT_EQ(element.Kind(), KIND_ARRAY);
        EXPECT_EQ(element.arr->owner, &element) << c;
        EXPECT_EQ(element.arr->rows[0].elements[0].real, c);
    }
    VMValue_Free(&read);
}

TEST_F(ValueSerialise, AnArrayCutShortFailsAndStaysReleasable) {
    TestMemoryBuffer buffer;
    buffer.Write(eBuffer_S32, KIND_ARRAY);
    buffer.Write(eBuffer_S32, 2000000000);  // rows claimed
    buffer.Write(eBuffer_S32, 1);
    buffer.Write(eBuffer_S32, KIND_REAL);
    buffer.Write(eBuffer_F64, 6);
    VMValue read{};
    EXPECT_FALSE(read.ReadFromBuffer(&buffer));
    ASSERT_EQ(read.Kind(), KIND_ARRAY);
    EXPECT_EQ(read.arr->rows[0].elements[0].real, 6);
    VMValue_Free(&read);
}

// Kind words that name no kind, and arrays nested past any real save, are damage: the read
// fails (without running off the stack) and what was read stays releasable.
TEST_F(ValueSerialise, UnknownKindsAndRunawayNestingAreRefused) {
    for (uint32_t kind : {7u, 0x00ffffffu, 0x40000099u}) {
        TestMemoryBuffer buffer;
        buffer.Write(eBuffer_S32, static_cast<int32_t>(kind));
        VMValue read{};
        EXPECT_FALSE(read.ReadFromBuffer(&buffer)) << kind;
        VMValue_Free(&read);
    }
    TestMemoryBuffer deep;
    for (int level = 0; level < 100000; ++level) {
        deep.Write(eBuffer_S32, KIND_ARRAY);
        deep.Write(eBuffer_S32, 1);  // one row
        deep.Write(eBuffer_S32, 1);  // of one element
    }
    VMValue read{};
    EXPECT_FALSE(read.ReadFromBuffer(&deep));
    VMValue_Free(&read);
}

}  // namespace
