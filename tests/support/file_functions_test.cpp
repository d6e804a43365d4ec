// The file builtins over a save area and program folder of the test's own: text and binary
// files, their id limits, whole-file operations, search and the file-name helpers.
#include "engine/support/file_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/path/builtin_test_support.h"
#include "tests/support/file_area_fixture.h"

namespace fs = std::filesystem;

namespace {

// Drives the file builtins by name, as a game script would, and checks three results of a call:
// its return value, the last script error and the bytes left on disk. Each test gets its own save
// area and program folder from areas_, so a name can be placed in either one and the test can see
// which was read or changed. Names resolve against the current directory and save prefix that
// areas_ sets, so it has to live as long as files are open. Handles are plain numbers handed from
// an open to later calls, with -1 for a failed open.
class FileFunctions : public BuiltinTest {
protected:
    FileFunctions() : BuiltinTest(InitFileFunctions) {}
    // gtest runs this before the fixture is destroyed, so binary files a failed test left open are
    // closed while the temporary folders still exist. The base class is torn down last.
    void TearDown() override {
        File_CloseAllBinFiles();
        BuiltinTest::TearDown();
    }
    // The kind check does not stop the test: on a mismatch the failure is recorded with the
    // builtin's name and the real field is still returned. Use it for results that own no memory,
    // since the value is not freed here.
    double Num(const char* name, std::vector<VMValue> args) {
        VMValue result = Call(name, std::move(args));
        EXPECT_EQ(result.kind, KIND_REAL) << name;
        return result.real;
    }
    // Tells a builtin that gave no value from one that gave 0, which Num could only report as a
    // failure. The kind is read before the value is freed.
    bool Undefined(const char* name, std::vector<VMValue> args) {
        VMValue result = Call(name, std::move(args));
        const bool undefined = result.kind == KIND_UNDEFINED;
        VMValue_Free(&result);
        return undefined;
    }
    // Built after the BuiltinTest part and destroyed before it, so the old current directory and
    // save prefix are back by the time the base class goes.
    CFileAreas areas_;
};

TEST_F(FileFunctions, TextFilesAreWrittenAndReadLineByLine) {
    // The notes folder does not exist yet, so the open has to provide it. The id is 1 because no
    // other text file is open.
    const double out = Num("file_text_open_write", {Str("notes/a.txt")});
    EXPECT_EQ(out, 1);
    CallNone("file_text_write_string", {out});  // no text: nothing written
    Call("file_text_write_string", {Real(out), Str("ab\ncd")});
    Call("file_text_writeln", {Real(out)});
    CallNone("file_text_write_real", {out, 0.5});
    // The wrong direction is an error and an undefined result, but the file stays open: the close
    // that follows still leaves all the text written before.
    EXPECT_TRUE(Undefined("file_text_read_string", {Real(out)}));
    EXPECT_TRUE(LastErrorHas("File is not opened for reading."));
    CallNone("file_text_close", {out});
    // The newline inside the written string became \r\n, the same ending that writeln gives, and
    // the real is followed by one space.
    EXPECT_EQ(CFileAreas::Read(areas_.Save("notes/a.txt")), "ab\r\ncd\r\n0.5 ");

    // Mixed line ends on purpose: the first line ends in \r\n, the second in \n, and the last has
    // no end at all.
    CFileAreas::Write(areas_.Program("in.txt"), "ab\r\ncd\n 12.5e1 x");
    const double in = Num("file_text_open_read", {Str("in.txt")});
    // read_string stops in front of the line end and does not consume it, so eoln is 1 next and
    // readln returns just the "\r\n". Without the readln the next read_string would still stand at
    // that line end.
    EXPECT_EQ(CallText("file_text_read_string", {Real(in)}), "ab");
    EXPECT_EQ(CallReal("file_text_eoln", {in}), 1);
    EXPECT_EQ(CallText("file_text_readln", {Real(in)}), "\r\n");
    EXPECT_EQ(CallText("file_text_read_string", {Real(in)}), "cd");
    EXPECT_EQ(CallText("file_text_readln", {Real(in)}), "\n");
    // The number read skips the leading space, takes 12.5e1 as 125 and stops before " x", which is
    // why eof is still 0 and the next readln returns " x".
    EXPECT_EQ(CallReal("file_text_read_real", {in}), 125);
    EXPECT_EQ(CallReal("file_text_eof", {in}), 0);
    EXPECT_EQ(CallText("file_text_readln", {Real(in)}), " x");
    EXPECT_EQ(CallReal("file_text_eof", {in}), 1);
    // At the end the reads give empty strings, never a stray byte.
    EXPECT_EQ(CallText("file_text_read_string", {Real(in)}), "");
    EXPECT_EQ(CallText("file_text_readln", {Real(in)}), "");
    CallNone("file_text_write_real", {in, 1});
    EXPECT_TRUE(LastErrorHas("File not opened for writing."));
    CallNone("file_text_close", {in});
    CallNone("file_text_close", {in});  // closed id in range: nothing
    // 40 lies outside the id range, so this close is an error, unlike the repeated close of an id
    // within it.
    CallNone("file_text_close", {40});
    EXPECT_TRUE(LastErrorHas("Trying to close text file that has not been opened."));

    // Appending to a file that came with the game starts from its copy.
    const double log = Num("file_text_open_append", {Str("in.txt")});
    Call("file_text_write_string", {Real(log), Str("!")});
    CallNone("file_text_close", {log});
    // The save area now holds the shipped text plus "!", while the program folder's file keeps its
    // bytes. Both are checked, as a write to the wrong folder would pass a single check.
    EXPECT_EQ(CFileAreas::Read(areas_.Save("in.txt")), "ab\r\ncd\n 12.5e1 x!");
    EXPECT_EQ(CFileAreas::Read(areas_.Program("in.txt")), "ab\r\ncd\n 12.5e1 x");

    // Text from a string is read through the same handle calls as a file. Its \n comes back as it
    // was given, with no \r added.
    const double text = Num("file_text_open_from_string", {Str("q\nr")});
    EXPECT_EQ(CallText("file_text_readln", {Real(text)}), "q\n");
    EXPECT_EQ(CallText("file_text_read_string", {Real(text)}), "r");
    CallNone("file_text_close", {text});

    EXPECT_EQ(Num("file_text_open_read", {Str("missing.txt")}), -1);
    // A name that is not a string fails like a missing file, with -1, but has its own line in the
    // log.
    EXPECT_EQ(Num("file_text_open_read", {Real(3)}), -1);
    EXPECT_NE(areas_.Log().find("ERROR!!! :: Failed to open file: missing.txt\n"),
              std::string::npos);
    EXPECT_NE(areas_.Log().find("ERROR!!! :: wrong type for filename\n"), std::string::npos);
}

// These builtins take no id, as there is one current file for all of them. Each open therefore
// decides what the following reads and writes act on.
TEST_F(FileFunctions, TheSingleOlderFileKeepsToTheSaveArea) {
    Call("file_open_write", {Str("old/l.txt")});
    Call("file_write_string", {Str("a\n")});
    CallNone("file_write_real", {1.5});
    CallNone("file_writeln", {});
    CallNone("file_read_real", {});
    EXPECT_TRUE(LastErrorHas("File not opened for reading."));
    CallNone("file_close", {});
    // Here \n is written unchanged, unlike in the text builtins with ids. The real 1.5 is padded
    // to ten characters with four decimals, giving four spaces and 1.5000.
    EXPECT_EQ(CFileAreas::Read(areas_.Save("old/l.txt")), "a\n    1.5000\n");

    Call("file_open_read", {Str("old/l.txt")});
    EXPECT_EQ(CallText("file_read_string", {}), "a");
    // The read before this stopped at the end of the first line, so the number read has to pass
    // that \n and the four padding spaces to reach 1.5.
    EXPECT_EQ(CallReal("file_read_real", {}), 1.5);
    EXPECT_EQ(CallText("file_readln", {}), "\n");
    EXPECT_EQ(CallReal("file_eof", {}), 1);
    CallNone("file_writeln", {});
    EXPECT_TRUE(LastErrorHas("File not opened for writing."));
    // Opened with no file_close after the reading above: the new open takes over the single file
    // slot.
    Call("file_open_append", {Str("old/l.txt")});
    Call("file_write_string", {Str("+")});
    CallNone("file_close", {});
    EXPECT_EQ(CFileAreas::Read(areas_.Save("old/l.txt")), "a\n    1.5000\n+");

    // A refused read leaves no file open, so even file_eof reports an error instead of an answer.
    Call("file_open_read", {Str("../../etc/passwd")});
    CallNone("file_eof", {});
    EXPECT_TRUE(LastErrorHas("File is not opened for reading."));

    // An open for writing that cannot land leaves no file open: a folder, a refused name.
    fs::create_directories(areas_.Save("old/dir.txt"));
    for (const char* open : {"file_open_write", "file_open_append"}) {
        for (const char* name : {"old/dir.txt", "../../etc/x"}) {
            SCOPED_TRACE(std::string(open) + " " + name);
            // The same message was already raised above and in earlier rounds. Without the reset
            // the check below could pass on an old error.
            Code_Error_Reset();
            Call(open, {Str(name)});
            Call("file_write_string", {Str("lost")});
            EXPECT_TRUE(LastErrorHas("File not opened for writing."));
            CallNone("file_close", {});
        }
    }
    // "lost" must not have ended up in some file inside the folder that stood in the way.
    EXPECT_TRUE(fs::is_empty(areas_.Save("old/dir.txt")));
}

TEST_F(FileFunctions, AWriteOutsideTheSaveAreaGoesNowhere) {
    // From the program folder, .. leads to the test's root, which is outside the save area but
    // still inside the temporary folder, so a failure here does no damage elsewhere.
    const double id = Num("file_text_open_write", {Str("../escape.txt")});
    Call("file_text_write_string", {Real(id), Str("x")});
    CallNone("file_text_close", {id});
    EXPECT_EQ(CFileAreas::Read(areas_.Root("escape.txt")), "<none>");
    EXPECT_NE(areas_.Log().find("Error! not allowing save with filename '" +
                                areas_.Root("escape.txt") + "'"),
              std::string::npos);
    // Mode 0 only reads, yet an absolute path outside both folders is still turned down with -1.
    EXPECT_EQ(Num("file_bin_open", {Str("/etc/passwd"), Real(0)}), -1);
}

// Counts overlapping hits, because the search resumes one character after the last hit: "aa" is
// found twice in "aaa". An empty part would give the text's length plus one, so pass a real one.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The names of every file and folder below a folder.
std::vector<std::string> Tree(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().string());
    // Directory iteration has no fixed order. Sorting lets two listings of the same tree compare
    // equal.
    std::sort(names.begin(), names.end());
    return names;
}

