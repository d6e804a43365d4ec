// zip_unzip: files written below the folder, folders and empty files passed over, names
// that would climb out of the save area kept in, size limits, and the argument errors.
#include "engine/support/zip_extract.h"

#include <zip.h>

#include <cstring>
#include <filesystem>

#include "tests/buffer/buffer_fixture.h"

namespace {

// Builds small archives with libzip in the save area, unpacks them through the script function
// zip_unzip, then checks the returned count, the files on disk, and the log or error text. The
// size limits are shared state that a test may lower, so TearDown puts the defaults back before
// the next test.
class ZipTest : public BufferTest {
protected:
    void SetUp() override {
        BufferTest::SetUp();
        int id;
        if (!Code_Function_Lookup("zip_unzip", &id)) Zip_RegisterFunctions();
    }
    void TearDown() override {
        Zip_Limits() = SZipLimits{};
        BufferTest::TearDown();
    }
    // An archive in the save area: an entry whose text is null is a folder.
    void MakeArchive(const std::string& name,
                     const std::vector<std::pair<std::string, const char*>>& entries) {
        int error = 0;
        // ZIP_TRUNCATE discards an existing archive of that name, which lets a test build
        // three.zip twice with different contents.
        zip_t* archive = zip_open((SaveArea() + name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (const auto& [entry, text] : entries) {
            if (!text) {
                zip_dir_add(archive, entry.c_str(), 0);
                continue;
            }
            // The final 0 tells libzip not to free the text. It is read only at zip_close, so it
            // must stay alive until then, as string literals do.
            zip_source_t* source = zip_source_buffer(archive, text, std::strlen(text), 0);
            zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        // The archive is written to disk here; before this call there is nothing to unzip.
        ASSERT_EQ(zip_close(archive), 0);
    }
    double Unzip(const char* archive, const char* folder) {
        return CallReal("zip_unzip", {a_.Text(archive), a_.Text(folder)});
    }
    Args a_;
};

TEST_F(ZipTest, FilesLandBelowTheFolderAndFoldersWriteNothing) {
    MakeArchive("three.zip", {{"a/", nullptr}, {"a/b.txt", "bee"}, {"c.txt", "sea"}});
    // The result counts entries, not files: the folder "a/" is included, so it is 3 although two
    // files are written.
    EXPECT_EQ(Unzip("three.zip", "out"), 3);
    EXPECT_EQ(ReadSaved("out/a/b.txt"), (std::vector<uint8_t>{'b', 'e', 'e'}));
    EXPECT_EQ(ReadSaved("out/c.txt"), (std::vector<uint8_t>{'s', 'e', 'a'}));
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SaveArea() + "out"))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u);
    // Again: the files are overwritten.
    MakeArchive("three.zip", {{"a/", nullptr}, {"a/b.txt", "new"}, {"c.txt", "sea"}});
    EXPECT_EQ(Unzip("three.zip", "out"), 3);
    EXPECT_EQ(ReadSaved("out/a/b.txt"), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

TEST_F(ZipTest, NamesThatClimbOutLandNowhereOutsideAndTheLimitsHold) {
    // The process id keeps the name apart from those of other runs on the same machine.
    const std::string outside = "/tmp/zip_escape_" + std::to_string(::getpid());
    MakeArchive("evil.zip",
                {{"../x", "up"}, {outside, "abs"}, {"empty.txt", ""}, {"ok.txt", "ok"}});
    // All four entries count, even the empty one, which leaves no file.
    EXPECT_EQ(Unzip("evil.zip", "out"), 4);
    EXPECT_FALSE(std::filesystem::exists(root_ / "x"));
    // From the folder "out", "../x" would resolve to this path.
    EXPECT_FALSE(std::filesystem::exists(SaveArea() + "x"));
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(SaveArea() + "out/empty.txt"));
    // A leading separator is dropped: the entry stays inside the folder.
    EXPECT_EQ(ReadSaved("out" + outside), (std::vector<uint8_t>{'a', 'b', 's'}));
    EXPECT_NE(TakeLog().find("UNZIP: Failed to write compressed file entry :o"), std::string::npos);

    // The limit is inclusive: "ab" with 2 bytes is written and "abc" with 3 is not, yet the call
    // still returns 2.
    Zip_Limits().maxEntryBytes = 2;
    MakeArchive("big.zip", {{"small.txt", "ab"}, {"large.txt", "abc"}});
    EXPECT_EQ(Unzip("big.zip", "limits"), 2);
    EXPECT_EQ(ReadSaved("limits/small.txt").size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(SaveArea() + "limits/large.txt"));
}

TEST_F(ZipTest, ArgumentErrorsAndMissingArchives) {
    EXPECT_EQ(CallReal("zip_unzip", {a_.Text("x.zip"), a_.Real(5)}), 0);
    EXPECT_EQ(TakeError(), "Wrong type of arguments to zip_unzip()");
    EXPECT_EQ(CallReal("zip_unzip", {a_.Text("x.zip")}), 0);
    EXPECT_EQ(TakeError(), "Wrong number of arguments to function or script.");
    // A missing archive also gives 0, but the reason is looked for in the log rather than in the
    // script error.
    EXPECT_EQ(Unzip("none.zip", "out"), 0);
    EXPECT_NE(TakeLog().find("Unable to open"), std::string::npos);
}

}  // namespace
