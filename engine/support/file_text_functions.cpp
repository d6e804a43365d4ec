// The file_text_ builtins: text files by id, read by strings, reals and lines, written with
// "\r\n" line ends.
#include <array>
#include <memory>
#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/err_stream_console.h"
#include "engine/platform/console_log.h"
#include "engine/support/file_builtin_args.h"
#include "engine/support/file_groups.h"
#include "engine/support/load_save_files.h"
#include "engine/support/load_save_handle.h"
#include "engine/support/load_save_paths.h"

namespace {

// Text files sit in a table of slots whose number is the script's id, and each is open either for
// reading or for writing, never both. The open builtins take a free id, resolve the path, get a
// handle and only then fill the slot through Open. Reads and writes go through FileIn, which
// checks id and state together. file_text_close hands the handle to LoadSave_FileClose and blanks
// the slot.
enum ETextState { kTextClosed = 0, kTextReading = 1, kTextWriting = 2 };

struct STextFile {
    std::string path;
    // This, not the handle, decides whether a slot is free, so Open sets both together and closing
    // resets both.
    ETextState state = kTextClosed;
    // Set whenever state is not kTextClosed; the read and write builtins use it without a null
    // check.
    std::unique_ptr<SLoadSaveFile> handle;
};

constexpr int kTextFileSlots = 32;  // ids 1 to 31
std::array<STextFile, kTextFileSlots> g_textFiles;

constexpr const char* kMaximumExceeded = "Cannot open another file (maximum exceeded).";

// The lowest free id, else the error and 0.
int FreeId() {
    // Starts at 1 because callers take 0 as "no id". The slot is not reserved, so it stays free if
    // the open fails later.
    for (int id = 1; id < kTextFileSlots; ++id) {
        if (g_textFiles[size_t(id)].state == kTextClosed) return id;
    }
    Code_Error_Report(kMaximumExceeded, false);
    return 0;
}

// The id must come from FreeId: a handle already in the slot would be replaced without
// LoadSave_FileClose.
int Open(const std::string& path, ETextState state, std::unique_ptr<SLoadSaveFile> handle, int id) {
    g_textFiles[size_t(id)] = {path, state, std::move(handle)};
    return id;
}

// The file of an id argument in the state the builtin needs, else the error and null.
STextFile* FileIn(int argc, VMValue* args, ETextState state) {
    const int id = File_ArgInt(argc, args, 0);
    // An id open in the other state is refused like a closed one, so reading from a file being
    // written reports an error.
    if (id >= 1 && id < kTextFileSlots && g_textFiles[size_t(id)].state == state)
        return &g_textFiles[size_t(id)];
    // The message names the state the builtin needed, not the one the file is in.
    Code_Error_Report(
        state == kTextReading ? "File is not opened for reading." : "File not opened for writing.",
        false);
    return nullptr;
}

// An empty string passes as a name; only a missing argument or one that is not a string gives null
// and the console line.
const char* NameOrWrongType(int argc, VMValue* args) {
    const char* name = File_ArgText(argc, args, 0);
    if (!name) RunnerConsole().Output("ERROR!!! :: wrong type for filename\n");
    return name;
}

CODE_BUILTIN(F_FileTextOpenFromString) {
    // Set first so that every early return below leaves -1 as the result.
    File_SetReal(result, -1);
    const int id = FreeId();
    // The argument is looked at only when there is an id, so a full table gives just its own
    // error.
    const char* text = id ? NameOrWrongType(argc, args) : nullptr;
    if (!text) return;
    // The text is copied into bytes the handle is built over, so reading does not depend on the
    // script's string. The slot's path stays empty because no file on disk is behind it.
    const std::string bytes(text);
    File_SetReal(
        result, Open({}, kTextReading,
                     LoadSave_FileOverBytes(std::vector<uint8_t>(bytes.begin(), bytes.end())), id));
}

CODE_BUILTIN(F_FileTextOpenRead) {
    File_SetReal(result, -1);
    const int id = FreeId();
    const char* name = id ? NameOrWrongType(argc, args) : nullptr;
    if (!name) return;
    const std::string path = LoadSave_ExistingPath(name);
    // Nothing was resolved here, so the console shows the script's name; the failure below shows
    // the full path instead.
    if (path.empty()) {
        RunnerConsole().Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    std::unique_ptr<SLoadSaveFile> handle = LoadSave_FileOpen(path, "rt");
    if (!handle) {
        RunnerConsole().Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    File_SetReal(result, Open(path, kTextReading, std::move(handle), id));
}

// A file that cannot be written gets no id, so the caller knows its text would be lost.
void OpenForWriting(VMValue* result, int id, const char* name, const std::string& path,
                    const char* mode) {
    // The console names the resolved path before the open, a refused name included.
    if (mode[0] == 'w') RunnerConsole().Output("Output file is %s\n", path.c_str());
    // The slot is filled only after this succeeds, so a failure leaves the id free and the
    // caller's -1 in the result.
    std::unique_ptr<SLoadSaveFile> handle = LoadSave_FileOpenForWriting(path, mode);
    if (!handle) {
        // An empty path would print as nothing, so the script's own name is shown instead.
        RunnerConsole().Output("ERROR!!! :: Failed to open file: %s\n",
                               path.empty() ? name : path.c_str());
        return;
    }
    File_SetReal(result, Open(path, kTextWriting, std::move(handle), id));
}

CODE_BUILTIN(F_FileTextOpenWrite) {
    File_SetReal(result, -1);
    const int id = FreeId();
    const char* name = id ? NameOrWrongType(argc, args) : nullptr;
    if (!name) return;
    const std::string path = LoadSave_MakeSavePath(name);
    // Done before the open, so a name such as "logs/a.txt" has its folder in place.
    File_CreateParentDirectory(path);
    OpenForWriting(result, id, name, path, "w");
}

CODE_BUILTIN(F_FileTextOpenAppend) {
    File_SetReal(result, -1);
    const int id = FreeId();
    const char* name = id ? NameOrWrongType(argc, args) : nullptr;
    if (!name) return;
    const std::string path = LoadSave_MakeSavePath(name);
    // Appending to a file that came with the game starts from its copy in the save area.
    if (!path.empty() && !File_Exists(path) && LoadSave_ProgramFileExists(name)) {
        // Runs only while the save area has no such file, so later appends add to the saved copy
        // instead of starting again from the program's. If the read gives nothing, the append goes
        // on without a copy.
        if (const auto bytes = LoadSave_ReadProgramFile(name))
            LoadSave_WriteSaveFile(name, bytes->data(), bytes->size());
    }
    File_CreateParentDirectory(path);
    OpenForWriting(result, id, name, path, "a+");
}

CODE_BUILTIN(F_FileTextClose) {
    const int id = File_ArgInt(argc, args, 0);
    // Only an id outside 1 to 31 is an error: closing 40 is reported, while closing 5 twice does
    // nothing the second time.
    if (id < 1 || id >= kTextFileSlots) {
        Code_Error_Report("Trying to close text file that has not been opened.", false);
        return;
    }
    STextFile& file = g_textFiles[size_t(id)];
    if (file.state == kTextClosed) return;
    // The handle must leave the slot before the reset below, which would destroy it.
    LoadSave_FileClose(std::move(file.handle));
    file = STextFile{};
}

CODE_BUILTIN(F_FileTextEof) {
    if (STextFile* file = FileIn(argc, args, kTextReading))
        File_SetReal(result, LoadSave_FileEof(*file->handle) ? 1 : 0);
}

CODE_BUILTIN(F_FileTextEoln) {
    if (STextFile* file = FileIn(argc, args, kTextReading))
        File_SetReal(result, LoadSave_FileEoln(*file->handle) ? 1 : 0);
}

// Reads at the end give the empty string and leave the position where it is.
CODE_BUILTIN(F_FileTextReadString) {
    STextFile* file = FileIn(argc, args, kTextReading);
    if (!file) return;
    SLoadSaveFile& f = *file->handle;
    std::string text;
    while (!LoadSave_FileEof(f)) {
        const int c = LoadSave_FileGetChar(f);
        if (c == '\r' || c == '\n') {
            // Repeated calls therefore stay at the line end until file_text_readln passes it. With
            // "ab\ncd" the first call gives "ab", a second gives an empty string, file_text_readln
            // then returns "\n", and the next read gives "cd".
            --f.position;  // the line end stays unread
            break;
        }
        text += char(c);
    }
    File_SetText(result, text);
}

CODE_BUILTIN(F_FileTextReadln) {
    STextFile* file = FileIn(argc, args, kTextReading);
    if (!file) return;
    SLoadSaveFile& f = *file->handle;
    std::string text;
    // Takes what is left of the line from the current position, with its '\n' and any '\r' before
    // it. There is no length limit, unlike in file_readln.
    while (!LoadSave_FileEof(f)) {
        const int c = LoadSave_FileGetChar(f);
        text += char(c);
        if (c == '\n') break;
    }
    File_SetText(result, text);
}

CODE_BUILTIN(F_FileTextReadReal) {
    STextFile* file = FileIn(argc, args, kTextReading);
    if (!file) return;
    // Stays 0 when LoadSave_FileReadReal stores no number.
    double value = 0.0;
    LoadSave_FileReadReal(*file->handle, &value);
    File_SetReal(result, value);
}

CODE_BUILTIN(F_FileTextWriteString) {
    STextFile* file = FileIn(argc, args, kTextWriting);
    if (!file) return;
    // An argument that is not a string writes nothing and reports nothing.
    if (const char* text = File_ArgText(argc, args, 1)) LoadSave_FileWriteText(*file->handle, text);
}

CODE_BUILTIN(F_FileTextWriteReal) {
    // Six significant digits and a space that keeps neighbouring numbers apart: 3.14159265 becomes
    // "3.14159 " and 1234567 becomes "1.23457e+06 ".
    if (STextFile* file = FileIn(argc, args, kTextWriting))
        LoadSave_FileWriteText(*file->handle, Text_Format("%g ", File_ArgReal(argc, args, 1)));
}

CODE_BUILTIN(F_FileTextWriteln) {
    if (STextFile* file = FileIn(argc, args, kTextWriting))
        LoadSave_FileWrite(*file->handle, "\r\n", 2);
}

}  // namespace

void File_RegisterTextFunctions() {
    // Text still held by an open file is dropped here, as the slots are blanked without
    // LoadSave_FileClose.
    for (STextFile& file : g_textFiles)
        file = STextFile{};
    Code_Function_Register("file_text_open_from_string", F_FileTextOpenFromString, 1);
    Code_Function_Register("file_text_open_read", F_FileTextOpenRead, 1);
    Code_Function_Register("file_text_open_write", F_FileTextOpenWrite, 1);
    Code_Function_Register("file_text_open_append", F_FileTextOpenAppend, 1);
    Code_Function_Register("file_text_close", F_FileTextClose, 1);
    Code_Function_Register("file_text_eof", F_FileTextEof, 1);
    Code_Function_Register("file_text_eoln", F_FileTextEoln, 1);
    Code_Function_Register("file_text_read_string", F_FileTextReadString, 1);
    Code_Function_Register("file_text_read_real", F_FileTextReadReal, 1);
    Code_Function_Register("file_text_readln", F_FileTextReadln, 1);
    Code_Function_Register("file_text_write_string", F_FileTextWriteString, 2);
    Code_Function_Register("file_text_write_real", F_FileTextWriteReal, 2);
    Code_Function_Register("file_text_writeln", F_FileTextWriteln, 1);
}