// A name refused by the path rules, a folder, and a folder that is a file: every writing open
// fails at once with its own line and -1, so the caller can tell before its data is lost; the
// refusal line comes only for a refused name, from its resolution, and nothing is made.
TEST_F(FileFunctions, WritesThatCannotLandFailAtOpenAndMakeNothing) {
    // These two are the obstacles: a folder where a file is wanted, and a file where a folder is
    // wanted. They must exist before the tree is recorded below.
    fs::create_directories(areas_.Save("keep"));
    CFileAreas::Write(areas_.Save("plain"), "file");
    const std::string program = areas_.Root("program");
    struct SName {
        std::string name, full;  // the full path the lines give
        bool refused;
    };
    // Relative names that climb are expected to resolve from the program folder, so .. is the
    // test's root. The last three lie within the save area and fail for what is on disk, not for
    // their name.
    const SName names[] = {
        {"../../etc/x", (fs::path(program) / "../../etc/x").lexically_normal().string(), true},
        {"/tmp/abs", "/tmp/abs", true},
        {"..", areas_.Root(""), true},
        {"keep", areas_.Save("keep"), false},        // an existing folder
        {".", areas_.Save(""), false},               // the save area itself
        {"plain/x", areas_.Save("plain/x"), false},  // its folder is a file
    };
    // One row for each way to open for writing, with the write and close calls that belong to it
    // and the start of its failure line.
    struct SWriter {
        const char* open;
        double mode;  // -1: a text builtin without a mode
        const char* failure;
        const char* write;
        const char* close;
    };
    const SWriter writers[] = {
        {"file_text_open_write", -1, "ERROR!!! :: Failed to open file: ", "file_text_write_string",
         "file_text_close"},
        {"file_text_open_append", -1, "ERROR!!! :: Failed to open file: ", "file_text_write_string",
         "file_text_close"},
        {"file_bin_open", 1, "Error opening binary file ", "file_bin_write_byte", "file_bin_close"},
        {"file_bin_open", 2, "Error opening binary file ", "file_bin_write_byte", "file_bin_close"},
    };
    // Recorded after the setup and before the first open, so any difference at the end comes from
    // the opens, writes and closes under test.
    const std::vector<std::string> before = Tree(areas_.Root(""));
    for (const SWriter& w : writers) {
        for (SName n : names) {
            // Root("") and Save("") end in a slash, but the log gives folders without it. The loop
            // takes a copy of each row so it can be trimmed, and the size check keeps a lone "/"
            // whole.
            if (n.full.size() > 1 && n.full.back() == '/') n.full.pop_back();
            SCOPED_TRACE(std::string(w.open) + " " + std::to_string(w.mode) + " " + n.name);
            // This path is outside the temporary folder. If it already existed, the check after
            // the close would prove nothing, so the test stops here.
            ASSERT_FALSE(fs::exists("/tmp/abs"));
            const std::string refusal = "Error! not allowing save with filename '" + n.full + "'\n";
            // The text builtins name the path, else the name as given; the binary one the name.
            const bool text = w.mode < 0;
            // For "keep" a text open reports the full path in the save area and file_bin_open
            // reports just keep. For the refused "../../etc/x" both report the name as given.
            const std::string failure = w.failure + (text && !n.refused ? n.full : n.name) + "\n";
            // The counts below must cover this open alone, as earlier rounds logged the same kinds
            // of line.
            areas_.ClearLog();
            std::vector<VMValue> openArgs = {Str(n.name.c_str())};
            if (!text) openArgs.push_back(Real(w.mode));
            const double id = Num(w.open, std::move(openArgs));
            EXPECT_EQ(id, -1);
            // The refusal may be logged more than once in a single open, so only its presence is
            // compared. The failure line must come exactly once.
            EXPECT_EQ(Count(areas_.Log(), refusal) > 0, n.refused) << areas_.Log();
            EXPECT_EQ(Count(areas_.Log(), failure), 1u) << areas_.Log();
            // The open names the path it resolved, whatever becomes of it.
            EXPECT_EQ(Count(areas_.Log(), "Output file is "),
                      std::string(w.open) == "file_text_open_write" ? 1u : 0u)
                << areas_.Log();
            // The script may go on with the id -1 without checking it. The write has to raise an
            // error then, and the wording differs between text and binary files.
            if (text) {
                Call(w.write, {Real(id), Str("data")});
                EXPECT_TRUE(LastErrorHas("File not opened for writing."));
            } else {
                CallNone(w.write, {id, 65});
                EXPECT_TRUE(LastErrorHas("File is not opened."));
            }
            CallNone(w.close, {id});
            EXPECT_FALSE(fs::exists("/tmp/abs"));
        }
    }
    // Nothing was made anywhere: the test's folders hold what they held, the folder is empty.
    EXPECT_EQ(Tree(areas_.Root("")), before);
    EXPECT_TRUE(fs::is_empty(areas_.Save("keep")));
    EXPECT_EQ(CFileAreas::Read(areas_.Save("plain")), "file");
    // This path climbs above the test's root, where the tree comparison does not look.
    EXPECT_FALSE(fs::exists(fs::path(program) / "../../etc/x"));
}

