// The buffer kinds at their ends: grow buffers grow, fixed ones refuse, wrap ones wrap with
// their alignment phase, fast ones take bytes only; seeks, resizes and reads past the end.
#include <cstring>

#include "tests/buffer/buffer_fixture.h"
#include "tests/code/value_test_support.h"

namespace {

int Write(CBuffer& b, int type, double x) {
    const VMValue v = Real(x);
    return b.WriteValue(type, &v);
}

double Read(CBuffer& b, int type) {
    VMValue v;
    b.ReadValue(type, &v);
    const double x = v.Kind() == KIND_REAL ? v.real : -999;
    VMValue_Free(&v);
    return x;
}

TEST_F(BufferTest, GrowBuffersDoubleUntilTheValueFits) {
    const struct {
        int type;
        int32_t startSize, sizeAfter;
    } cases[] = {{eBuffer_U32, 4, 8}, {eBuffer_F64, 4, 16}, {eBuffer_U8, 4, 8}};
    for (const auto& c : cases) {
        CBuffer b(c.startSize, eBufferKind_Grow, 1);
        std::memset(b.GetData(), 0x11, 4);
        b.Seek(kBufferSeekStart, 4);
        ASSERT_EQ(Write(b, c.type, 9), kBufferOk);
        EXPECT_EQ(b.Size(), c.sizeAfter);
        EXPECT_EQ(std::vector<uint8_t>(b.GetData(), b.GetData() + 4),
                  std::vector<uint8_t>(4, 0x11));
        VMValue peeked;
        b.Peek(4, c.type, &peeked);
        EXPECT_EQ(peeked.real, 9);
    }
    // An empty grow buffer starts from one byte.
    CBuffer empty;
    ASSERT_EQ(Write(empty, eBuffer_F64, 1), kBufferOk);
    EXPECT_EQ(empty.Size(), 8);
}

TEST_F(BufferTest, FixedBuffersRefusePastTheEndAndReadsGiveMinusThree) {
    for (int32_t kind : {eBufferKind_Fixed, eBufferKind_Vertex}) {
        CBuffer b(6, kind, 1);
        EXPECT_EQ(Write(b, eBuffer_U32, 1), kBufferOk);
        EXPECT_EQ(Write(b, eBuffer_U32, 2), kBufferNoRoom);  // 4 + 4 > 6
        EXPECT_EQ(Write(b, eBuffer_U16, 3), kBufferOk);
        EXPECT_EQ(Write(b, eBuffer_U8, 4), kBufferNoRoom);
        EXPECT_EQ(b.Size(), 6);
        b.Seek(kBufferSeekStart, 4);
        EXPECT_EQ(Read(b, eBuffer_U32), kBufferPastEnd);  // would run past the end
        EXPECT_EQ(b.Position(), 4);
        EXPECT_EQ(Read(b, eBuffer_U16), 3);
        EXPECT_EQ(Read(b, eBuffer_U8), kBufferPastEnd);
        // A seek far past the end is allowed; the next write is refused.
        EXPECT_EQ(b.Seek(kBufferSeekStart, 1000), 1000);
        EXPECT_EQ(Write(b, eBuffer_U8, 1), kBufferNoRoom);
        EXPECT_EQ(b.Seek(kBufferSeekEnd, 0), 6);
        EXPECT_EQ(b.Seek(kBufferSeekEnd, 99), 0);
        EXPECT_EQ(b.Seek(kBufferSeekRelative, -5), 0);
        EXPECT_EQ(b.Seek(7, 3), 0);
    }
}

TEST_F(BufferTest, WrapBuffersWrapValuesAcrossTheEndWithTheirPhase) {
    // Six bytes, alignment 4: the second u32 lies over bytes 4, 5, 0, 1 and the phase is 2,
    // so the next aligned write lands on offset 2 (stream offset 8).
    CBuffer b(6, eBufferKind_Wrap, 4);
    ASSERT_EQ(Write(b, eBuffer_U32, 0x11111111), kBufferOk);
    ASSERT_EQ(Write(b, eBuffer_U32, 0x44332211), kBufferOk);
    EXPECT_EQ(b.Position(), 2);
    EXPECT_EQ(b.Phase(), 2);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x33, 0x44, 0x11, 0x11, 0x11, 0x22}));
    ASSERT_EQ(Write(b, eBuffer_U8, 0xee), kBufferOk);
    EXPECT_EQ(b.GetData()[2], 0xee);
    // Reading back follows the same stream.
    b.Seek(kBufferSeekStart, 4);
    EXPECT_EQ(Read(b, eBuffer_U32), 0x44332211);
    // Relative seeks wrap in both directions.
    EXPECT_EQ(b.Seek(kBufferSeekRelative, -3), 5);
    EXPECT_EQ(b.Seek(kBufferSeekRelative, 13), 0);
    // A value that ends exactly at the end leaves the position at the start.
    CBuffer exact(4, eBufferKind_Wrap, 1);
    ASSERT_EQ(Write(exact, eBuffer_U32, 1), kBufferOk);
    EXPECT_EQ(exact.Position(), 0);
    // Peek and Poke wrap byte by byte.
    const VMValue v = Real(0xa1b2);
    b.Poke(11, eBuffer_U16, &v);
    EXPECT_EQ(b.GetData()[5], 0xb2);
    EXPECT_EQ(b.GetData()[0], 0xa1);
    VMValue peeked;
    b.Peek(5, eBuffer_U16, &peeked);
    EXPECT_EQ(peeked.real, 0xa1b2);
}

