// Digests, base64 and zlib over buffer ranges, with damaged compressed data refused.
#include <cstring>

#include "engine/support/digest.h"
#include "tests/buffer/buffer_fixture.h"

namespace {

std::string Digest(const CBuffer& b, bool sha1, int32_t offset, int32_t size) {
    VMValue result;
    VMValue_SetString(&result, "");
    sha1 ? b.SHA1(&result, offset, size) : b.MD5(&result, offset, size);
    std::string text = result.str ? result.str : "";
    VMValue_Free(&result);
    return text;
}

std::unique_ptr<CBuffer> Filled(const char* text) {
    const auto length = static_cast<int32_t>(std::strlen(text));
    auto b = std::make_unique<CBuffer>(length, eBufferKind_Fixed, 1);
    std::memcpy(b->GetData(), text, static_cast<size_t>(length));
    return b;
}

TEST_F(BufferTest, DigestsOfRanges) {
    CBuffer b(0, eBufferKind_Fixed, 1);
    b.Resize(3);
    std::memcpy(b.GetData(), "abc", 3);
    EXPECT_EQ(Digest(b, false, 0, -1), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest(b, true, 0, -1), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The offset is clamped to the last byte: the digest of "c".
    EXPECT_EQ(Digest(b, false, 1000, -1), "4a8a08f09d37b73795649038408b5f33");
    EXPECT_EQ(b.Crc32(0, -1), 0x352441c2u);
    // A wrap buffer's range runs on from its start: "bca" from offset 1.
    CBuffer wrap(3, eBufferKind_Wrap, 1);
    std::memcpy(wrap.GetData(), "abc", 3);
    CBuffer bca(3, eBufferKind_Fixed, 1);
    std::memcpy(bca.GetData(), "bca", 3);
    EXPECT_EQ(Digest(wrap, false, 4, 3), Digest(bca, false, 0, -1));
    // An empty buffer: MD5 leaves the result, SHA-1 digests nothing.
    CBuffer empty(0, eBufferKind_Fixed, 1);
    EXPECT_EQ(Digest(empty, false, 0, -1), "");
    EXPECT_EQ(Digest(empty, true, 0, -1), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST_F(BufferTest, Base64EncodesRangesAndDecodesWithTrailingZeros) {
    CBuffer b(5, eBufferKind_Fixed, 1);
    std::memcpy(b.GetData(), "hello", 5);
    VMValue text;
    VMValue_SetReal(&text, -1);
    b.Base64Encode(&text, 1, 3);
    EXPECT_STREQ(text.str, "ZWxs");
    VMValue_Free(&text);
    // One encoded byte gives the byte and six zero bytes.
    CBuffer decoded;
    EXPECT_TRUE(decoded.Base64Decode("AQ==", 0, -1));
    EXPECT_EQ(Bytes(decoded), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0}));
    // Decoding stops at the first character outside the alphabet.
    CBuffer stopped;
    stopped.Base64Decode("aGk*aGk=", 0, -1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(stopped.GetData()), 3), std::string("hi\0", 3));
    EXPECT_FALSE(stopped.Base64Decode(nullptr, 0, -1));
}

TEST_F(BufferTest, CompressedRangesInflateBack) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "cave " + std::to_string(i % 7);
    const std::unique_ptr<CBuffer> source = Filled(text.c_str());
    const std::unique_ptr<CBuffer> packed = Buffer_Compress(*source, 0, -1);
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->Size(), source->Size());
    const std::unique_ptr<CBuffer> back = Buffer_Decompress(*packed, 0, -1);
    ASSERT_TRUE(back);
    EXPECT_EQ(Bytes(*back), Bytes(*source));
}

TEST_F(BufferTest, DamagedCompressedDataIsRefused) {
    const std::unique_ptr<CBuffer> source =
        Filled("some bytes that compress some bytes that compress");
    const std::unique_ptr<CBuffer> packed = Buffer_Compress(*source, 0, -1);
    ASSERT_TRUE(packed);
    const std::vector<uint8_t> good = Bytes(*packed);
    // Cut short anywhere: never a result.
    for (int32_t length = 1; length < packed->Size(); ++length)
        EXPECT_FALSE(Buffer_Decompress(*packed, 0, length)) << length;
    // Changed bytes anywhere: the header check, the inflater or the trailing checksum refuses
    // them, without reading outside the data (the sanitizers watch that).
    uint32_t seed = 2024;
    for (int round = 0; round < 300; ++round) {
        CBuffer damaged(packed->Size(), eBufferKind_Fixed, 1);
        std::memcpy(damaged.GetData(), good.data(), good.size());
        for (int flips = 0; flips < 1 + round % 3; ++flips) {
            seed = seed * 1664525u + 1013904223u;
            damaged.GetData()[(seed >> 8) % good.size()] ^=
                static_cast<uint8_t>(1 + (seed >> 24) % 255);
        }
        EXPECT_FALSE(Buffer_Decompress(damaged, 0, -1)) << round;
    }
    EXPECT_FALSE(Buffer_Decompress(*Filled("plainly not a zlib stream"), 0, -1));
}

}  // namespace