// Every spelling of the save area itself is refused, as the empty name is.
TEST_F(FileFunctions, DirectoryDestroyRefusesTheSaveAreaItself) {
    // One file in a subfolder and one at the top, so that a partly done removal would be noticed
    // too.
    CFileAreas::Write(areas_.Save("keep/slot1.sav"), "save");
    CFileAreas::Write(areas_.Save("top.sav"), "top");
    // Different routes to one folder: the dot forms, down and up again, out and back in by its
    // name, the absolute path with its trailing slash, and the empty name.
    for (const std::string& name : {std::string("."), std::string("./"), std::string("keep/.."),
                                    std::string("../save"), areas_.Save(""), std::string("")}) {
        SCOPED_TRACE(name);
        Call("directory_destroy", {Str(name.c_str())});
        EXPECT_EQ(CFileAreas::Read(areas_.Save("keep/slot1.sav")), "save");
        EXPECT_EQ(CFileAreas::Read(areas_.Save("top.sav")), "top");
    }
    // The log gives the save area without its trailing slash, so the last character of Save("") is
    // cut off before comparing.
    EXPECT_NE(areas_.Log().find("Error! not allowing save with filename '" +
                                areas_.Save("").substr(0, areas_.Save("").size() - 1) + "'"),
              std::string::npos)
        << areas_.Log();
    // A folder inside it can still go.
    Call("directory_destroy", {Str("keep")});
    EXPECT_FALSE(fs::exists(areas_.Save("keep")));
}

