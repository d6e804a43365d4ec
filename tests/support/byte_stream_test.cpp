// Byte stream: encodings, growth, bounds-checked reads, hex, attach and zlib blocks.
#include "engine/support/byte_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/memory_manager.h"
#include "tests/support/file_area_fixture.h"

namespace {

// Copies the first count bytes, whatever the position. The count is not checked, so it must not
// exceed what the buffer holds.
std::vector<uint8_t> Bytes(const CByteStream& s, int64_t count) {
    return std::vector<uint8_t>(s.GetBuffer(), s.GetBuffer() + count);
}

// Takes over the block a read or a hex conversion returned and releases it. A null block turns
// into a visible text, so it cannot pass for an empty string.
std::string TakeText(char* block) {
    std::string text = block ? block : "<null>";
    MemoryManager_Release(block);
    return text;
}

TEST(ByteStream, GrowthDoublesFromEmpty) {
    CByteStream s;
    EXPECT_EQ(s.GetBuffer(), nullptr);
    s.WriteInt32(0x01020304);
    EXPECT_EQ(s.GetSize(), 4);
    s.WriteInt32(5);
    EXPECT_EQ(s.GetSize(), 8);
    s.WriteInt32(6);
    // GetSize tells the space held, not the bytes written: three integers need 12, and doubling 8
    // gives 16.
    EXPECT_EQ(s.GetSize(), 16);
    // Integers are stored with the low byte first.
    EXPECT_EQ(Bytes(s, 4), (std::vector<uint8_t>{4, 3, 2, 1}));
    s.SetPosition(4);
    char* hex = nullptr;
    EXPECT_EQ(s.ToHex(&hex), 4);
    EXPECT_EQ(TakeText(hex), "04030201");
    s.SetPosition(2);
    s.ToHex(&hex);
    EXPECT_EQ(TakeText(hex), "0403") << "up to the position, not the size";
    s.SetPosition(0);
    // With nothing before the position the output pointer is set to null, so the block released
    // above is not left in it.
    EXPECT_EQ(s.ToHex(&hex), 0);
    EXPECT_EQ(hex, nullptr);
}

TEST(ByteStream, StringsAndReals) {
    CByteStream s;
    s.WriteString("abc");
    // Four bytes of length and three of text; no terminating zero is written.
    EXPECT_EQ(s.GetPosition(), 7);
    EXPECT_EQ(Bytes(s, 7), (std::vector<uint8_t>{3, 0, 0, 0, 'a', 'b', 'c'}));
    s.WriteDouble(-2.5);
    s.WriteString(nullptr);
    s.SetPosition(0);
    char* text = nullptr;
    EXPECT_EQ(s.ReadString(&text), 3);
    EXPECT_EQ(TakeText(text), "abc");
    EXPECT_EQ(s.GetPosition(), 7);
    EXPECT_EQ(s.ReadDouble(), -2.5);
    // A null string is written as an empty one and comes back as length 0 with a null block.
    EXPECT_EQ(s.ReadString(&text), 0);
    EXPECT_EQ(text, nullptr);
}

TEST(ByteStream, ReadsStopAtTheEnd) {
    CByteStream s(10);
    // Origin 2 counts from the end, 10 - 2 = 8, and origin 1 from the current position. The
    // unknown origin 7 leaves the position as it is.
    EXPECT_EQ(s.Seek(-2, 2), 8);
    EXPECT_EQ(s.Seek(5, 7), 8);
    EXPECT_EQ(s.Seek(1, 1), 9);
    s.SetPosition(10);
    EXPECT_EQ(s.ReadInt32(), 0);
    // A read that finds no byte at all does not move, unlike the cut-off word at the end of this
    // test.
    EXPECT_EQ(s.GetPosition(), 10);
    uint8_t buffer[4];
    EXPECT_EQ(s.Read(buffer, 4), 0);
    EXPECT_EQ(s.Read(nullptr, 4), 0);
    s.SetPosition(-3);  // seeks do not clamp; reads and writes refuse such a position
    EXPECT_EQ(s.Read(buffer, 4), 0);
    EXPECT_EQ(s.ReadInt32(), 0);
    EXPECT_EQ(s.Write("ab", 2), 0);
    // A word cut off by the end reads the bytes there and moves past the size.
    s.SetPosition(8);
    s.Write("\x11\x22", 2);
    s.SetPosition(8);
    EXPECT_EQ(s.ReadInt32(), 0x2211);
    EXPECT_EQ(s.GetPosition(), 12);
}

TEST(ByteStream, OutsideStringLengthIsBounded) {
    CByteStream s;
    s.WriteInt32(0x7fffffff);  // claims 2 GB
    s.Write("xy", 2);
    s.SetPosition(0);
    char* text = nullptr;
    // Growth by doubling left 8 bytes, and the length field used 4 of them. The other 4 are "xy"
    // and two zeros, so the text still ends after two characters.
    EXPECT_EQ(s.ReadString(&text), 4) << "what is left of the 8-byte stream, not 2 GB";
    EXPECT_EQ(TakeText(text), "xy");
    CByteStream negative;
    negative.WriteInt32(-5);
    negative.SetPosition(0);
    EXPECT_EQ(negative.ReadString(&text), 0);
    EXPECT_EQ(text, nullptr);
    CByteStream short_length;
    short_length.Write("\x01\x02", 2);
    short_length.SetPosition(0);
    EXPECT_EQ(short_length.ReadString(&text), 0);
    // The position stops behind the two bytes there are, while a cut-off ReadInt32 would move on
    // by a whole word.
    EXPECT_EQ(short_length.GetPosition(), 2);
}

TEST(ByteStream, FromHex) {
    CByteStream s;
    s.FromHex("0a0B");
    ASSERT_EQ(s.GetSize(), 2);
    EXPECT_EQ(Bytes(s, 2), (std::vector<uint8_t>{0x0a, 0x0b}));
    EXPECT_EQ(s.GetPosition(), 0);
    s.FromHex("");
    // Empty text leaves the earlier content and size in place.
    EXPECT_EQ(s.GetSize(), 2);
    s.FromHex("0g11F");  // one valid pair sets the size; the odd tail is no pair
    ASSERT_EQ(s.GetSize(), 1);
    // The low four bits of a letter plus 9 give its value: 1 + 9 = 10 for a, and 7 + 9 = 16 for g.
    // The pair 11 would give 17, so this byte comes from the first pair.
    EXPECT_EQ(s.GetBuffer()[0], 0x0 * 16 + 16) << "g counts 7 + 9";
    // A shrunk stream that grows again shows zeros, not the old bytes.
    s.FromHex("FFFF");
    s.FromHex("01");
    s.SetPosition(1);
    s.WriteInt32(0);
    EXPECT_EQ(Bytes(s, 2), (std::vector<uint8_t>{1, 0}));
}

TEST(ByteStream, AttachCopiesOrViews) {
    CByteStream source;
    source.Write("abcdef", 6);
    source.SetPosition(2);
    CByteStream copy;
    // Mode 0 copies, and a count of 0 takes the whole source from its start, although its position
    // was 2. The source is left at its end.
    EXPECT_EQ(copy.Attach(source, 0, 0), 6);
    EXPECT_EQ(source.GetPosition(), 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(copy.GetBuffer()), 6), "abcdef");