TEST_F(BufferTest, FastBuffersTakeUnsignedBytesOnly) {
    CBufferFast b(2);
    EXPECT_EQ(Write(b, eBuffer_S8, 1), kBufferFastOnlyBytes);
    EXPECT_EQ(b.Position(), 0);
    EXPECT_EQ(Write(b, eBuffer_U8, 258), kBufferOk);
    EXPECT_EQ(Write(b, eBuffer_U8, 7), kBufferOk);
    EXPECT_EQ(Write(b, eBuffer_U8, 8), kBufferNoRoom);
    b.Seek(kBufferSeekStart, 0);
    VMValue v;
    EXPECT_EQ(b.ReadValue(eBuffer_U8, &v), kBufferOk);
    EXPECT_EQ(v.real, 2);
    EXPECT_EQ(b.ReadValue(eBuffer_U32, &v), kBufferFastOnlyBytes);
    b.ReadValue(eBuffer_U8, &v);
    EXPECT_EQ(b.ReadValue(eBuffer_U8, &v), kBufferNoRoom);
    EXPECT_EQ(v.real, 0);
    b.Peek(1, eBuffer_U8, &v);
    EXPECT_EQ(v.real, 7);
    b.Peek(2, eBuffer_U8, &v);
    EXPECT_EQ(v.real, 0);
}

TEST_F(BufferTest, ResizeKeepsTheContentsAndPullsThePositionBack) {
    CBuffer b(4, eBufferKind_Fixed, 8);
    std::memcpy(b.GetData(), "\x01\x02\x03\x04", 4);
    b.Seek(kBufferSeekStart, 3);
    b.Resize(8);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0, 0, 0}));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.GetData()) % 8, 0u);
    EXPECT_EQ(b.Position(), 3);
    b.Resize(2);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(b.Position(), 0);
    b.Resize(-1);  // refused
    EXPECT_EQ(b.Size(), 2);
}