TEST_F(FileFunctions, BinaryBytesWrapAndReadsPastTheEndFail) {
    const double id = Num("file_bin_open", {Str("data/b.bin"), Real(1)});
    CallNone("file_bin_write_byte", {id, 1});
    // Only the low eight bits are kept: 300 - 256 = 44, which is the \x2c in the file below.
    CallNone("file_bin_write_byte", {id, 300});
    // After two writes the position is 2, equal to the size, so there is no byte to read. The
    // result 0 looks like a valid byte, and only the error tells them apart.
    EXPECT_EQ(CallReal("file_bin_read_byte", {id}), 0);
    EXPECT_TRUE(LastErrorHas("Error reading byte."));
    EXPECT_EQ(CallReal("file_bin_size", {id}), 2);
    CallNone("file_bin_close", {id});
    // The length is passed explicitly so that exactly two bytes are compared.
    EXPECT_EQ(CFileAreas::Read(areas_.Save("data/b.bin")), std::string("\x01\x2c", 2));

    const double read = Num("file_bin_open", {Str("data/b.bin"), Real(0)});
    CallNone("file_bin_write_byte", {read, 7});  // read-only: nothing, no error
    CallNone("file_bin_seek", {read, 1});
    EXPECT_EQ(CallReal("file_bin_position", {read}), 1);
    EXPECT_EQ(CallReal("file_bin_read_byte", {read}), 44);
    // The same read error was raised earlier on the other handle and has to be cleared for the
    // next check to mean anything.
    Code_Error_Reset();
    EXPECT_EQ(CallReal("file_bin_read_byte", {read}), 0);
    EXPECT_TRUE(LastErrorHas("Error reading byte."));
    CallNone("file_bin_close", {read});
    EXPECT_EQ(CFileAreas::Read(areas_.Save("data/b.bin")), std::string("\x01\x2c", 2));

    // Mode 2 keeps the content; rewrite empties it.
    const double both = Num("file_bin_open", {Str("data/b.bin"), Real(2)});
    // Reading and writing share one position: this read moves it from 0 to 1, so the 9 replaces
    // the second byte and the file becomes 01 09.
    EXPECT_EQ(CallReal("file_bin_read_byte", {both}), 1);
    CallNone("file_bin_write_byte", {both, 9});
    CallNone("file_bin_close", {both});
    EXPECT_EQ(CFileAreas::Read(areas_.Save("data/b.bin")), std::string("\x01\x09", 2));
    const double again = Num("file_bin_open", {Str("data/b.bin"), Real(2)});
    CallNone("file_bin_rewrite", {again});
    CallNone("file_bin_write_byte", {again, 5});
    CallNone("file_bin_close", {again});
    EXPECT_EQ(CFileAreas::Read(areas_.Save("data/b.bin")), "\x05");

    EXPECT_EQ(Num("file_bin_open", {Str("missing.dat"), Real(0)}), -1);
    EXPECT_NE(areas_.Log().find("Error opening binary file missing.dat\n"), std::string::npos);
    // Closing a binary id a second time is an error, whereas the text close ignores a closed id
    // within its range.
    CallNone("file_bin_close", {again});
    EXPECT_TRUE(LastErrorHas("Trying to close unopened file."));
    // Ids start at 1, so 0 never names an open file.
    CallNone("file_bin_position", {0});
    EXPECT_TRUE(LastErrorHas("File is not opened."));
}

