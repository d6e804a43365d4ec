// The '@' file mover in a scratch folder.
#include "engine/run/at_path_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class AtPathFiles : public ::testing::Test {
protected:
    // The tests work in root/work, one level below the folder that gets deleted. A name that
    // climbed out with ".." would land in root, where a test can look for it and TearDown still
    // removes it.
    void SetUp() override {
        root = fs::path(testing::TempDir()) / ("atpath_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "work");
        previous = fs::current_path();
        // The mover takes bare names and MoveAtPathFiles takes no folder at all, so the current
        // directory decides which files they see.
        fs::current_path(root / "work");
    }
    void TearDown() override {
        // The process must step out of the scratch folder before the folder is removed.
        fs::current_path(previous);
        fs::remove_all(root);
    }
    static void Make(const fs::path& path, const std::string& text = "data") {
        std::ofstream(path) << text;
    }
    fs::path root;
    fs::path previous;
};

TEST_F(AtPathFiles, NamesWithAtSignsBecomeFilesInFolders) {
    Make("x@y");
    Make("a@b@c.txt", "deep");
    Make("plain.txt");
    Make(".hidden@z");
    fs::create_directory("dir@inside");
    Make("locked@file");
    chmod("locked@file", 0444);

    MoveAtPathFiles();
    EXPECT_TRUE(fs::is_regular_file("x/y"));
    EXPECT_FALSE(fs::exists("x@y"));
    EXPECT_TRUE(fs::is_regular_file("a/b/c.txt"));
    EXPECT_TRUE(fs::is_regular_file("plain.txt"));
    EXPECT_TRUE(fs::exists(".hidden@z"));         // hidden files stay
    EXPECT_TRUE(fs::is_directory("dir@inside"));  // so do folders
    EXPECT_TRUE(fs::exists("locked@file"));       // and read-only files
    chmod("locked@file", 0644);
}

TEST_F(AtPathFiles, NamesThatWouldLeaveTheFolderAreRefused) {
    // Split at the signs, "..@escape" means ../escape, which is root/escape. "a@@b", "@lead" and
    // "trail@" each have an empty part. One bad part anywhere refuses the whole name, and the file
    // stays where it was.
    const char* refused[] = {"..@escape", "a@..@escape", ".@x", "a@@b", "@lead", "trail@", "x@.."};
    for (const char* name : refused) {
        Make(name);
        EXPECT_FALSE(MoveAtPathFile(name)) << name;
        EXPECT_TRUE(fs::exists(name)) << name;
    }
    EXPECT_FALSE(fs::exists(root / "escape"));
    EXPECT_FALSE(MoveAtPathFile("no-at-sign"));
}

TEST_F(AtPathFiles, AnExistingFileIsNotOverwritten) {
    fs::create_directory("x");
    Make("x/y", "old");
    Make("x@y", "new");
    EXPECT_FALSE(MoveAtPathFile("x@y"));
    std::ifstream in("x/y");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "old");
    EXPECT_TRUE(fs::exists("x@y"));
}

TEST_F(AtPathFiles, AFolderThatIsALinkOutsideIsNotFollowed) {
    fs::create_directory(root / "outside");
    fs::create_directory_symlink(root / "outside", "link");
    // Followed through the link, this name would mean outside/stolen.
    Make("link@stolen");
    EXPECT_FALSE(MoveAtPathFile("link@stolen"));
    EXPECT_FALSE(fs::exists(root / "outside" / "stolen"));
}

}  // namespace