    source.SetPosition(1);
    CByteStream window;
    // Mode 1 opens a window at the source's position without copying: bytes 1 to 3, after which
    // the source stands at 4. The window points into the source's buffer, so it depends on that
    // buffer staying in place.
    EXPECT_EQ(window.Attach(source, 3, 1), 3);
    EXPECT_TRUE(window.IsView());
    EXPECT_EQ(window.GetBuffer(), source.GetBuffer() + 1);
    EXPECT_EQ(window.GetSize(), 3);
    EXPECT_EQ(source.GetPosition(), 4);
    CByteStream too_long;
    // The source stands at 4 of 6, so 2 bytes are left.
    EXPECT_EQ(too_long.Attach(source, 100, 1), 2) << "a window never reaches past the source";
    // Writing past a window's end gives it a copy of its own.
    window.SetPosition(3);
    window.Write("!", 1);
    EXPECT_FALSE(window.IsView());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(window.GetBuffer()), 4), "bcd!");
    // The window's position 3 is byte 4 of the source, the e. Written in place, the mark would
    // have replaced it.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(source.GetBuffer()), 6), "abcdef");
}

TEST(ByteStream, ZDecompressStream) {
    const std::string plain(40000, 'q');
    std::vector<uint8_t> packed(compressBound(plain.size()));
    uLongf packed_size = packed.size();
    ASSERT_EQ(compress(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(plain.data()),
                       plain.size()),
              Z_OK);
    CByteStream s;
    s.Write("XY", 2);
    s.WriteInt32(static_cast<int32_t>(packed_size));
    s.Write(packed.data(), static_cast<int64_t>(packed_size));
    s.Write("Z", 1);
    // The block begins with its packed length, so the position must be on that field, behind the
    // two leading bytes.
    s.SetPosition(2);
    auto out = s.ZDecompressStream();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetPosition(), 0);
    // The output buffer may be larger than the data, so only a lower bound holds.
    ASSERT_GE(out->GetSize(), static_cast<int64_t>(plain.size()));
    EXPECT_EQ(std::memcmp(out->GetBuffer(), plain.data(), plain.size()), 0);
    // Two leading bytes, four of length and the packed data are passed; the final Z stays unread.
    EXPECT_EQ(s.GetPosition(), 6 + static_cast<int64_t>(packed_size));

    CByteStream zero;
    zero.WriteInt32(0);
    zero.Write(packed.data(), static_cast<int64_t>(packed_size));
    zero.SetPosition(0);
    EXPECT_EQ(zero.ZDecompressStream(), nullptr) << "the copy starts with the count, no header";
    CByteStream corrupt;
    corrupt.WriteInt32(4);
    // The first two bytes are a proper zlib header and the rest is no valid block, so it is the
    // unpacking that fails.
    corrupt.Write("\x78\x9c\xff\xff", 4);
    corrupt.SetPosition(0);
    EXPECT_EQ(corrupt.ZDecompressStream(), nullptr);
}