// A reopen in one call leaves the disk and the new handle as file_bin_close and file_bin_open
// do, over a twin file that takes that road: the same bytes, the same position, the same ids.
TEST_F(FileFunctions, AReopenIsACloseAndAnOpenOfTheName) {
    const auto write = [&](double id, double byte) { CallNone("file_bin_write_byte", {id, byte}); };
    // Both files start with the same single byte, so later differences can only come from the way
    // they are reopened.
    for (const char* name : {"rec/a.bin", "rec/twin.bin"}) {
        const double id = Num("file_bin_open", {Str(name), Real(1)});
        write(id, 1);
        CallNone("file_bin_close", {id});
    }
    double a = Num("file_bin_open", {Str("rec/a.bin"), Real(2)});
    double twin = Num("file_bin_open", {Str("rec/twin.bin"), Real(2)});
    // Each frame overwrites the first byte with 10 + frame and appends one byte. The size is thus
    // frame + 2 after it: 2 after frame 0 and 5 after frame 3.
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        for (const double id : {a, twin}) {
            CallNone("file_bin_seek", {id, 0});
            write(id, 10 + frame);
            CallNone("file_bin_seek", {id, CallReal("file_bin_size", {id})});
            write(id, frame);
        }
        // The twin is closed and reopened while a still holds id 1, so it gets 2 back. Then a
        // gives up 1 and takes it again. With both closed at once the ids could change places.
        CallNone("file_bin_close", {twin});
        twin = Num("file_bin_open", {Str("rec/twin.bin"), Real(2)});
        a = File_BinReopen(int(a), "rec/a.bin", 2);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(twin, 2);
        EXPECT_EQ(CFileAreas::Read(areas_.Save("rec/a.bin")),
                  CFileAreas::Read(areas_.Save("rec/twin.bin")));
        EXPECT_EQ(CallReal("file_bin_position", {a}), 0);
        EXPECT_EQ(CallReal("file_bin_size", {a}), frame + 2);
        // Besides checking the content, this moves the position of a to 1, which the write of Q
        // after the loop relies on.
        EXPECT_EQ(CallReal("file_bin_read_byte", {a}), 10 + frame);
    }
    // Changed from outside between frames: the close writes it whole and the reopen reads it.
    CFileAreas::Write(areas_.Save("rec/a.bin"), "xyz");
    // The handle still holds 13, 0, 1, 2, 3 and stands at position 1, so Q replaces the 0. The
    // close then puts these bytes over xyz.
    write(a, 'Q');
    a = File_BinReopen(int(a), "rec/a.bin", 2);
    EXPECT_EQ(CFileAreas::Read(areas_.Save("rec/a.bin")).substr(0, 2), std::string("\x0d"
                                                                                   "Q",
                                                                                   2));
    EXPECT_EQ(CallReal("file_bin_read_byte", {a}), 13);

    // Another name opens that file; a lower free id is taken; a closed id still opens the name.
    CFileAreas::Write(areas_.Save("rec/b.bin"), "b");
    // Frees id 1 while the twin holds 2, which sets up the case of a lower id being free.
    CallNone("file_bin_close", {a});
    // The reopen closes 2 and then takes the lowest free id, 1. Callers must go on with the
    // returned id, as it can differ from the one passed in.
    const double b = File_BinReopen(int(twin), "rec/b.bin", 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(CallReal("file_bin_size", {b}), 1);
    EXPECT_EQ(CallReal("file_bin_read_byte", {b}), 'b');
    Code_Error_Reset();
    // Id 7 is not open, so the close part raises its error, but the open still goes ahead and gets
    // 2, since b holds 1.
    EXPECT_EQ(File_BinReopen(7, "rec/a.bin", 0), 2);
    EXPECT_TRUE(LastErrorHas("Trying to close unopened file."));
    // Mode 0 does not create a file, so a missing name gives -1 here just as in file_bin_open.
    EXPECT_EQ(File_BinReopen(5, "rec/none.bin", 0), -1);
}

