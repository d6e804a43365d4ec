// MD5, SHA-1 and CRC-32 against the published test vectors and zlib.
#include "engine/support/digest.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/support/crc32.h"

namespace {

// Checks the MD5, SHA-1 and CRC-32 code against fixed digests and against zlib. Each digest helper
// takes a fresh state through start, add and finish, then passes the raw bytes to Hex, so a
// mismatch prints as readable lowercase text. Other tests drive a state by hand, to feed it in
// pieces or to use it after finish. The state carries data between calls, so the order start, add,
// finish, read matters.
std::string Hex(const uint8_t* bytes, size_t count) {
    std::string out;
    // Two hex digits and the closing zero; a byte needs no more, and 0x0a keeps its leading zero
    // as "0a".
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        out += pair;
    }
    return out;
}

std::string Md5(const std::string& text, bool byte_by_byte = false) {
    SMd5Digest state;
    Md5Digest_Start(&state);
    // Single-byte adds make the state carry a partial block from call to call; for empty text this
    // path makes no add call at all.
    if (byte_by_byte) {
        for (char c : text)
            Md5Digest_Add(&state, &c, 1);
    } else {
        Md5Digest_Add(&state, text.data(), text.size());
    }
    Md5Digest_Finish(&state);
    return Hex(state.digest, 16);
}

std::string Sha1(const std::string& text) {
    SSha1Digest state;
    Sha1Digest_Start(&state);
    Sha1Digest_Add(&state, text.data(), text.size());
    // EXPECT and not ASSERT, because a fatal assertion returns void and this function returns a
    // string.
    EXPECT_TRUE(Sha1Digest_Finish(&state));
    uint8_t digest[20];
    Sha1Digest_Bytes(&state, digest);
    return Hex(digest, 20);
}

TEST(Digest, Md5Rfc1321Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors) {
        EXPECT_EQ(Md5(text), digest) << text;
        EXPECT_EQ(Md5(text, true), digest) << text;
    }
}

TEST(Digest, Md5BlockBoundaries) {
    // 55..65 bytes straddle the padding limit and the block size; one call or byte by byte.
    for (size_t length : {55u, 56u, 63u, 64u, 65u}) {
        const std::string text(length, 'x');
        // Padding takes one byte plus an 8-byte length: 55 + 9 = 64 fills one block, while 56
        // needs a second. Both sides could share an error, which the fixed digests below would
        // show.
        EXPECT_EQ(Md5(text), Md5(text, true)) << length;
    }
    EXPECT_EQ(Md5(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
    EXPECT_EQ(Md5(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
}

TEST(Digest, Sha1Fips180Vectors) {
    EXPECT_EQ(Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Sha1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    SSha1Digest state;
    Sha1Digest_Start(&state);
    const std::string block(1000, 'a');
    // A million bytes in all; 1000 = 15 * 64 + 40, so the second add already starts inside a
    // block.
    for (int i = 0; i < 1000; ++i)
        Sha1Digest_Add(&state, block.data(), block.size());
    ASSERT_TRUE(Sha1Digest_Finish(&state));
    uint8_t digest[20];
    Sha1Digest_Bytes(&state, digest);
    EXPECT_EQ(Hex(digest, 20), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Digest, Sha1FinishTwiceThenCorrupted) {
    SSha1Digest state;
    Sha1Digest_Start(&state);
    Sha1Digest_Add(&state, "abc", 3);
    ASSERT_TRUE(Sha1Digest_Finish(&state));
    uint8_t first[20], second[20];
    Sha1Digest_Bytes(&state, first);
    ASSERT_TRUE(Sha1Digest_Finish(&state));
    Sha1Digest_Bytes(&state, second);
    EXPECT_EQ(Hex(first, 20), Hex(second, 20));
    Sha1Digest_Add(&state, "", 0);
    EXPECT_TRUE(Sha1Digest_Finish(&state)) << "an empty add changes nothing";
    // One byte added after a finish makes the next finish fail, whereas a repeated finish
    // succeeds.
    Sha1Digest_Add(&state, "d", 1);
    EXPECT_FALSE(Sha1Digest_Finish(&state));
}

TEST(Digest, FilePositionLowWord) {
    EXPECT_EQ(Support_FPosToInt(5), 5);
    // 2^32 + 7 loses its high word and leaves 7.
    EXPECT_EQ(Support_FPosToInt(0x100000007ll), 7);
}

TEST(Digest, CrcIsTheComplementOfCrc32) {
    Crc_BuildTable();
    EXPECT_EQ(Crc_HashString(""), 0xFFFFFFFFu);
    EXPECT_EQ(Crc_HashString(nullptr), 0xFFFFFFFFu);
    // The last text has bytes above 0x7F, which would give a wrong table index if char were
    // sign-extended.
    for (const char* text : {"abc", "The quick brown fox jumps over the lazy dog", "\xc3\xa9"}) {
        const uint32_t standard = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(text), std::strlen(text)));
        EXPECT_EQ(Crc_HashString(text), ~standard) << text;
        EXPECT_EQ(Crc_HashBytes(text, std::strlen(text)), Crc_HashString(text));
    }
    EXPECT_EQ(~Crc_HashString("abc"), 0x352441c2u);
}

}  // namespace