TEST_F(BufferTest, FillFollowsTheAlignmentGridWithZeroGaps) {
    const VMValue seven = Real(7);
    const struct {
        int32_t size, alignment, offset, length, elementLength;
        int type;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {6, 4, 0, 6, -1, eBuffer_U8, {7, 0, 0, 0, 7, 0}},
        {8, 4, 1, -1, -1, eBuffer_U8, {0xff, 0, 0, 0, 7, 0, 0, 0}},
        {8, 2, 0, 7, -1, eBuffer_U16, {7, 0, 7, 0, 7, 0, 0, 0xff}},  // short tail: gap only
        {6, 1, 0, 6, 3, eBuffer_U8, {7, 0, 0, 7, 0, 0}},
    };
    for (const auto& c : cases) {
        CBuffer b(c.size, eBufferKind_Fixed, c.alignment);
        std::memset(b.GetData(), 0xff, static_cast<size_t>(c.size));
        b.Fill(c.offset, c.length, c.type, &seven, c.elementLength, true);
        EXPECT_EQ(Bytes(b), c.bytes);
        EXPECT_EQ(b.Position(), 0);
    }
    // A wrap buffer wraps the elements too.
    CBuffer wrap(4, eBufferKind_Wrap, 1);
    wrap.Fill(3, 3, eBuffer_U8, &seven, -1, true);
    EXPECT_EQ(Bytes(wrap), (std::vector<uint8_t>{7, 7, 0, 7}));
}

TEST_F(BufferTest, CopiesClampGrowAndWrap) {
    CBuffer source(4, eBufferKind_Fixed, 1);
    std::memcpy(source.GetData(), "\x01\x02\x03\x04", 4);
    // Into an empty fixed buffer: grows to the copied length.
    CBuffer empty(0, eBufferKind_Fixed, 1);
    EXPECT_EQ(source.Copy(1, -1, &empty, 0), 3);
    EXPECT_EQ(Bytes(empty), (std::vector<uint8_t>{2, 3, 4}));
    // Into a fixed buffer: clipped at its end, refused beyond it.
    CBuffer fixed(3, eBufferKind_Fixed, 1);
    EXPECT_EQ(source.Copy(0, 4, &fixed, 1), 3);
    EXPECT_EQ(Bytes(fixed), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(source.Copy(0, 4, &fixed, 3), -1);
    // Into a wrap buffer: around its end, the last byte over the first one written.
    CBuffer wrap(3, eBufferKind_Wrap, 1);
    EXPECT_EQ(source.Copy(0, 4, &wrap, 2), 0);
    EXPECT_EQ(Bytes(wrap), (std::vector<uint8_t>{2, 3, 4}));
    // A grow buffer is resized to exactly what the copy needs.
    CBuffer grow(2, eBufferKind_Grow, 1);
    EXPECT_EQ(source.Copy(2, 10, &grow, 5), 7);
    EXPECT_EQ(grow.Size(), 7);
}

TEST_F(BufferTest, RawBytesAndTheSavedFormInterface) {
    CBuffer b(4, eBufferKind_Fixed, 1);
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(b.WriteBytes(bytes, 1, 6), 4);  // clipped to the room left
    EXPECT_EQ(b.WriteBytes(bytes, 1, 1), 0);
    b.Seek(kBufferSeekStart, 2);
    uint8_t out[4] = {};
    EXPECT_EQ(b.ReadBytes(out, 2, 2), 2);
    EXPECT_EQ(out[0], 3);

    // Saved forms see false where the buffer ends and texts need their terminator.
    CBuffer form(0, eBufferKind_Grow, 1);
    IBuffer* narrow = &form;
    EXPECT_TRUE(narrow->Write(eBuffer_S32, -4));
    EXPECT_TRUE(narrow->WriteString(nullptr));
    EXPECT_TRUE(narrow->WriteString("hi"));
    form.Seek(kBufferSeekStart, 0);
    double x = 0;
    EXPECT_TRUE(narrow->Read(eBuffer_S32, &x));
    EXPECT_EQ(x, -4);
    char* text = reinterpret_cast<char*>(1);
    EXPECT_TRUE(narrow->ReadString(&text));
    EXPECT_EQ(text, nullptr);
    EXPECT_TRUE(narrow->ReadString(&text));
    EXPECT_STREQ(text, "hi");
    VM_Free(text);
    EXPECT_FALSE(narrow->ReadString(&text));
    EXPECT_FALSE(narrow->Read(eBuffer_F64, &x));
}

}  // namespace