TEST_F(FileFunctions, OpeningPastTheLimitFailsAndAClosedIdIsReused) {
    struct SKind {
        const char* open;
        const char* close;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. It builds the open's arguments for file number n, so no two opens share a name.
        std::vector<VMValue> (*args)(int n);
    };
    const SKind kinds[] = {
        {"file_bin_open", "file_bin_close",
         [](int n) {
             return std::vector<VMValue>{Str(("b" + std::to_string(n)).c_str()), Real(1)};
         }},
        {"file_text_open_write", "file_text_close",
         [](int n) { return std::vector<VMValue>{Str(("t" + std::to_string(n)).c_str())}; }},
    };
    for (const SKind& kind : kinds) {
        SCOPED_TRACE(kind.open);
        Code_Error_Reset();
        // Ids are handed out in order from 1 to 31. A wrong id stops the test, as the checks below
        // depend on the range being full.
        for (int n = 1; n <= 31; ++n)
            ASSERT_EQ(Num(kind.open, kind.args(n)), n);
        EXPECT_FALSE(LastErrorHas("maximum exceeded"));
        EXPECT_EQ(Num(kind.open, kind.args(32)), -1);
        EXPECT_TRUE(LastErrorHas("Cannot open another file (maximum exceeded)."));
        // With the range full, freeing 5 leaves one id to give out, so the next open has to return
        // 5.
        CallNone(kind.close, {5});
        EXPECT_EQ(Num(kind.open, kind.args(33)), 5);
        // Leaves no ids taken for the next kind, which again expects to start at 1.
        for (int n = 1; n <= 31; ++n)
            CallNone(kind.close, {double(n)});
    }
}

// A shipped file opened to be changed is written into the save area at its close, so that is
// where the open asks whether a file can land.
TEST_F(FileFunctions, AShippedFileOpenedToChangeLandsInTheSaveArea) {
    CFileAreas::Write(areas_.Program("data/ship.bin"), "ab");
    const double id = Num("file_bin_open", {Str("data/ship.bin"), Real(2)});
    ASSERT_GE(id, 1);
    // Position 2 is the end of "ab", so the byte written next extends the file instead of
    // replacing anything.
    CallNone("file_bin_seek", {id, 2});
    CallNone("file_bin_write_byte", {id, 'c'});
    CallNone("file_bin_close", {id});
    EXPECT_EQ(CFileAreas::Read(areas_.Save("data/ship.bin")), "abc");
    EXPECT_EQ(CFileAreas::Read(areas_.Program("data/ship.bin")), "ab");
    // The saved copy is replaced by a folder of the same name. The shipped file could still be
    // read, but the open must fail now, since its close would have nowhere to write.
    fs::remove(areas_.Save("data/ship.bin"));
    fs::create_directories(areas_.Save("data/ship.bin"));
    EXPECT_EQ(Num("file_bin_open", {Str("data/ship.bin"), Real(2)}), -1);
    EXPECT_EQ(CFileAreas::Read(areas_.Program("data/ship.bin")), "ab");
}

