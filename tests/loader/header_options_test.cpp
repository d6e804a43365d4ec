// Header versions and the room-order position, and the options chunk in both layouts.
#include <gtest/gtest.h>

#include "engine/loader/game_data.h"
#include "engine/loader/header_options.h"
#include "tests/loader/loader_fixture.h"

using namespace loader_test;
namespace L = form_layout;

namespace {

// A FORM holding one header chunk and the string pool, for reading the header alone.
std::vector<uint8_t> HeaderImage(const SPackHeader& header, uint32_t& chunkAt,
                                 uint32_t& chunkSize) {
    CFormWriter w;
    w.BeginChunk(L::kGen8);
    // Taken after BeginChunk, so the position is that of the chunk's body, which is what the
    // header readers expect.
    chunkAt = w.Pos();
    FormPack_WriteHeaderChunk(w, header, 3);
    // Measured before EndChunk, so the size covers the header fields and nothing written to close
    // the chunk.
    chunkSize = w.Pos() - chunkAt;
    w.EndChunk();
    // The header refers to its strings instead of holding them, so the image needs the pool for
    // the display name to be readable.
    w.WriteStringChunk();
    return w.Finish();
}

TEST(HeaderChunk, RoomOrderPositionFollowsTheVersion) {
    struct SCase {
        int version;
        uint32_t orderAt;
        int32_t debuggerPort;  // 6502 is the default when the version has none
        int32_t steamAppId;
    };
    // The room order moves back as versions add fields: 4 bytes at version 10, 8 at 11, 8 at 12,
    // then 4 each at 13 and 14, which takes it from 100 to 128. Version 15 puts it at 100 again.
    const SCase cases[] = {{8, 100, 6502, 0},   {9, 100, 6502, 0},  {10, 104, 6502, 0},
                           {11, 112, 6502, 0},  {12, 120, 6502, 0}, {13, 124, 6502, 42},
                           {14, 128, 7000, 42}, {15, 100, 6502, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(L::header::RoomOrderOffset(c.version), c.orderAt);
        SPackHeader h;
        h.formatVersion = uint8_t(c.version);
        // Set for every version on purpose: a version without the field must read back the default
        // instead of this value.
        h.steamAppId = 42;
        h.debuggerPort = 7000;
        h.displayName = "Shown";
        h.roomOrder = {2, 0, 1};
        uint32_t at = 0, size = 0;
        const std::vector<uint8_t> image = HeaderImage(h, at, size);
        const CFormReader form(image.data(), image.size());
        // The room order closes the chunk with a count word and three 4-byte entries, 16 bytes in
        // all; for version 13 that makes 124 + 16 = 140.
        EXPECT_EQ(size, c.orderAt + 16);
        SGameHeader read;
        ASSERT_TRUE(Header_ReadPrescan(form, at, size, read));
        // Works on the same SGameHeader the prescan has just filled, so the checks below see the
        // result of both steps.
        ASSERT_TRUE(ApplyGameHeader(form, at, size, read));
        EXPECT_EQ(read.roomOrder, (std::vector<int32_t>{2, 0, 1}));
        // A version above 14 has its room order where the later fields would be.
        const bool late = c.version > 14;
        EXPECT_EQ(read.debuggerPort, c.debuggerPort);
        EXPECT_EQ(read.steamAppId, c.steamAppId);
        // 0 is the value stored in the file, while -1 shows that the field was not read at all.
        EXPECT_EQ(read.functionClasses, c.version >= 12 && !late ? 0 : -1);
        EXPECT_EQ(read.displayName,
                  c.version >= 10 && !late ? "Shown" : "Made with Quarvel: Vantor");
        // The width is read alike for every version in the table, including the one above 14.
        EXPECT_EQ(read.windowWidth, 320);
    }
}

TEST(HeaderChunk, EachPrescanTakesItsGamesHeaderAloneAfterAnotherGame) {
    // Sets the later fields to values other than their defaults, so whatever leaks into the second
    // header can be noticed.
    SPackHeader newer;
    newer.displayName = "Shown";
    newer.windowWidth = 640;
    newer.targetFlags = 3;
    newer.functionClasses = 4;
    newer.steamAppId = 42;
    newer.debuggerPort = 7000;
    newer.infoFlags = 0x1000;
    newer.roomOrder = {0};
    SPackHeader older;  // version 9: nothing from offset 100 on but its room order
    older.formatVersion = 9;
    older.roomOrder = {0};
    uint32_t at = 0, size = 0;
    std::vector<uint8_t> first = HeaderImage(newer, at, size);
    std::vector<uint8_t> second = HeaderImage(older, at, size);
    ReadGameHeader(first.data(), first.size());
    // Makes sure the first header really arrived; without that, finding defaults after the second
    // read would prove nothing.
    ASSERT_EQ(GameData().header.displayName, "Shown");
    // Read with no unload in between, so the prescan itself must put fields the older version
    // lacks back to their defaults.
    ReadGameHeader(second.data(), second.size());
    const SGameHeader& h = GameData().header;
    EXPECT_EQ(h.formatVersion, 9);
    EXPECT_EQ(h.displayName, "Made with Quarvel: Vantor");
    EXPECT_EQ(h.windowWidth, 320);
    EXPECT_EQ(h.infoFlags, 0u);
    EXPECT_FALSE(h.steam);
    EXPECT_EQ(h.targetFlags, 0);
    EXPECT_EQ(h.functionClasses, -1);
    EXPECT_EQ(h.steamAppId, 0);
    EXPECT_EQ(h.debuggerPort, 6502);
}

TEST(HeaderChunk, RoomOrderCountPastTheChunkIsRefused) {
    SPackHeader h;
    h.roomOrder = {0};
    uint32_t at = 0, size = 0;
    std::vector<uint8_t> image = HeaderImage(h, at, size);
    const uint32_t count = 1000;
    // Overwrites the room count in place, 128 bytes into the header body. A thousand 4-byte
    // entries would run far beyond this chunk, and the header must be refused, not cut short.
    std::memcpy(image.data() + at + L::header::RoomOrderOffset(14), &count, 4);
    const CFormReader form(image.data(), image.size());
    SGameHeader read;
    EXPECT_FALSE(ApplyGameHeader(form, at, size, read));
}

// Options chunk bodies written word by word, read through the same reader as the walk.
struct SOptionsImage {
    std::vector<uint8_t> image;
    // Both are offsets for the finished image: where the chunk's body begins and how long it is,
    // without the chunk's own head.
    uint32_t at = 0, size = 0;
};

// The callback writes nothing but the body; the position is noted before it runs and the size
// straight after, which keeps the two right for a body of any length.
SOptionsImage OptionsImage(const std::function<void(CFormWriter&)>& body) {
    CFormWriter w;
    w.BeginChunk(L::kOptn);
    SOptionsImage o;
    o.at = w.Pos();
    body(w);
    o.size = w.Pos() - o.at;
    w.EndChunk();
    w.WriteStringChunk();
    o.image = w.Finish();
    return o;
}

TEST(OptionsChunk, NewLayoutFlagsColourAndVersionConstants) {
    SPackOptions options;
    // With bit 0x80000 taken out, 0xcc7a14 becomes 0xc47a14, and all the other bits must come
    // through unchanged.
    options.flags = 0xcc7a14;  // holds 0x80000, which is not read
    options.windowColour = 0x123456;
    options.constants = {{"VersionMajor", "2abc"}, {"VersionMinor", "7"}, {"X", "y z"}};
    const auto o = OptionsImage([&](CFormWriter& w) { FormPack_WriteOptionsChunk(w, options); });
    const CFormReader form(o.image.data(), o.image.size());
    SOptionRecord record;
    ASSERT_TRUE(Option_Load(form, o.at, o.size, record));
    // Option_Apply writes into the global g_GameOptions, so the defaults are restored first to
    // keep values of an earlier test out.
    Option_Init();
    Option_Apply(record, 14);
    const SGameOptionState& read = g_GameOptions;
    EXPECT_EQ(read.flags, 0xcc7a14u & ~0x80000u);
    EXPECT_TRUE(read.Has(L::options::kFlagUninitialisedError));
    // The colour is stored without alpha; applying it sets the top byte, so 0x123456 turns into
    // 0xff123456.
    EXPECT_EQ(read.windowColour, 0xff123456u);
    // Only the leading digits count, so "2abc" gives 2. The version constants also stay in the
    // ordinary list, which therefore still has three entries.
    EXPECT_EQ(read.versionMajor, 2);
    EXPECT_EQ(read.versionMinor, 7);
    ASSERT_EQ(read.constants.size(), 3u);
    EXPECT_EQ(read.constants[2].name, "X");
    EXPECT_EQ(read.constants[2].value, "y z");
    Option_Init();
}

TEST(OptionsChunk, LayoutVersionOtherThanTwoKeepsTheDefaults) {
    const auto o = OptionsImage([](CFormWriter& w) {
        // The high bit in the first word marks the new layout and the next word is its version,
        // here 3. The constant is written in full, so an empty list afterwards means that the
        // chunk was not applied.
        w.U32(0x80000000u);
        w.I32(3);
        w.Zeros(56);
        w.U32(1);
        w.StringRef("A");
        w.StringRef("1");
    });
    const CFormReader form(o.image.data(), o.image.size());
    SOptionRecord record;
    Option_Init();
    // Starts out true, so finding false shows that Option_Load set it: an unsupported layout
    // version is a refusal, but not a read beyond the chunk.
    bool outside = true;
    EXPECT_FALSE(Option_Load(form, o.at, o.size, record, &outside));
    EXPECT_FALSE(outside);
    const SGameOptionState& read = g_GameOptions;
    EXPECT_TRUE(read.constants.empty());
    EXPECT_TRUE(read.Has(L::options::kFlagShowCursor));
    EXPECT_TRUE(read.Has(L::options::kFlagAltEnter));
    EXPECT_FALSE(read.Has(L::options::kFlagNewAudio));
}

TEST(OptionsChunk, OldLayoutWordsAreSwitches) {
    const auto o = OptionsImage([](CFormWriter& w) {
        // Writes every word up to the constant count. Offset 136 is switched on as well, and the
        // checks below expect it as bit 0x800000 from version 5 on only.
        for (uint32_t offset = 0; offset < L::options::kOldConstantCount; offset += 4) {
            const bool on = offset == L::options::kOldNewAudio ||
                            offset == L::options::kOldFreezeInactive || offset == 136;
            w.I32(offset == L::options::kOldWindowColour ? 0x00ff00 : on ? 1 : 0);
        }
        w.U32(1);
        w.StringRef("KEY_JUMP");
        w.StringRef("5");
    });
    const CFormReader form(o.image.data(), o.image.size());
    // One image serves both versions, so any difference in the result comes from the version
    // passed to Option_Apply.
    for (int version : {4, 5}) {
        SCOPED_TRACE(version);
        SOptionRecord record;
        ASSERT_TRUE(Option_Load(form, o.at, o.size, record));
        Option_Init();
        Option_Apply(record, version);
        const SGameOptionState& read = g_GameOptions;
        EXPECT_TRUE(read.Has(L::options::kFlagNewAudio));
        EXPECT_TRUE(read.Has(L::options::kFlagFreezeInactive));
        // The cursor flag is on by default, so this shows that a zero word switches a flag off
        // instead of leaving it as it was.
        EXPECT_FALSE(read.Has(L::options::kFlagShowCursor));
        EXPECT_EQ(read.Has(0x800000), version >= 5);
        EXPECT_EQ(read.windowColour, 0xff00ff00u);
        ASSERT_EQ(read.constants.size(), 1u);
    }
    Option_Init();
}

TEST(OptionsChunk, ConstantCountPastTheChunkIsOutside) {
    SPackOptions options;
    options.constants = {{"A", "1"}};
    auto o = OptionsImage([&](CFormWriter& w) { FormPack_WriteOptionsChunk(w, options); });
    const uint32_t count = 0x10000000;
    // Puts a count of 0x10000000 over the real count of 1, leaving the rest of the chunk valid, so
    // the count alone causes the refusal.
    std::memcpy(o.image.data() + o.at + L::options::kConstantCount, &count, 4);
    const CFormReader form(o.image.data(), o.image.size());
    SOptionRecord read;
    // Starts out false, the opposite of the layout test, so true can only come from Option_Load
    // reporting a count that leaves the chunk.
    bool outside = false;
    EXPECT_FALSE(Option_Load(form, o.at, o.size, read, &outside));
    EXPECT_TRUE(outside);
}

}  // namespace
