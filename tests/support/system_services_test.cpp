// Programs through an argument list, the environment, the in-memory registry, the temporary
// folder, the clipboard and the string digests.
#include "engine/support/system_services.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/io/system_functions.h"
#include "engine/support/digest_functions.h"
#include "tests/buffer/buffer_fixture.h"

namespace {

// Calls script functions by name through CallReal and CallText and compares their results;
// parameter splitting and the temporary folder are driven through their C++ functions. The fixture
// registers a function group when its name is not found yet and empties the registry around each
// test, since both outlast a single test. Some tests also change real process state, such as files
// in the working directory and PATH.
class SystemServicesTest : public BufferTest {
protected:
    void SetUp() override {
        BufferTest::SetUp();
        int id;
        // One name stands for its whole group: if an earlier test in this process registered it,
        // the group is not registered again.
        if (!Code_Function_Lookup("execute_program", &id)) SystemServices_RegisterFunctions();
        if (!Code_Function_Lookup("clipboard_get_text", &id)) IO_RegisterClipboardFunctions();
        if (!Code_Function_Lookup("md5_string_utf8", &id)) Digest_RegisterFunctions();
        Registry_Clear();
    }
    void TearDown() override {
        Registry_Clear();
        BufferTest::TearDown();
    }
    Args a_;
};

TEST_F(SystemServicesTest, ParametersSplitLikeACommandLineAndNeverReachAShell) {
    // The double space gives no empty word, the quotes keep "b c" together, the backslash makes
    // the quote part of d"e, and the empty pair of quotes still counts as a word.
    EXPECT_EQ(File_SplitParameters("a  \"b c\" d\\\"e \"\""),
              (std::vector<std::string>{"a", "b c", "d\"e", ""}));
    const std::string marker = (root_ / "made").string();
    // The semicolon is an argument like any other: no shell runs a second command. The "--"
    // keeps touch from reading "-rf" as its own options, so every word becomes a file.
    EXPECT_EQ(CallReal("execute_program",
                       {a_.Text("touch"), a_.Text(("-- \"" + marker + "\" ;rm -rf x").c_str()),
                        a_.Real(1)}),
              0);
    // Checked straight after the call, without polling, so the call has to wait for touch to
    // finish.
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::current_path() / ";rm"));
    // Relative names land in the working directory, not under root_, so the test removes them
    // itself.
    std::filesystem::remove(std::filesystem::current_path() / ";rm");
    std::filesystem::remove(std::filesystem::current_path() / "-rf");
    std::filesystem::remove(std::filesystem::current_path() / "x");
    EXPECT_EQ(
        CallReal("execute_program", {a_.Text("no-such-program-here"), a_.Text(""), a_.Real(1)}),
        -1);
    EXPECT_NE(TakeLog().find("Cannot execute no-such-program-here\n"), std::string::npos);
}

// A document goes to the desktop's handler as one argument; a name like an option is made a
// relative path first.
TEST_F(SystemServicesTest, ADocumentNameReachesTheHandlerAsOneArgument) {
    namespace fs = std::filesystem;
    const fs::path bin = root_ / "bin";
    fs::create_directories(bin);
    const fs::path seen = root_ / "seen.txt";
    {
        std::ofstream script(bin / "xdg-open");
        // printf repeats its format for each argument, so one argument f gives "1|f|". The rename
        // from .part lets the poll below see only a finished file.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << seen.string() << ".part\"\nmv \""
               << seen.string() << ".part\" \"" << seen.string() << "\"\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    // The script's folder goes first so that its xdg-open is found before an installed one; the
    // old PATH stays because the script needs mv.
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    const auto handled = [&](const char* name) {
        fs::remove(seen);
        EXPECT_EQ(CallReal("execute_shell", {a_.Text(name), a_.Text("")}), 0) << name;
        // A result of 0 does not mean the handler has finished, so its output is awaited for up to
        // 500 x 10 ms = 5 s. After a timeout the text read is empty and the comparison fails.
        for (int i = 0; i < 500 && !fs::exists(seen); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(seen);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(handled("my \"odd\" report.txt"), "1|my \"odd\" report.txt|");
    EXPECT_EQ(handled("--help me.pdf"), "1|./--help me.pdf|");
    setenv("PATH", path.c_str(), 1);
}

TEST_F(SystemServicesTest, EnvironmentRegistryAndTemporaryFolder) {
    EXPECT_EQ(CallText("environment_get_variable", {a_.Text("NO_SUCH_VARIABLE_HERE")}), "");
    setenv("DELVANIX_TEST_VARIABLE", "value", 1);
    EXPECT_EQ(CallText("environment_get_variable", {a_.Text("DELVANIX_TEST_VARIABLE")}), "value");

    CallReal("registry_write_string", {a_.Text("Key"), a_.Text("a")});
    // Written as Key, read as KEY: names match whatever their case.
    EXPECT_EQ(CallText("registry_read_string", {a_.Text("KEY")}), "a");
    CallReal("registry_write_real", {a_.Text("r"), a_.Real(2)});
    // A real read as text comes back with six decimals.
    EXPECT_EQ(CallText("registry_read_string", {a_.Text("r")}), "2.000000");
    EXPECT_EQ(CallReal("registry_read_real", {a_.Text("r")}), 2);
    EXPECT_EQ(CallReal("registry_exists", {a_.Text("missing")}), 0);
    EXPECT_EQ(CallText("registry_read_string_ext", {a_.Text("k"), a_.Text("v")}), "");

    File_CreateTempDir();
    // Copied now, because the getter returns an empty text once the folder is deleted.
    const std::string temp = File_GetTempDirectory();
    ASSERT_FALSE(temp.empty());
    EXPECT_NE(temp.find("qv_ttt_"), std::string::npos);
    // Leaves the folder non-empty, so the delete must remove contents too; the unnamed stream
    // closes at the end of this statement.
    std::ofstream(temp + "/inside.txt") << "x";
    File_DeleteTempDir();
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(File_GetTempDirectory(), "");
}

TEST_F(SystemServicesTest, ClipboardKeepsAnEmptyTextAsText) {
    CallReal("clipboard_set_text", {a_.Text("copied")});
    EXPECT_EQ(CallReal("clipboard_has_text", {}), 1);
    EXPECT_EQ(CallText("clipboard_get_text", {}), "copied");
    CallReal("clipboard_set_text", {a_.Text("")});
    // Having text cannot be judged by its length: an empty text still counts.
    EXPECT_EQ(CallReal("clipboard_has_text", {}), 1);
    EXPECT_EQ(CallText("clipboard_get_text", {}), "");
}

TEST_F(SystemServicesTest, StringDigestsOfBytesAndOf16BitUnits) {
    // MD5 of the two bytes 61 00, and of "a" alone.
    EXPECT_EQ(CallText("md5_string_unicode", {a_.Text("a")}), "4144e195f46de78a3623da7364d04f11");
    EXPECT_EQ(CallText("md5_string_utf8", {a_.Text("a")}), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(CallText("sha1_string_utf8", {a_.Text("abc")}),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The digest of zero bytes, so no terminator is hashed.
    EXPECT_EQ(CallText("md5_string_utf8", {a_.Text("")}), "d41d8cd98f00b204e9800998ecf8427e");
    // One two-byte character is one unit: the digest of e9 00.
    EXPECT_EQ(CallText("sha1_string_unicode", {a_.Text("\xc3\xa9")}),
              "29cb44b6fba6968e58a7088a126fedc445f76645");
    EXPECT_EQ(CallText("md5_string_unicode", {a_.Real(5)}), "");
}

}  // namespace