TEST_F(FileFunctions, WholeFilesChangeOnlyInTheSaveArea) {
    CFileAreas::Write(areas_.Program("shipped.txt"), "game");
    // Lookups see the program folder too, though changes do not reach it.
    EXPECT_EQ(Num("file_exists", {Str("shipped.txt")}), 1);
    EXPECT_EQ(Num("file_exists", {Str("nothing.txt")}), 0);
    // For a shipped file delete and rename give undefined, not 0, and the file stays in place.
    EXPECT_TRUE(Undefined("file_delete", {Str("shipped.txt")}));
    EXPECT_TRUE(Undefined("file_rename", {Str("shipped.txt"), Str("moved.txt")}));
    EXPECT_EQ(CFileAreas::Read(areas_.Program("shipped.txt")), "game");

    // file_copy returns 0 for success and -1 for failure, while file_rename and file_delete return
    // 1 for success. The copies folder is made on the way.
    EXPECT_EQ(Num("file_copy", {Str("shipped.txt"), Str("copies/c.txt")}), 0);
    EXPECT_EQ(CFileAreas::Read(areas_.Save("copies/c.txt")), "game");
    EXPECT_EQ(Num("file_copy", {Str("nothing.txt"), Str("d.txt")}), -1);
    EXPECT_NE(areas_.Log().find("Unable to open source file nothing.txt\n"), std::string::npos);
    EXPECT_EQ(Num("file_copy", {Str("shipped.txt"), Str("/etc/d.txt")}), -1);

    EXPECT_EQ(Num("file_rename", {Str("copies/c.txt"), Str("e.txt")}), 1);
    // The source is fine but the target is refused. The rename gives 0 and e.txt stays, as the
    // following steps need it.
    EXPECT_EQ(Num("file_rename", {Str("e.txt"), Str("../../e.txt")}), 0);
    // A rename onto a file that exists changes nothing.
    CFileAreas::Write(areas_.Save("kept.txt"), "kept");
    EXPECT_EQ(Num("file_rename", {Str("e.txt"), Str("kept.txt")}), 0);
    EXPECT_EQ(CFileAreas::Read(areas_.Save("kept.txt")), "kept");
    EXPECT_EQ(CFileAreas::Read(areas_.Save("e.txt")), "game");
    // The file is called e.txt on disk, so the name is matched without regard to case even where
    // the file system tells them apart.
    EXPECT_EQ(Num("file_delete", {Str("E.TXT")}), 1);
    EXPECT_EQ(Num("file_exists", {Str("e.txt")}), 0);

    CallNone("directory_create", {});
    // Backslashes separate folders here, and the missing parents are created along with the last
    // folder.
    Call("directory_create", {Str("deep\\er\\folder")});
    EXPECT_TRUE(fs::is_directory(areas_.Save("deep/er/folder")));
    EXPECT_EQ(Num("directory_exists", {Str("deep/er")}), 1);
    CFileAreas::Write(areas_.Save("deep/er/f.txt"), "x");
    // A folder gives 16, an ordinary file 32 and a missing name 0.
    EXPECT_EQ(Num("file_attributes", {Str("deep"), Real(0)}), 16);
    EXPECT_EQ(Num("file_attributes", {Str("deep/er/f.txt"), Real(0)}), 32);
    EXPECT_EQ(Num("file_attributes", {Str("none"), Real(0)}), 0);
    Call("directory_destroy", {Str("deep")});
    EXPECT_FALSE(fs::exists(areas_.Save("deep")));

    // A link out of the save area is refused, so nothing behind it can be removed.
    fs::create_directories(areas_.Root("keep"));
    CFileAreas::Write(areas_.Root("keep/k.txt"), "k");
    // The link itself lies in the save area but leads to a folder outside it, so checking the name
    // alone would not be enough.
    fs::create_symlink(areas_.Root("keep"), areas_.Save("link"));
    Call("directory_destroy", {Str("link")});
    EXPECT_EQ(CFileAreas::Read(areas_.Root("keep/k.txt")), "k");
}

