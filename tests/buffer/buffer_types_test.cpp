// Typed writes and reads: the byte layout of every type, little-endian, with alignment
// padding, and the values read back.
#include <cmath>
#include <cstring>

#include "engine/buffer/buffer_types.h"
#include "engine/platform/memory_manager.h"
#include "tests/buffer/buffer_fixture.h"
#include "tests/code/value_test_support.h"

namespace {

// Writes values through WriteValue, compares the raw bytes of the block, then seeks back to the
// start and reads them again. The seek matters because writing and reading share one position. A
// row of this type pairs a number with its expected bytes and the value read back, which differs
// where the type cannot hold the number. Later tests cover strings, padding, refused types and the
// alignment of the block.
struct TypeCase {
    int type;
    double written;
    std::vector<uint8_t> bytes;
    double readBack;
};

TEST_F(BufferTest, EveryNumberTypeHasItsLittleEndianLayout) {
    // Integers drop the fraction towards zero and mostly keep the low bits: 300.9 becomes 300 =
    // 0x12c, stored as 0x2c = 44, and -32769 in type 4 reads back as 32767. Type 6 differs: 3e9
    // and NaN both become the smallest 32-bit value instead of wrapping. In type 8, 1e300 turns
    // into infinity. Type 10 is true above 0.5, not at it.
    const TypeCase cases[] = {
        {1, 300.9, {0x2c}, 44},
        {1, -1, {0xff}, 255},
        {2, -2.7, {0xfe}, -2},
        {2, 200, {0xc8}, -56},
        {3, 0x1234, {0x34, 0x12}, 0x1234},
        {3, -1, {0xff, 0xff}, 65535},
        {4, -32769, {0xff, 0x7f}, 32767},
        {5, -1, {0xff, 0xff, 0xff, 0xff}, 4294967295.0},
        {5, 4294967296.0 + 7, {7, 0, 0, 0}, 7},
        {6, -5.9, {0xfb, 0xff, 0xff, 0xff}, -5},
        {6, 3e9, {0, 0, 0, 0x80}, -2147483648.0},
        {6, NAN, {0, 0, 0, 0x80}, -2147483648.0},
        {8, 1.5, {0, 0, 0xc0, 0x3f}, 1.5},
        {8, 0.1, {0xcd, 0xcc, 0xcc, 0x3d}, static_cast<double>(0.1f)},
        {8, 1e300, {0, 0, 0x80, 0x7f}, INFINITY},
        {9, -2.0, {0, 0, 0, 0, 0, 0, 0, 0xc0}, -2.0},
        {10, 0.5, {0}, 0},
        {10, 0.51, {1}, 1},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.written);
        // One byte of room makes the wider types grow the buffer on their first write.
        CBuffer b(1, eBufferKind_Grow, 1);
        b.Seek(kBufferSeekStart, 0);
        const VMValue v = Real(c.written);
        ASSERT_EQ(b.WriteValue(c.type, &v), kBufferOk);
        EXPECT_EQ(b.Position(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(std::vector<uint8_t>(b.GetData(), b.GetData() + c.bytes.size()), c.bytes);
        b.Seek(kBufferSeekStart, 0);
        VMValue read;
        ASSERT_EQ(b.ReadValue(c.type, &read), kBufferOk);
        EXPECT_EQ(read.Kind(), KIND_REAL);
        EXPECT_EQ(read.real, c.readBack);
        VMValue peeked;
        // The position now stands behind the value, so this also shows that Peek goes by its own
        // offset.
        b.Peek(0, c.type, &peeked);
        EXPECT_EQ(peeked.real, c.readBack);
    }
}

TEST_F(BufferTest, RawSixtyFourBitsKeepThePayload) {
    CBuffer b(8, eBufferKind_Fixed, 1);
    VMValue v;
    VMValue_SetInt64(&v, 0x0102030405060708);
    ASSERT_EQ(b.WriteValue(eBuffer_U64, &v), kBufferOk);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{8, 7, 6, 5, 4, 3, 2, 1}));
    b.Seek(kBufferSeekStart, 0);
    VMValue read;
    b.ReadValue(eBuffer_U64, &read);
    EXPECT_EQ(read.Kind(), KIND_REAL);
    // The kind says real, yet the field holds the raw 64 bits, so the comparison goes through v64
    // and not through real.
    EXPECT_EQ(read.v64, 0x0102030405060708);
    // Peek and Poke do not take it.
    VMValue peeked;
    b.Peek(0, eBuffer_U64, &peeked);
    EXPECT_EQ(peeked.real, 0.0);
}

