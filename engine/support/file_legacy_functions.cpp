// The older single-file builtins (file_open_read ... file_writeln): one file at a time,
// through the same path rules and in-memory handle as the text files.
#include <memory>
#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/err_stream_console.h"
#include "engine/support/file_builtin_args.h"
#include "engine/support/file_groups.h"
#include "engine/support/load_save_files.h"
#include "engine/support/load_save_handle.h"
#include "engine/support/load_save_paths.h"

namespace {

// These builtins take no id: they all work on the one file in g_single. Each open call closes the
// file before it, then stores a handle and whether it is for reading. The read builtins get the
// handle through Reading and the write builtins through Writing, which report an error and give
// null when the file is closed or open the other way.
constexpr size_t kLongestLine = 1024;

struct SSingleFile {
    std::unique_ptr<SLoadSaveFile> handle;
    // Has meaning only while handle is set; false with a handle means the file is open for
    // writing.
    bool reading = false;
};
SSingleFile g_single;

// Also runs when nothing is open, so LoadSave_FileClose has to accept a null handle.
void CloseSingle() {
    LoadSave_FileClose(std::move(g_single.handle));
    g_single = SSingleFile{};
}

// The caller passes the message because file_eof words it differently from the read builtins.
SLoadSaveFile* Reading(const char* error) {
    if (g_single.handle && g_single.reading) return g_single.handle.get();
    Code_Error_Report(error, false);
    return nullptr;
}

SLoadSaveFile* Writing() {
    if (g_single.handle && !g_single.reading) return g_single.handle.get();
    Code_Error_Report("File not opened for writing.", false);
    return nullptr;
}

void OpenForWriting(int argc, VMValue* args, const char* mode) {
    // The earlier file is closed before the name is looked at, so it is gone even when this open
    // fails. The reset also leaves reading false, which Writing relies on.
    CloseSingle();
    const char* name = File_ArgText(argc, args, 0);
    if (!name) return;
    const std::string path = LoadSave_MakeSavePath(name);
    File_CreateParentDirectory(path);
    // A file that cannot land stays closed, so its writes are refused instead of lost.
    g_single.handle = LoadSave_FileOpenForWriting(path, mode);
}

CODE_BUILTIN(F_FileOpenRead) {
    CloseSingle();
    const std::string path = LoadSave_ExistingPath(File_ArgText(argc, args, 0));
    if (path.empty()) return;
    g_single.handle = LoadSave_FileOpen(path, "rt");
    // A failed open leaves handle null and reading false, so both reads and writes are refused
    // afterwards.
    g_single.reading = g_single.handle != nullptr;
}

CODE_BUILTIN(F_FileOpenWrite) {
    OpenForWriting(argc, args, "w+");
}

CODE_BUILTIN(F_FileOpenAppend) {
    OpenForWriting(argc, args, "a+");
}

CODE_BUILTIN(F_FileClose) {
    CloseSingle();
}

CODE_BUILTIN(F_FileEof) {
    if (SLoadSaveFile* f = Reading("File is not opened for reading."))
        File_SetReal(result, LoadSave_FileEof(*f) ? 1 : 0);
}

// Up to 1,024 characters before a line end, which is consumed and not kept.
CODE_BUILTIN(F_FileReadString) {
    SLoadSaveFile* f = Reading("File not opened for reading.");
    if (!f) return;
    std::string text;
    // The length is tested before a character is taken, so nothing is lost at the limit: a line of
    // 1,500 characters comes back as 1,024 and then 476.
    while (text.size() < kLongestLine && !LoadSave_FileEof(*f)) {
        const int c = LoadSave_FileGetChar(*f);
        if (c == '\r' || c == '\n') break;
        text += char(c);
    }
    File_SetText(result, text);
}

CODE_BUILTIN(F_FileReadReal) {
    SLoadSaveFile* f = Reading("File not opened for reading.");
    if (!f) return;
    // The result is 0 when LoadSave_FileReadReal stores no number.
    double value = 0.0;
    LoadSave_FileReadReal(*f, &value);
    File_SetReal(result, value);
}

// Up to 1,024 characters, the '\n' that ends the line included.
CODE_BUILTIN(F_FileReadln) {
    SLoadSaveFile* f = Reading("File not opened for reading.");
    if (!f) return;
    std::string text;
    while (text.size() < kLongestLine && !LoadSave_FileEof(*f)) {
        const int c = LoadSave_FileGetChar(*f);
        // The character is added before the test, which is how the '\n' gets into the result; a
        // last line without one ends at the end of the file.
        text += char(c);
        if (c == '\n') break;
    }
    File_SetText(result, text);
}

void WriteRaw(SLoadSaveFile& f, const std::string& text) {
    LoadSave_FileWrite(f, text.data(), text.size());
}

CODE_BUILTIN(F_FileWriteString) {
    // Fetched before the text is checked, so a closed file is reported even when the argument is
    // not a string. With a file open, such an argument writes nothing.
    SLoadSaveFile* f = Writing();
    const char* text = File_ArgText(argc, args, 0);
    if (f && text) WriteRaw(*f, text);
}

CODE_BUILTIN(F_FileWriteReal) {
    // Pads to ten characters with four decimals: 3.14159 becomes "    3.1416". Wider numbers are
    // not cut, so 123456.5 takes eleven, and no separator follows.
    if (SLoadSaveFile* f = Writing())
        WriteRaw(*f, Text_Format("%10.4f", File_ArgReal(argc, args, 0)));
}

CODE_BUILTIN(F_FileWriteln) {
    if (SLoadSaveFile* f = Writing()) WriteRaw(*f, "\n");
}

}  // namespace

void File_RegisterLegacyFunctions() {
    // Drops a file still open without passing it to LoadSave_FileClose.
    g_single = SSingleFile{};
    Code_Function_Register("file_open_read", F_FileOpenRead, 1);
    Code_Function_Register("file_open_write", F_FileOpenWrite, 1);
    Code_Function_Register("file_open_append", F_FileOpenAppend, 1);
    Code_Function_Register("file_close", F_FileClose, 0);
    Code_Function_Register("file_eof", F_FileEof, 0);
    Code_Function_Register("file_read_string", F_FileReadString, 0);
    Code_Function_Register("file_read_real", F_FileReadReal, 0);
    Code_Function_Register("file_readln", F_FileReadln, 0);
    Code_Function_Register("file_write_string", F_FileWriteString, 1);
    Code_Function_Register("file_write_real", F_FileWriteReal, 1);
    Code_Function_Register("file_writeln", F_FileWriteln, 0);
}