TEST_F(FileFunctions, FindListsTheSaveAreaThenTheProgramFolder) {
    for (const char* name : {"save/a.lvl", "save/B.lvl", "save/x.txt", "program/a.lvl",
                             "program/c.LVL", "program/.hidden.lvl"})
        CFileAreas::Write(areas_.Root(name), "");
    // A folder whose name fits the *.lvl mask, to show that folders are listed only when asked
    // for.
    fs::create_directories(areas_.Save("d.lvl"));
    // Without the owner's write permission x.txt counts as read-only, which the case with
    // attribute 1 looks for.
    fs::permissions(areas_.Save("x.txt"), fs::perms::owner_write, fs::perm_options::remove);

    struct SCase {
        const char* mask;
        int attributes;
        std::vector<std::string> names;
    };
    // Each folder's names come in byte order, so B precedes a, with the save area first. The
    // program folder's a.lvl is left out because the save area has that name, and c.LVL shows that
    // case is ignored. Attribute 16 adds folders to the files, while 1 and 2 narrow the list to
    // read-only and hidden ones.
    const SCase cases[] = {
        {"*.lvl", 0, {"B.lvl", "a.lvl", ".hidden.lvl", "c.LVL"}},
        {"*.lvl", 16, {"B.lvl", "a.lvl", "d.lvl", ".hidden.lvl", "c.LVL"}},
        {"*.lvl", 2, {".hidden.lvl"}},
        {"*.*", 1, {"x.txt"}},
        {"?.txt", 0, {"x.txt"}},
        {"..\\*", 0, {}},
        {"none*", 0, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mask);
        std::vector<std::string> names;
        // file_find_first starts the search and gives the first name, and file_find_next continues
        // it. An empty string marks the end.
        for (std::string name = CallText("file_find_first", {Str(c.mask), Real(c.attributes)});
             !name.empty(); name = CallText("file_find_next", {}))
            names.push_back(name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(CallText("file_find_next", {}), "");
    }
    // This search still has names left after B.lvl, so the empty result below comes from the close
    // and not from the end of the list.
    CallText("file_find_first", {Str("*.lvl"), Real(0)});
    Call("file_find_close", {});
    EXPECT_EQ(CallText("file_find_next", {}), "");
}

TEST_F(FileFunctions, FileNamesSplitOnEitherSeparator) {
    CFileAreas::Write(areas_.Program("here.txt"), "");
    struct SCase {
        const char* function;
        std::vector<const char*> args;
        std::string result;
    };
    // Ends in a slash. filename_path gives the folder with a backslash instead, so the case below
    // swaps that last character.
    const std::string programFolder = areas_.Program("");
    // A backslash takes precedence: "a/b\c/d" splits at it and keeps c/d whole, and slashes count
    // only when there is none. A dot in a folder's name is no extension, so "dir.v2\file" gains
    // .txt instead of losing .v2. An existing bare name such as here.txt gets its folder, an
    // unknown one an empty path.
    const SCase cases[] = {
        {"filename_name", {"a/b\\c/d"}, "c/d"},
        {"filename_name", {"a/b/c"}, "c"},
        {"filename_name", {"plain"}, "plain"},
        {"filename_path", {"lv\\x.lvl"}, "lv\\"},
        {"filename_path", {"here.txt"}, programFolder.substr(0, programFolder.size() - 1) + "\\"},
        {"filename_path", {"nowhere.txt"}, ""},
        {"filename_dir", {"a\\\\b"}, "a"},
        {"filename_dir", {"a/b/c"}, "a/b"},
        {"filename_drive", {"C:\\x"}, "C:"},
        {"filename_drive", {"x"}, ""},
        {"filename_ext", {"a.b\\c.txt"}, ".txt"},
        {"filename_ext", {"a.b\\c"}, ""},
        {"filename_change_ext", {"file", "txt"}, "file.txt"},
        {"filename_change_ext", {"file", ".txt"}, "file.txt"},
        {"filename_change_ext", {"a.old", ".new"}, "a.new"},
        {"filename_change_ext", {"dir.v2\\file", ".txt"}, "dir.v2\\file.txt"},
        {"filename_change_ext", {"/home/u/.local/r.part", ".replay"}, "/home/u/.local/r.replay"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.args[0]);
        std::vector<VMValue> args;
        for (const char* a : c.args)
            args.push_back(Str(a));
        EXPECT_EQ(CallText(c.function, std::move(args)), c.result);
    }
    // A new extension that is not a string gives an empty result, not the unchanged name.
    EXPECT_EQ(CallText("filename_change_ext", {Str("x"), Real(1)}), "");
    EXPECT_EQ(CallText("parameter_string", {Real(-1)}), "");
    // The index equal to the count is out of range and gives an empty string, as a negative one
    // does.
    const double count = CallReal("parameter_count", {});
    EXPECT_EQ(CallText("parameter_string", {Real(count)}), "");
}

}  // namespace
