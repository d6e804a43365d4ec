// Script names resolved into the save area for writing and the program folder for reading:
// relative names, backslashes, "..", absolute paths, case, links out of the areas and picks.
#include "engine/support/load_save_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/program_paths.h"
#include "tests/support/file_area_fixture.h"

namespace fs = std::filesystem;

namespace {

// Checks how a script's file name becomes a full path, once for writing and once for reading, with
// "" meaning refused. The tests build real folders and symbolic links under a temporary root,
// because the answer depends on what is on disk as well as on the name. The save area comes from
// g_Runner.savePrefix, which some tests replace. Files picked by the user add exceptions to the
// rules, and refusals and redirections are checked through the log.
class LoadSavePaths : public ::testing::Test {
protected:
    CFileAreas areas_;
};

TEST_F(LoadSavePaths, NamesResolveInsideTheAreasOrAreRefused) {
    fs::create_directories(areas_.Save("Levels"));
    // The mixed case is deliberate: a lower-case script name has to find this folder and file by
    // their spelling on disk.
    CFileAreas::Write(areas_.Save("Levels/Cave.LVL"), "x");
    fs::create_directories(areas_.Save("sub"));
    fs::create_directories(areas_.Root("outside"));
    // Of the four links, "out" and "pout" leave their areas, "dangling.txt" points outside to a
    // file that does not exist, and "inner" leads back into the save area.
    fs::create_symlink(areas_.Root("outside"), areas_.Save("out"));
    fs::create_symlink(areas_.Root("outside/none.txt"), areas_.Save("dangling.txt"));
    fs::create_symlink(areas_.Save("sub"), areas_.Save("inner"));
    fs::create_symlink(areas_.Root("outside"), areas_.Program("pout"));

    struct SCase {
        std::string name;
        std::string save;     // "" refused
        std::string program;  // "" refused
    };
    // The save column takes the spelling of entries that exist, so levels/x.lvl becomes
    // Levels/x.lvl, while the program column keeps the name as given. Relative names start at the
    // program folder, which is why ../save/a.txt reaches the save area for writing but is refused
    // as a program path. An absolute path into the program folder is moved to the same place in
    // the save area. A link is judged by its target: out/x.txt is refused for saving, yet allowed
    // in the program folder, where no such link exists.
    const SCase cases[] = {
        {"a.txt", areas_.Save("a.txt"), areas_.Program("a.txt")},
        {"levels\\x.lvl", areas_.Save("Levels/x.lvl"), areas_.Program("levels/x.lvl")},
        {"levels/cave.lvl", areas_.Save("Levels/Cave.LVL"), areas_.Program("levels/cave.lvl")},
        {"levels/../a.txt", areas_.Save("a.txt"), areas_.Program("a.txt")},
        {".\\b\\.\\c.txt", areas_.Save("b/c.txt"), areas_.Program("b/c.txt")},
        {"../x.txt", "", ""},
        {"..\\..\\etc\\passwd", "", ""},
        {"../save/a.txt", areas_.Save("a.txt"), ""},
        {areas_.Program("d/e.txt"), areas_.Save("d/e.txt"), areas_.Program("d/e.txt")},
        {areas_.Save("f.txt"), areas_.Save("f.txt"), ""},
        {"/etc/passwd", "", ""},
        {"C:\\Windows\\x.ini", "", ""},
        {"out/x.txt", "", areas_.Program("out/x.txt")},
        {"dangling.txt", "", areas_.Program("dangling.txt")},
        {"inner/x.txt", areas_.Save("inner/x.txt"), areas_.Program("inner/x.txt")},
        {"pout/x.txt", areas_.Save("pout/x.txt"), ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is searched as a whole below, so a refusal left from the previous case would
        // count for this one.
        areas_.ClearLog();
        EXPECT_EQ(LoadSave_MakeSavePath(c.name.c_str()), c.save);
        // The message must appear exactly when the save path is refused, so a silent refusal fails
        // as well as a needless message.
        EXPECT_EQ(areas_.Log().find("Error! not allowing save with filename") != std::string::npos,
                  c.save.empty());
        EXPECT_EQ(LoadSave_MakeProgramPath(c.name.c_str()), c.program);
    }
    EXPECT_EQ(LoadSave_MakeSavePath(nullptr), "");
    EXPECT_EQ(LoadSave_MakeSavePath(""), "");
    EXPECT_EQ(LoadSave_MakeProgramPath(""), "");
    areas_.ClearLog();
    LoadSave_MakeSavePath("/etc/passwd");
    EXPECT_EQ(areas_.Log(), "Error! not allowing save with filename '/etc/passwd'\n");
}

// A name's full path is its lexical normal form against the current directory, without a
// trailing separator: separators doubled, "." and ".." above the root and at the end.
TEST_F(LoadSavePaths, FullPathsAreTheLexicalNormalForm) {
    const std::string cwd = fs::current_path().string();
    const char* names[] = {"/a/./b/../c//d/",
                           "/..",
                           "/a/..",
                           "//x",
                           "/a/b/../../..",
                           "/.../x/.",
                           "/a/.hidden/..",
                           "rel/./x/..",
                           "rel/../../up",
                           "./",
                           "",
                           "a\\b\\..\\c",
                           "../..",
                           "x/",
                           "/"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string unix = name;
        // On this platform std::filesystem takes a backslash for an ordinary character, so the
        // names are converted before the expected path is built.
        std::replace(unix.begin(), unix.end(), '\\', '/');
        const fs::path full = unix.empty() || unix[0] != '/' ? fs::path(cwd) / unix : fs::path(unix);
        std::string expected = full.lexically_normal().string();
        // lexically_normal keeps a final separator: "/a/./b/../c//d/" gives "/a/c/d/", which is
        // trimmed to "/a/c/d". The size check leaves the root "/" as it is.
        while (expected.size() > 1 && expected.back() == '/')
            expected.pop_back();
        EXPECT_EQ(LoadSave_FullPath(name), expected);
    }
}

// The save area reached through links of its own, and links below it that climb with "..",
// lead back in or go round in a loop.
TEST_F(LoadSavePaths, LinksOnTheWayToTheSaveAreaAndBelowItAreFollowed) {
    fs::create_directories(areas_.Save("sub"));
    fs::create_directories(areas_.Root("outside"));
    // A relative target is resolved from the folder that holds the link, so "linked" leads to the
    // save area beside it, and "twice" gets there through "linked".
    fs::create_directory_symlink("save", areas_.Root("linked"));
    fs::create_directory_symlink(areas_.Root("linked"), areas_.Root("twice"));
    // Both links climb out of the save area first. "up" ends outside it, while "back" comes in
    // again and ends at sub.
    fs::create_directory_symlink("../outside", areas_.Save("up"));
    fs::create_directory_symlink("../save/./sub", areas_.Save("back"));
    fs::create_symlink("loop2", areas_.Save("loop1"));
    fs::create_symlink("loop1", areas_.Save("loop2"));

    struct SCase {
        std::string area;  // the save area as the runner names it
        std::string name;
        std::string save;  // "" refused
    };
    // An accepted path keeps the links as they were named: twice/back/a.txt is returned as it
    // stands, not as save/sub/a.txt. The loop is refused both as a folder and as the file itself.
    const SCase cases[] = {
        {areas_.Root("linked/"), "a.txt", areas_.Root("linked/a.txt")},
        {areas_.Root("twice/"), "sub/a.txt", areas_.Root("twice/sub/a.txt")},
        {areas_.Root("twice/"), "up/a.txt", ""},
        {areas_.Root("twice/"), "back/a.txt", areas_.Root("twice/back/a.txt")},
        {areas_.Save(""), "up/a.txt", ""},
        {areas_.Save(""), "back/a.txt", areas_.Save("back/a.txt")},
        {areas_.Save(""), "loop1/a.txt", ""},
        {areas_.Root("linked/"), "loop1", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.area + " " + c.name);
        g_Runner.savePrefix = c.area;
        EXPECT_EQ(LoadSave_MakeSavePath(c.name.c_str()), c.save);
    }
}

TEST_F(LoadSavePaths, PickedFilesWidenTheRulesAndFolderPicksStayInTheSaveArea) {
    // Differs from the pick below in case alone. The pick still matches, and the path comes back
    // in the caller's spelling.
    const std::string picked = areas_.Root("elsewhere/Picked.TXT");
    LoadSave_AddSavePick(areas_.Root("elsewhere/picked.txt"), false);
    LoadSave_AddOpenPick(areas_.Root("elsewhere/open.txt"));
    EXPECT_EQ(LoadSave_MakeSavePath(picked.c_str()), picked);
    EXPECT_EQ(areas_.Log(), "");
    EXPECT_EQ(LoadSave_MakeProgramPath(areas_.Root("Elsewhere/OPEN.txt").c_str()),
              areas_.Root("Elsewhere/OPEN.txt"));
    // A pick for opening gives no right to save to the same file.
    EXPECT_EQ(LoadSave_MakeSavePath(areas_.Root("elsewhere/open.txt").c_str()), "");

    // A pick inside the program folder is still written into the save area, with a warning.
    LoadSave_AddSavePick(areas_.Program("cfg.ini"), false);
    areas_.ClearLog();
    EXPECT_EQ(LoadSave_MakeSavePath("cfg.ini"), areas_.Save("cfg.ini"));
    EXPECT_EQ(areas_.Log(),
              "Warning! Save location - redirected to: '" + areas_.Save("cfg.ini") + "'\n");

    // A folder outside the save area is refused and adds no rule, so a file in it still cannot be
    // saved.
    EXPECT_FALSE(LoadSave_AddSavePick(areas_.Root("elsewhere"), true));
    EXPECT_EQ(LoadSave_MakeSavePath(areas_.Root("elsewhere/other.txt").c_str()), "");
    EXPECT_TRUE(LoadSave_AddSavePick(areas_.Save("temp"), true));
}

TEST_F(LoadSavePaths, WithoutASaveAreaWritesAreRefusedAndReadsStillWork) {
    // The game name and the prefix are both emptied, so neither can supply a save area. The
    // previous source is kept because it is shared by the process and has to be put back at the
    // end.
    PathsGameName previous = Paths_SetGameNameSource([] { return std::string(); });
    g_Runner.savePrefix.reset();
    EXPECT_EQ(LoadSave_MakeSavePath("a.txt"), "");
    EXPECT_EQ(LoadSave_MakeProgramPath("a.txt"), areas_.Program("a.txt"));
    Paths_SetGameNameSource(std::move(previous));
}

}  // namespace