TEST_F(BufferTest, StringsWithAndWithoutTerminator) {
    CBuffer b(16, eBufferKind_Fixed, 1);
    VMValue text;
    VMValue_SetString(&text, "ab");
    ASSERT_EQ(b.WriteValue(eBuffer_String, &text), kBufferOk);
    ASSERT_EQ(b.WriteValue(eBuffer_Text, &text), kBufferOk);
    ASSERT_EQ(b.WriteValue(eBuffer_String, &text), kBufferOk);
    VMValue_Free(&text);
    EXPECT_EQ(b.Position(), 8);
    // The three writes take 3 + 2 + 3 bytes. The ninth byte checks that nothing was written behind
    // them.
    EXPECT_EQ(std::vector<uint8_t>(b.GetData(), b.GetData() + 9),
              (std::vector<uint8_t>{'a', 'b', 0, 'a', 'b', 'a', 'b', 0, 0}));
    b.Seek(kBufferSeekStart, 0);
    const struct {
        const char* text;
        int32_t positionAfter;
    } reads[] = {{"ab", 3}, {"abab", 8}};
    // Reading as text also stops at a terminator and steps over it. The text written without one
    // therefore runs into the string after it, giving "abab" from offset 3 to 8.
    for (const auto& r : reads) {
        VMValue read;
        ASSERT_EQ(b.ReadValue(eBuffer_Text, &read), kBufferOk);
        ASSERT_EQ(read.Kind(), KIND_STRING);
        EXPECT_STREQ(read.str, r.text);
        EXPECT_EQ(b.Position(), r.positionAfter);
        VMValue_Free(&read);
    }
}

TEST_F(BufferTest, AStringWithoutTerminatorStopsAtTheUsedSize) {
    // The text runs to the end of the data and never reads past it.
    auto* block = static_cast<uint8_t*>(MEM_ALLOC(3));
    std::memcpy(block, "xyz", 3);
    CBuffer b(block, 3, eBufferKind_Fixed, 1, true);
    b.Seek(kBufferSeekStart, 1);
    VMValue read;
    ASSERT_EQ(b.ReadValue(eBuffer_String, &read), kBufferOk);
    EXPECT_STREQ(read.str, "yz");
    VMValue_Free(&read);
    // At the end the call itself still returns kBufferOk, and the failure shows only in the value,
    // which is the real kBufferPastEnd.
    ASSERT_EQ(b.ReadValue(eBuffer_String, &read), kBufferOk);
    EXPECT_EQ(read.real, kBufferPastEnd);
}

TEST_F(BufferTest, AlignmentPadsBeforeEachValue) {
    // With alignment 4: a byte, then a u32 at 4, then a double at 8, a byte at 16.
    CBuffer b(32, eBufferKind_Fixed, 4);
    // The grid is the buffer's alignment, not the size of the type: the two-byte value after the
    // byte at 16 goes to 20, not 18, and the double needs no padding at 8.
    const struct {
        int type;
        double value;
        int32_t at;
    } writes[] = {{1, 0xaa, 0}, {5, 0x11223344, 4}, {9, 2.5, 8}, {1, 0xbb, 16}, {3, 7, 20}};
    std::memset(b.GetData(), 0x55, 32);
    for (const auto& w : writes) {
        const VMValue v = Real(w.value);
        ASSERT_EQ(b.WriteValue(w.type, &v), kBufferOk);
        EXPECT_EQ(b.Position(), w.at + Buffer_SizeOf(w.type));
    }
    // Padding bytes are left as they were.
    EXPECT_EQ(b.GetData()[1], 0x55);
    EXPECT_EQ(b.GetData()[3], 0x55);
    EXPECT_EQ(b.GetData()[17], 0x55);
    b.Seek(kBufferSeekStart, 0);
    // Reads skip the same padding as writes, so the same types in the same order find every value.
    for (const auto& w : writes) {
        VMValue read;
        b.ReadValue(w.type, &read);
        EXPECT_EQ(read.real, w.value);
    }
    EXPECT_EQ(b.Position(), 22);
}

TEST_F(BufferTest, HalfFloatsAndUnknownTypesAreRefused) {
    CBuffer b(8, eBufferKind_Fixed, 1);
    const VMValue v = Real(1);
    for (int type : {7, 0, 14, -1}) {
        SCOPED_TRACE(type);
        b.Seek(kBufferSeekStart, 0);
        EXPECT_EQ(b.WriteValue(type, &v), kBufferUnsupported);
        VMValue read;
        EXPECT_EQ(b.ReadValue(type, &read), kBufferUnsupported);
        EXPECT_EQ(read.real, 0.0);
        // Type 7 is refused but still leaves the position 2 further on after the write and read
        // together, while the other types leave it at 0. Hence the seek at the start of each pass.
        EXPECT_EQ(b.Position(), type == 7 ? 2 : 0);
        b.Poke(0, type, &v);
        b.Fill(0, 8, type, &v, -1, true);
    }
    // Poke and Fill are judged here: no refused type may have changed a byte.
    EXPECT_EQ(Bytes(b), std::vector<uint8_t>(8, 0));
}

TEST_F(BufferTest, AlignmentsBecomePowersOfTwoBelow513) {
    // Requests are rounded up to a power of two, so 3 gives 4 and 300 gives 512, but a request of
    // 512 or 1024 falls back to 1.
    const struct {
        int32_t asked, used;
    } cases[] = {{0, 1}, {1, 1}, {3, 4}, {300, 512}, {511, 512}, {512, 1}, {1024, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Buffer_EffectiveAlignment(c.asked), c.used) << c.asked;
    CBuffer b(16, eBufferKind_Fixed, 300);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.GetData()) % 512, 0u);
}

}  // namespace