// The file comes from the save area when a copy is there, else from the program folder, from
// byte skip on; the position stays where it was.
TEST(ByteStream, LoadFromFileReadsTheSaveCopyFirst) {
    CFileAreas areas;
    CFileAreas::Write(areas.Program("model.bin"), "\x01\x02\x03\x04\x05");
    CByteStream s;
    s.SetPosition(1);
    s.LoadFromFile("model.bin", 2);
    // Five bytes less the two skipped.
    ASSERT_EQ(s.GetSize(), 3);
    EXPECT_EQ(Bytes(s, 3), (std::vector<uint8_t>{3, 4, 5}));
    EXPECT_EQ(s.GetPosition(), 1);

    CFileAreas::Write(areas.Save("model.bin"), "\x09\x08");
    s.LoadFromFile("model.bin", 0);
    ASSERT_EQ(s.GetSize(), 2);
    EXPECT_EQ(Bytes(s, 2), (std::vector<uint8_t>{9, 8}));

    // A missing file clears the stream rather than leaving the last file's data in it.
    s.LoadFromFile("absent.bin", 0);
    EXPECT_EQ(s.GetBuffer(), nullptr);
    EXPECT_EQ(s.GetSize(), 0);
    s.LoadFromFile("model.bin", 9);
    EXPECT_EQ(s.GetBuffer(), nullptr) << "a skip beyond the file gives no data";
}

}  // namespace
