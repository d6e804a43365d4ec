// The table's file: the byte layout of names and padding, a round trip through the save area,
// saving only when changed, and damaged files refused without leaving the data.
#include "engine/highscore/highscore_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/file_area_fixture.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Lowest byte first, so 257 becomes 01 01 00 00. A negative score cast to unsigned keeps its two's
// complement bits: -2 becomes FE FF FF FF.
std::string U32(uint32_t v) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>(v >> shift);
    return out;
}

// One place as the file holds it: name length, name, padding, score. The length leaves the padding
// out, so reading has to work the padding out again from it.
std::string Entry(const std::string& name, int32_t score) {
    std::string out = U32(static_cast<uint32_t>(name.size())) + name;
    // The outer remainder turns a pad of 4 into 0: five bytes get 3, four bytes or an empty name
    // get none.
    out.append((4 - name.size() % 4) % 4, '\xF0');
    return out + U32(static_cast<uint32_t>(score));
}

// A file with the given entries and a correct stored length.
std::string File(const std::string& entries) {
    // The stored length counts the 8 bytes of magic and length too.
    return "HISC" + U32(static_cast<uint32_t>(8 + entries.size())) + entries;
}

TEST(HighScoreFile, NamesArePaddedWithF0ToFourBytes) {
    SHighScoreTable table;
    table.places[0] = {"fives", -2};
    table.places[1] = {"four", 7};
    const std::vector<uint8_t> bytes = HighScore_Encode(table);
    std::string entries = Entry("fives", -2) + Entry("four", 7);
    // All ten places are written; an untouched one is an empty name with score 0.
    for (int i = 2; i < 10; ++i)
        entries += Entry("", 0);
    EXPECT_EQ(bytes, Bytes(File(entries)));
    EXPECT_EQ(Entry("fives", -2).substr(4, 8), "fives\xF0\xF0\xF0");
}

TEST(HighScoreFile, OverlongNamesAreCutSoTheFileStaysReadable) {
    SHighScoreTable table;
    // Cutting at 256 bytes would keep half of the two-byte character, so the whole character goes
    // and 255 bytes remain. The next place reading back intact shows that the stored length
    // matches the shortened name.
    table.places[0] = {std::string(255, 'x') + "\xC3\xA9", 9};  // 257 bytes, last one split
    table.places[1] = {"next", 8};
    SHighScoreTable back;
    ASSERT_TRUE(HighScore_Decode(HighScore_Encode(table), &back));
    EXPECT_EQ(back.places[0].name, std::string(255, 'x'));
    EXPECT_EQ(back.places[1].name, "next");
    EXPECT_EQ(back.places[1].score, 8);
}

TEST(HighScoreFile, RoundTripThroughTheSaveAreaOnlyWhenChanged) {
    CFileAreas areas;
    const std::string path = areas.Save("hiscore.dat");
    HighScore_Init();
    HighScore_Save();  // unchanged: nothing written
    EXPECT_EQ(CFileAreas::Read(path), "<none>");

    HighScore_Add("ann", 300);
    HighScore_Add("bob", 20);
    HighScore_SetEntry(10, "low", -5);  // a negative score survives the trip
    HighScore_Save();
    EXPECT_FALSE(HighScore_Table().changed);
    // A copy, because HighScore_Init below resets the live table; the values compared in the loop
    // then have to come from the file.
    const SHighScoreTable saved = HighScore_Table();

    HighScore_Init();
    HighScore_Load();
    for (size_t i = 0; i < saved.places.size(); ++i) {
        EXPECT_EQ(HighScore_Table().places[i].name, saved.places[i].name) << i;
        EXPECT_EQ(HighScore_Table().places[i].score, saved.places[i].score) << i;
    }
    EXPECT_EQ(HighScore_GetName(1), "ann");
    EXPECT_EQ(HighScore_GetValue(2), 20);
    EXPECT_EQ(HighScore_GetName(3), "<nobody>");
    EXPECT_EQ(HighScore_GetValue(10), -5);
    EXPECT_EQ(areas.Log(), "");
}

TEST(HighScoreFile, DamagedFilesAreRefusedOrReadOnlyAsFarAsTheyHold) {
    const std::string good = Entry("a", 1) + Entry("b", 2);
    struct SCase {
        const char* what;
        std::string bytes;
        bool accepted;
        int placesRead;
    };
    // Entry("a", 1) takes 4 + 1 + 3 + 4 = 12 bytes, so File(good) has 32, and its first 20 fall
    // short of the stored 32. A stored 8 + 12 + 6 = 26 ends 6 bytes into the second entry, so one
    // place is read. A bad name length also stops the reading but keeps the place before it.
    const SCase cases[] = {
        {"empty", "", false, 0},
        {"foreign magic", "HISX" + U32(8), false, 0},
        {"length past the end", File(good).substr(0, 20), false, 0},
        {"stored length cuts an entry", "HISC" + U32(8 + 12 + 6) + good, true, 1},
        {"name too long", File(Entry("a", 1) + U32(257) + std::string(260, 'x')), true, 1},
        {"huge name length", File(Entry("a", 1) + U32(0xFFFFFFFF) + "xxxx"), true, 1},
        {"both entries", File(good), true, 2},
    };
    for (const SCase& c : cases) {
        SHighScoreTable table;
        // Marks each place, so one that decoding overwrote without a whole entry behind it would
        // show.
        for (SHighScoreEntry& entry : table.places)
            entry = {"kept", 5};
        EXPECT_EQ(HighScore_Decode(Bytes(c.bytes), &table), c.accepted) << c.what;
        for (int i = 0; i < 10; ++i) {
            const bool read = i < c.placesRead;
            EXPECT_EQ(table.places[static_cast<size_t>(i)].name,
                      read ? std::string(1, static_cast<char>('a' + i)) : "kept")
                << c.what << " " << i;
        }
    }
}

TEST(HighScoreFile, ReadingClearsTheChangedFlagAndAMissingFileKeepsTheTable) {
    CFileAreas areas;
    HighScore_Init();
    HighScore_Add("ann", 3);
    HighScore_Load();
    EXPECT_FALSE(HighScore_Table().changed);
    EXPECT_EQ(HighScore_GetName(1), "ann");
    // The magic alone, with no stored length: the load is refused and the table stays.
    CFileAreas::Write(areas.Save("hiscore.dat"), "HISC");
    HighScore_Load();
    EXPECT_EQ(HighScore_GetName(1), "ann");
}

}  // namespace
