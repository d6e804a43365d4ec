// The in-memory file handle: the byte-order mark in text mode, reads at the end, numbers,
// line ends on writing, and write-back only at close.
#include "engine/support/load_save_handle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/support/load_save_files.h"
#include "engine/support/save_files.h"

#include "tests/support/file_area_fixture.h"

namespace {

class LoadSaveHandle : public ::testing::Test {
protected:
    CFileAreas areas_;
};

TEST_F(LoadSaveHandle, TextModeSkipsTheByteOrderMarkAndReadsPastTheEndGive255) {
    CFileAreas::Write(areas_.Program("bom.txt"),
                      "\xef\xbb\xbf"
                      "A");
    auto text = LoadSave_FileOpen(areas_.Program("bom.txt"), "rt");
    auto binary = LoadSave_FileOpen(areas_.Program("bom.txt"), "rb");
    ASSERT_TRUE(text && binary);
    EXPECT_EQ(LoadSave_FileTell(*text), 3u);
    EXPECT_EQ(LoadSave_FileTell(*binary), 0u);
    EXPECT_EQ(LoadSave_FileGetChar(*text), 'A');
    EXPECT_TRUE(LoadSave_FileEof(*text));
    EXPECT_EQ(LoadSave_FileGetChar(*text), 255);
    EXPECT_EQ(LoadSave_FileTell(*text), 5u);
    EXPECT_TRUE(LoadSave_FileEof(*text));
    EXPECT_TRUE(LoadSave_FileEoln(*text));
    EXPECT_EQ(LoadSave_FileOpen(areas_.Program("missing.txt"), "rb"), nullptr);
    EXPECT_EQ(LoadSave_FileSeek(*binary, -9, 1), 0u);
    EXPECT_EQ(LoadSave_FileSeek(*binary, INT64_MAX, 1), 4u);
}

TEST_F(LoadSaveHandle, RealsAreReadAfterWhiteSpaceAndNothingIsConsumedWithoutOne) {
    auto file = LoadSave_FileOverBytes({' ', '\n', '-', '1', '.', '5', 'e', '2', 'x', ' ', 'y'});
    double value = 0;
    EXPECT_EQ(LoadSave_FileReadReal(*file, &value), 8u);
    EXPECT_EQ(value, -150.0);
    EXPECT_EQ(LoadSave_FileGetChar(*file), 'x');
    EXPECT_EQ(LoadSave_FileReadReal(*file, &value), 0u);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(LoadSave_FileTell(*file), 9u);
}

// Only decimal numbers are read: a hexadecimal prefix stops after its 0, and "inf" and "nan"
// are no numbers at all.
TEST_F(LoadSaveHandle, RealsAreTheLongestDecimalNumber) {
    struct SCase {
        std::string text;
        double value;
        size_t consumed;
    };
    const SCase cases[] = {
        {"0x1A", 0, 1},     {"inf", 0, 0},    {"-inf", 0, 0}, {"nan", 0, 0},      {"NAN(1)", 0, 0},
        {"infinity", 0, 0}, {" .5x", 0.5, 3}, {"5.", 5, 2},   {"1e", 1, 1},       {"1e+", 1, 1},
        {"2E-2;", 0.02, 4}, {"+7", 7, 2},     {"-.", 0, 0},   {"12.5e1", 125, 6}, {"1.2.3", 1.2, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto file = LoadSave_FileOverBytes(std::vector<uint8_t>(c.text.begin(), c.text.end()));
        double value = -1;
        EXPECT_EQ(LoadSave_FileReadReal(*file, &value), c.consumed);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(LoadSave_FileTell(*file), c.consumed);
    }
}

TEST_F(LoadSaveHandle, WritesReachTheSaveAreaOnlyAtCloseWithLoneLineFeedsWidened) {
    auto file = LoadSave_FileOpen(areas_.Save("out/w.txt"), "w");
    LoadSave_FileWriteText(*file, "a\nb\r\nc\n");
    EXPECT_EQ(CFileAreas::Read(areas_.Save("out/w.txt")), "<none>");
    EXPECT_TRUE(LoadSave_FileClose(std::move(file)));
    EXPECT_EQ(CFileAreas::Read(areas_.Save("out/w.txt")), "a\r\nb\r\nc\r\n");

    auto start = LoadSave_FileOpen(areas_.Save("first.txt"), "w");
    LoadSave_FileWriteText(*start, "\nx");
    LoadSave_FileClose(std::move(start));
    EXPECT_EQ(CFileAreas::Read(areas_.Save("first.txt")), "\r\nx");

    // A program file opened for appending is written back into the save area.
    CFileAreas::Write(areas_.Program("log.txt"), "old");
    auto append = LoadSave_FileOpen(areas_.Program("log.txt"), "a");
    LoadSave_FileWrite(*append, "+", 1);
    LoadSave_FileClose(std::move(append));
    EXPECT_EQ(CFileAreas::Read(areas_.Save("log.txt")), "old+");
    EXPECT_EQ(CFileAreas::Read(areas_.Program("log.txt")), "old");
}

std::string Bytes(const SLoadSaveFile& file) {
    return std::string(file.bytes.begin(), file.bytes.end());
}

// A file grown by a record and closed, then opened again at once (as a recording does after
// every frame), is not read back: the handle's own bytes are the file. Anything that touches
// the save area in between, and a second handle open on the file, make the next open read it.
TEST_F(LoadSaveHandle, AFileWrittenBackIsOpenedAgainWithoutReadingIt) {
    const std::string path = areas_.Save("rec.bin");
    CFileAreas::Write(path, "head");
    const auto reads = [] { return SaveFile_Counts().reads; };
    const auto grow = [&](char record) {
        auto file = LoadSave_FileOpen(path, "r+");
        EXPECT_TRUE(file);
        if (!file) return std::string();
        const std::string seen = Bytes(*file);
        LoadSave_FileSeek(*file, 0, 2);
        LoadSave_FileWrite(*file, &record, 1);
        LoadSave_FileClose(std::move(file));
        return seen;
    };
    uint64_t before = reads();
    EXPECT_EQ(grow('a'), "head");
    EXPECT_EQ(reads(), before + 1);
    EXPECT_EQ(grow('b'), "heada");
    EXPECT_EQ(grow('c'), "headab");
    EXPECT_EQ(reads(), before + 1);
    EXPECT_EQ(CFileAreas::Read(path), "headabc");

    // What the next open sees is the file on disk, read again.
    struct SCase {
        const char* name;
        std::function<void()> between;
    };
    const SCase cases[] = {
        {"a whole write of the same size",
         [&] { LoadSave_WriteSaveFile(path.c_str(), (const uint8_t*)"HEADABC", 7); }},
        {"the file opened only to read", [&] { LoadSave_FileOpen(path, "r"); }},
        {"a second handle patching while the first is open",
         [&] {
             auto first = LoadSave_FileOpen(path, "r+");
             auto second = LoadSave_FileOpen(path, "r+");
             LoadSave_FileWrite(*first, "x", 1);
             LoadSave_FileSeek(*second, 1, 0);
             LoadSave_FileWrite(*second, "y", 1);
             LoadSave_FileClose(std::move(second));
             LoadSave_FileClose(std::move(first));
         }},
    };
    char record = 'd';
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.between();
        const std::string onDisk = CFileAreas::Read(path);
        before = reads();
        EXPECT_EQ(grow(record), onDisk);
        EXPECT_EQ(reads(), before + 1);
        EXPECT_EQ(CFileAreas::Read(path), onDisk + record++);
    }
}

}  // namespace
