// Frame input records: the network and replay bytes of this game's buttons, local-only
// buttons left out, eight buttons to a byte for other button counts, the extra data's size field in
// both byte orders, sizes the data cannot hold refused, the trace line, and the replay's integer
// scripts.
#include <algorithm>
#include <vector>

#include "tests/game/bindings/bindings_fixture.h"

namespace game_test {
namespace {

// Writes held buttons, text and extra data from one frame slot, reads them back into another and
// compares both the raw bytes and the restored state. Slot 26 is the source, 27 receives packets
// and 28 receives replay files. A record is the packed button bytes, a flags byte, then whatever
// the flags announce: 1 for a text, 2 for extra data with a four-byte size. A buffer has one
// position for writing and reading, so tests rewind it between the two; files are closed and
// opened again instead.
constexpr uint32_t kLeftJumpBuy = (1u << 1) | (1u << 5) | (1u << 11);

class FrameRecords : public BindingsTest {
protected:
    // The `trace` stub records its calls so that the trace line can be read back. The slots start
    // with an empty text and -1 for no extra data, so a record's flags byte is 0 unless a test
    // puts something in.
    void SetUp() override {
        StubScript("trace");
        StartBindings();
        DefineGameButtons();
        for (int slot : {26, 27, 28}) {
            gm::Set(dp_, "f_text", "", slot);
            gm::Set(dp_, "f_buffer", -1, slot);
            gm::Set(dp_, "f_buffer_size", -1, slot);
        }
        packet_ = Buffer(64);
    }
    gm::Value Buffer(int size) { return gm::Call(dp_, dp_, "buffer_create", {size, 1, 1}); }
    // The bytes from the start of the buffer up to its position.
    std::vector<int> Written(const gm::Value& buffer) {
        // The position, not the buffer's size, marks the end: bytes from a longer earlier record
        // may still lie behind it after a rewind. Peeking leaves the position where it is.
        const int end = gm::Call(dp_, dp_, "buffer_tell", {buffer}).Int();
        std::vector<int> bytes;
        for (int k = 0; k < end; ++k)
            bytes.push_back(gm::Call(dp_, dp_, "buffer_peek", {buffer, k, 1}).Int());
        return bytes;
    }
    std::vector<int> FileBytes(const char* name) {
        const gm::Value file = gm::Call(dp_, dp_, "file_bin_open", {name, 0});
        std::vector<int> bytes;
        const int size = gm::Call(dp_, dp_, "file_bin_size", {file}).Int();
        for (int k = 0; k < size; ++k)
            bytes.push_back(gm::Call(dp_, dp_, "file_bin_read_byte", {file}).Int());
        gm::Call(dp_, dp_, "file_bin_close", {file});
        return bytes;
    }
    void Rewind(const gm::Value& buffer) { Run(res::script::buffer_rewind, {buffer}); }
    // The index is word * 128 + slot, so `Word(27)` is the first button word of slot 27 and
    // `Word(128 + 27)` its second.
    double Word(int slot) { return gm::GetReal(dp_, "f_buttons_down", slot); }
    gm::Value packet_;
};

TEST_F(FrameRecords, TheGamesButtonsTakeTwoBytesAndTheFlagsByte) {
    SetHeld(0, 26, kLeftJumpBuy);
    Run(res::script::dp_input_write, {0, 26, packet_});
    // The word is 0x822, sent low byte first as 0x22, 0x08. Fifteen buttons less three local-only
    // ones leave twelve, which need two bytes; the 0x00 is the flags byte.
    EXPECT_EQ(Written(packet_), (std::vector<int>{0x22, 0x08, 0x00}));
    Run(res::script::dp_input_trace, {0, 26});
    ASSERT_EQ(StubCalls().size(), 1u);
    // Slot and word are in hexadecimal: 26 is 1A.
    EXPECT_EQ(StubCalls()[0].texts, std::vector<std::string>{"f1A P0 b00000822"});

    // Stats is local only: the record does not change and reads back without it.
    SetHeld(0, 26, kLeftJumpBuy | (1u << 12));
    Rewind(packet_);
    Run(res::script::dp_input_write, {0, 26, packet_});
    EXPECT_EQ(Written(packet_), (std::vector<int>{0x22, 0x08, 0x00}));
    Rewind(packet_);
    // Filled beforehand so that the reader has to replace the word; merging into it would leave
    // extra bits set.
    SetHeld(0, 27, 0xFFFF);
    Run(res::script::dp_input_read, {0, 27, packet_});
    EXPECT_EQ(Word(27), kLeftJumpBuy);
    EXPECT_EQ(gm::GetReal(dp_, "f_buffer", 27), -1);
    EXPECT_STREQ(gm::Get(dp_, "f_text", 27).Text(), "");
}

// n non-local buttons take ceil(n / 8) bytes on both sides: a text after them reads back only
// when the reader consumed exactly the bytes the writer wrote.
TEST_F(FrameRecords, NonLocalButtonsTakeOneByteForEveryEightOrPart) {
    struct Case {
        const char* name;
        int buttons;
        std::vector<int> localOnly;
        std::vector<int> held;
        std::vector<int> buttonBytes;
    };
    // Local-only buttons are skipped before packing, so later ones move down: with button 3 left
    // out, button 8 becomes the eighth packed bit, 0x80, and one byte is enough. In the last case
    // buttons 33 and 39 are bits 1 and 7 of the fifth byte, 0x82.
    const Case cases[] = {
        {"eight", 8, {}, {0, 7}, {0x81}},
        {"nine: the ninth in bit 0 of a second byte", 9, {}, {8}, {0x00, 0x01}},
        {"nine with one local only", 9, {3}, {3, 8}, {0x80}},
        {"none", 0, {}, {}, {}},
        {"all local only", 3, {0, 1, 2}, {1}, {}},
        {"forty: the second button word", 40, {}, {33, 39}, {0, 0, 0, 0, 0x82}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm::Set(dp_, "buttons", c.buttons);
        // Rounded up to whole 32-bit words: 9 buttons need 1, 40 need 2 and 0 need none.
        gm::Set(dp_, "button_cells", (c.buttons + 31) / 32);
        // Clears the marks left by the game's own controls and by the previous case.
        for (int b = 0; b < 40; ++b)
            gm::Set(dp_, "button_async", 0, b);
        for (int b : c.localOnly)
            gm::Set(dp_, "button_async", 1, b);
        uint32_t words[2] = {};
        for (int b : c.held)
            words[b / 32] |= 1u << (b % 32);
        for (int w = 0; w < 2; ++w) {
            gm::Set(dp_, "f_buttons_down", double(words[w]), w * 128 + 26);
            // Stale bits in the target slot, which reading has to overwrite.
            gm::Set(dp_, "f_buttons_down", 0xFFFF, w * 128 + 27);
        }
        gm::Set(dp_, "f_text", "hi", 26);

        Rewind(packet_);
        Run(res::script::dp_input_write, {0, 26, packet_});
        std::vector<int> expected = c.buttonBytes;
        // Flag 1 announces the text, which ends with a zero byte.
        expected.insert(expected.end(), {0x01, 'h', 'i', 0x00});
        EXPECT_EQ(Written(packet_), expected);

        Rewind(packet_);
        Run(res::script::dp_input_read, {0, 27, packet_});
        EXPECT_STREQ(gm::Get(dp_, "f_text", 27).Text(), "hi");
        // What should come back is the held set without the local-only buttons: in the case of
        // nine with one local only, 8 returns and 3 does not.
        uint32_t readBack[2] = {};
        for (int b : c.held)
            if (std::find(c.localOnly.begin(), c.localOnly.end(), b) == c.localOnly.end())
                readBack[b / 32] |= 1u << (b % 32);
        for (int w = 0; w < (c.buttons + 31) / 32; ++w)
            EXPECT_EQ(Word(w * 128 + 27), readBack[w]) << "word " << w;
    }
}

TEST_F(FrameRecords, ExtraDataSizesAreLittleEndianInPacketsAndBigEndianInReplays) {
    // 258 is 0x0102, whose two low bytes differ, so the size field shows its byte order. It also
    // makes the contents wrap: byte 257 holds 1.
    const gm::Value extra = Buffer(258);
    for (int k = 0; k < 258; ++k)
        gm::Call(dp_, dp_, "buffer_write", {extra, 1, k & 255});
    SetHeld(0, 26, kLeftJumpBuy);
    gm::Set(dp_, "f_buffer", extra, 26);
    gm::Set(dp_, "f_buffer_size", 258, 26);

    gm::Value packet = Buffer(1024);
    Run(res::script::dp_input_write, {0, 26, packet});
    std::vector<int> bytes = Written(packet);
    // Two button bytes and the flags, four size bytes, then the data.
    ASSERT_EQ(bytes.size(), 3u + 4u + 258u);
    EXPECT_EQ(bytes[2], 2) << "the flags: extra data follows";
    EXPECT_EQ(std::vector<int>(bytes.begin() + 3, bytes.begin() + 7),
              (std::vector<int>{0x02, 0x01, 0x00, 0x00}));
    EXPECT_EQ(bytes[7 + 257], 1);
    Rewind(packet);
    Run(res::script::dp_input_read, {0, 27, packet});
    EXPECT_EQ(gm::GetReal(dp_, "f_buffer_size", 27), 258);
    const gm::Value copy = gm::Get(dp_, "f_buffer", 27);
    EXPECT_GE(copy.Real(), 0);
    EXPECT_EQ(gm::Call(dp_, dp_, "buffer_peek", {copy, 257, 1}).Real(), 1);

    const gm::Value file = gm::Call(dp_, dp_, "file_bin_open", {"replay.bin", 1});
    Run(res::script::dp_input_write_bin, {0, 26, file});
    gm::Call(dp_, dp_, "file_bin_close", {file});
    bytes = FileBytes("replay.bin");
    ASSERT_EQ(bytes.size(), 3u + 4u + 258u);
    // The same size with the high byte first, after the same button and flags bytes.
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 7),
              (std::vector<int>{0x22, 0x08, 0x02, 0x00, 0x00, 0x01, 0x02}));
    const gm::Value in = gm::Call(dp_, dp_, "file_bin_open", {"replay.bin", 0});
    Run(res::script::dp_input_read_bin, {0, 28, in});
    gm::Call(dp_, dp_, "file_bin_close", {in});
    EXPECT_EQ(Word(28), kLeftJumpBuy);
    EXPECT_EQ(gm::GetReal(dp_, "f_buffer_size", 28), 258);
    EXPECT_EQ(gm::Call(dp_, dp_, "buffer_peek", {gm::Get(dp_, "f_buffer", 28), 200, 1}).Real(),
              200);
}

TEST_F(FrameRecords, ASizeBeyondTheBytesLeftMakesNoBuffer) {
    // Two button bytes, the flags, then a size of 1000 with three bytes behind it.
    const gm::Value packet = Buffer(10);
    // 0xE8, 0x03, 0x00, 0x00 is 1000 with the low byte first.
    for (int b : {0x22, 0x08, 0x02, 0xE8, 0x03, 0x00, 0x00, 1, 2, 3})
        gm::Call(dp_, dp_, "buffer_write", {packet, 1, b});
    Rewind(packet);
    // A stale id, so that the -1 below must have been written by the read.
    gm::Set(dp_, "f_buffer", 7, 27);
    Run(res::script::dp_input_read, {0, 27, packet});
    // The buttons precede the refused size and are kept.
    EXPECT_EQ(Word(27), kLeftJumpBuy);
    EXPECT_EQ(gm::GetReal(dp_, "f_buffer", 27), -1);
    EXPECT_EQ(gm::GetReal(dp_, "f_buffer_size", 27), -1);

    const gm::Value file = gm::Call(dp_, dp_, "file_bin_open", {"short.bin", 1});
    // 1000 again, high byte first as replays have it, with two bytes behind it.
    for (int b : {0x22, 0x08, 0x02, 0x00, 0x00, 0x03, 0xE8, 1, 2})
        gm::Call(dp_, dp_, "file_bin_write_byte", {file, b});
    gm::Call(dp_, dp_, "file_bin_close", {file});
    const gm::Value in = gm::Call(dp_, dp_, "file_bin_open", {"short.bin", 0});
    Run(res::script::dp_input_read_bin, {0, 28, in});
    gm::Call(dp_, dp_, "file_bin_close", {in});
    EXPECT_EQ(gm::GetReal(dp_, "f_buffer", 28), -1);
}

TEST_F(FrameRecords, TheReplayIntegersAreBigEndianTwosComplement) {
    const gm::Value file = gm::Call(dp_, dp_, "file_bin_open", {"ints.bin", 1});
    Run(res::script::file_bin_write_s16, {file, -2});
    // 200 does not fit a signed byte: it is stored as 0xC8 and reads back as 200 - 256 = -56.
    Run(res::script::file_bin_write_s8, {file, 200});
    // Stored as four 0xFF bytes, which read back unsigned as 4294967295.
    Run(res::script::file_bin_write_u32, {file, -1});
    Run(res::script::file_bin_write_string, {file, "abc"});
    gm::Call(dp_, dp_, "file_bin_close", {file});
    EXPECT_EQ(FileBytes("ints.bin"),
              (std::vector<int>{0xFF, 0xFE, 0xC8, 0xFF, 0xFF, 0xFF, 0xFF, 0x61, 0x62, 0x63, 0x00}));
    const gm::Value in = gm::Call(dp_, dp_, "file_bin_open", {"ints.bin", 0});
    // The values have no type marks, so they must be read in the order and widths in which they
    // were written.
    EXPECT_EQ(Run(res::script::file_bin_read_s16, {in}).Real(), -2);
    EXPECT_EQ(Run(res::script::file_bin_read_s8, {in}).Real(), -56);
    EXPECT_EQ(Run(res::script::file_bin_read_u32, {in}).Real(), 4294967295.0);
    EXPECT_STREQ(Run(res::script::file_bin_read_string, {in}).Text(), "abc");
    gm::Call(dp_, dp_, "file_bin_close", {in});
}

}  // namespace
}  // namespace game_test
