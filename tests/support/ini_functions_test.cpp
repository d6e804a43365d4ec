// The ini_ builtins over the save area: round trips, defaults for missing keys, the flush
// command, text-only files, errors with no file open, and a failed write keeping the old file.
#include "engine/support/ini_functions.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/support/file_functions.h"
#include "engine/support/ini_file.h"
#include "tests/path/builtin_test_support.h"
#include "tests/support/file_area_fixture.h"

namespace {

// Drives the ini builtins by name through the script call interface and checks both their results
// and the files they leave on disk. One ini file is current at a time: an open makes it current,
// reads and writes act on it in memory, and the close returns its text and writes it into the save
// area if something changed. The tests plant files through areas_, run that sequence, then read
// the disk back. The last test lowers the process file size limit so that the write at close
// fails.
class IniFunctions : public BuiltinTest {
protected:
    IniFunctions() : BuiltinTest(InitFileFunctions) {}
    void TearDown() override {
        // Closing with no file open returns "" and raises no error, so this is harmless after a
        // test that has already closed. It keeps an open file from reaching the next test.
        CallText("ini_close", {});
        BuiltinTest::TearDown();
    }
    void Open(const char* name) { Call("ini_open", {Str(name)}); }
    std::string ReadString(const char* section, const char* key, VMValue fallback) {
        return CallText("ini_read_string", {Str(section), Str(key), fallback});
    }
    double ReadReal(const char* section, const char* key, double fallback) {
        VMValue result = Call("ini_read_real", {Str(section), Str(key), Real(fallback)});
        EXPECT_EQ(result.kind, KIND_REAL);
        return result.real;
    }
    CFileAreas areas_;
};

TEST_F(IniFunctions, SettingsRoundTripThroughTheSaveArea) {
    CFileAreas::Write(areas_.Program("game.ini"), "[a]\nx=1\ny=2\n[b]\nz=3\n");
    Open("game.ini");
    EXPECT_EQ(ReadReal("a", "x", 9), 1);
    EXPECT_EQ(ReadString("b", "z", Str("")), "3");
    EXPECT_EQ(ReadString("b", "missing", Str("dflt")), "dflt");
    // A real default comes back as text with its fraction cut towards zero: 3.9 gives "3" where
    // rounding would give "4".
    EXPECT_EQ(ReadString("s", "k", Real(3.9)), "3");
    EXPECT_EQ(ReadString("s", "k", Real(-3.9)), "-3");
    EXPECT_EQ(ReadReal("none", "k", 2.5), 2.5);
    EXPECT_EQ(CallReal("ini_key_exists", {}), 0);
    Call("ini_write_real", {Str("a"), Str("r"), Real(1)});
    Call("ini_write_string", {Str("c"), Str("name"), Str("Ana")});
    EXPECT_EQ(Call("ini_key_exists", {Str("c"), Str("name")}).real, 1);
    EXPECT_EQ(Call("ini_key_exists", {Str("C"), Str("name")}).real, 0);
    EXPECT_EQ(Call("ini_section_exists", {Str("b")}).real, 1);
    Call("ini_key_delete", {Str("a"), Str("y")});
    // New sections and keys go in front, so the order is reversed: a then b were read and c was
    // added, which gives c, b, a. In [a] the added r precedes x, and the deleted y is gone. Values
    // gain quotes, and a written real has six decimals.
    const std::string expected =
        "[c]\r\nname=\"Ana\"\r\n[b]\r\nz=\"3\"\r\n[a]\r\nr=\"1.000000\"\r\nx=\"1\"\r\n";
    EXPECT_EQ(CallText("ini_close", {}), expected);
    EXPECT_EQ(CFileAreas::Read(areas_.Save("game.ini")), expected);
    EXPECT_EQ(CFileAreas::Read(areas_.Program("game.ini")), "[a]\nx=1\ny=2\n[b]\nz=3\n");

    // The save-area copy is read first from now on.
    Open("game.ini");
    // Key r exists only in the save-area copy, so getting 1 instead of the default 0 shows which
    // file was opened.
    EXPECT_EQ(ReadReal("a", "r", 0), 1);
    EXPECT_EQ(ReadString("c", "name", Str("")), "Ana");
    Call("ini_section_delete", {Str("c")});
    CallText("ini_close", {});
    EXPECT_EQ(CFileAreas::Read(areas_.Save("game.ini")).find("[c]"), std::string::npos);

    // Unchanged files are not written.
    Open("fresh.ini");
    EXPECT_EQ(ReadString("s", "k", Str("none")), "none");
    EXPECT_EQ(CallText("ini_close", {}), "");
    EXPECT_EQ(CFileAreas::Read(areas_.Save("fresh.ini")), "<none>");
}

TEST_F(IniFunctions, TheFlushCommandWritesAtOnceAndStoresNothing) {
    Open("cfg/flush.ini");
    Call("ini_write_string", {Str("s"), Str("k"), Str("v")});
    Call("ini_write_string", {Str("SYSTEM_COMMAND"), Str("INI_FILE_FLUSH"), Str("NOW")});
    // The file is still open here, so its text can only have come from the flush.
    EXPECT_EQ(CFileAreas::Read(areas_.Save("cfg/flush.ini")), "[s]\r\nk=\"v\"\r\n");
    EXPECT_EQ(Call("ini_section_exists", {Str("SYSTEM_COMMAND")}).real, 0);
    Call("ini_write_string", {Str("SYSTEM_COMMAND"), Str("other"), Str("x")});
    // Another key under the command's section neither flushes, as the file stays dirty, nor
    // creates the section.
    EXPECT_TRUE(Ini_Current()->Dirty());
    EXPECT_EQ(Call("ini_section_exists", {Str("SYSTEM_COMMAND")}).real, 0);
}

TEST_F(IniFunctions, TextOnlyFilesAndMissingFilesRaiseTheirErrors) {
    EXPECT_EQ(CallText("ini_close", {}), "");
    EXPECT_EQ(CodeErrorState.lastError, "");
    EXPECT_EQ(ReadReal("s", "k", 4), 4);
    EXPECT_TRUE(LastErrorHas("Trying to read from undefined INI file"));
    Code_Error_Reset();
    Call("ini_key_delete", {Str("s"), Str("k")});
    EXPECT_TRUE(LastErrorHas("Trying to change undefined INI file"));
    EXPECT_EQ(F_IniReadReal_Direct("s", "k", 6), 6);

    Call("ini_open_from_string", {Str("[s]\nk=1\n")});
    Call("ini_write_string", {Str("s"), Str("j"), Str("2")});
    // The key must be a string. This call is refused, so the closing text below holds just j and
    // k.
    Call("ini_write_string", {Str("s"), Real(1), Str("2")});
    EXPECT_TRUE(LastErrorHas("Wrong argument types for ini_write_string"));
    Call("ini_read_string", {Str("s"), Str("k"), Undefined()});
    EXPECT_TRUE(LastErrorHas("ini_read_string wrong type of arguments"));
    Call("ini_read_real", {Str("s"), Str("k"), Str("x")});
    EXPECT_TRUE(LastErrorHas("ini_read_real wrong type of arguments"));
    EXPECT_EQ(CallText("ini_close", {}), "[s]\r\nj=\"2\"\r\nk=\"1\"\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(areas_.Save("")));

    // The native forms the compiled game calls.
    ASSERT_NE(F_IniOpen_Direct("direct.ini"), nullptr);
    Ini_WriteReal("s", "half", 0.5);
    EXPECT_EQ(F_IniReadReal_Direct("s", "half", 0), 0.5);
    // A null name yields no file, yet a current file remains afterwards.
    EXPECT_EQ(F_IniOpen_Direct(nullptr), nullptr);
    EXPECT_NE(Ini_Current(), nullptr);
}

// Writes past this size fail, as on a full disk.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes) {
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write
        // returns an error instead, so this must come before the limit is lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit drops. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~CFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(IniFunctions, AWriteThatFailsLeavesTheOldFileWhole) {
    const std::string old = "[s]\r\nk=\"old\"\r\n";
    CFileAreas::Write(areas_.Save("keep.ini"), old);
    Open("keep.ini");
    // The old text takes 14 bytes and the new one 211, so a limit of 64 bytes stops the new one
    // partway.
    Call("ini_write_string", {Str("s"), Str("k"), Str(std::string(200, 'n').c_str())});
    {
        // The limit covers the whole process, so the block ends it before the checks run and
        // report.
        CFileSizeLimit limit(64);
        CallText("ini_close", {});
    }
    EXPECT_EQ(CFileAreas::Read(areas_.Save("keep.ini")), old);
    EXPECT_NE(areas_.Log().find("_WriteFile"), std::string::npos);
    // One entry means keep.ini alone: no partial or temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(areas_.Save("")),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
