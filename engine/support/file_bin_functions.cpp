// The file_bin_ builtins: binary files by id, read and written byte by byte in memory.
#include <array>
#include <memory>
#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/platform/console_log.h"
#include "engine/support/file_builtin_args.h"
#include "engine/support/file_functions.h"
#include "engine/support/file_groups.h"
#include "engine/support/load_save_files.h"
#include "engine/support/load_save_handle.h"
#include "engine/support/load_save_paths.h"

namespace {

// Binary files live in a fixed table of slots, and the slot number is the id a script holds.
// OpenBin fills a slot, the other builtins find it again through OpenFile, and CloseFile passes
// the handle to LoadSave_FileClose and blanks the slot. A slot counts as open while its handle is
// set, which is what both FreeId and OpenFile test. File_BinReopen does a close and an open in one
// call for C++ callers.
enum EBinMode { kBinRead = 0, kBinWrite = 1, kBinReadWrite = 2 };

struct SBinFile {
    std::string name;  // as the script gave it
    // Resolved once at opening; file_bin_rewrite and an in-place File_BinReopen use it again
    // instead of resolving the name.
    std::string path;
    int mode = kBinRead;
    std::unique_ptr<SLoadSaveFile> handle;
};

// Id 0 is never handed out, so 31 files can be open at once.
constexpr int kBinFileSlots = 32;
std::array<SBinFile, kBinFileSlots> g_binFiles;

// The open file of an id argument, else the error and null.
SBinFile* OpenFile(int argc, VMValue* args, const char* error) {
    // The argument is rounded, so 1.4 means id 1. The range test comes before the indexing, so 0,
    // -3 or 32 never reaches the array.
    const int id = File_ArgInt(argc, args, 0);
    if (id >= 1 && id < kBinFileSlots && g_binFiles[size_t(id)].handle)
        return &g_binFiles[size_t(id)];
    Code_Error_Report(error, false);
    return nullptr;
}

void CloseFile(SBinFile& file) {
    // The handle is moved out first, since assigning the blank SBinFile would otherwise destroy it
    // before LoadSave_FileClose received it.
    LoadSave_FileClose(std::move(file.handle));
    file = SBinFile{};
}

// The lowest free id, else 0 with the error reported.
int FreeId() {
    // With ids 1 and 3 open the scan stops at 2; with 1 to 31 open it runs on to 32 and the error
    // is reported.
    int id = 1;
    while (id < kBinFileSlots && g_binFiles[size_t(id)].handle)
        ++id;
    if (id < kBinFileSlots) return id;
    Code_Error_Report("Cannot open another file (maximum exceeded).", false);
    return 0;
}

const char* ModeLetters(int mode) {
    return mode == kBinRead ? "rb" : mode == kBinWrite ? "wb" : "rw";
}

int OpenBin(const char* name, int mode) {
    // The id is found before any path work, so a full table creates no folder and opens no file.
    // FreeId has already reported the error by then.
    const int id = FreeId();
    if (!id) return -1;
    std::string path = LoadSave_ExistingPath(name);
    // With no existing path to use, the name is placed in the save area.
    if (path.empty()) path = LoadSave_MakeSavePath(name);
    std::unique_ptr<SLoadSaveFile> handle;
    if (mode == kBinRead) {
        handle = LoadSave_FileOpen(path, ModeLetters(mode));
    } else {
        File_CreateParentDirectory(path);
        // Any mode other than 0 and 1 is stored as 2, so a script passing 7 gets a read-write
        // file.
        if (mode != kBinWrite) mode = kBinReadWrite;
        handle = LoadSave_FileOpenForWriting(path, ModeLetters(mode));
    }
    if (!handle) {
        RunnerConsole().Output("Error opening binary file %s\n", name ? name : "");
        return -1;
    }
    g_binFiles[size_t(id)] = {name ? name : "", path, mode, std::move(handle)};
    return id;
}

CODE_BUILTIN(F_FileBinOpen) {
    File_SetReal(result, OpenBin(File_ArgText(argc, args, 0), File_ArgInt(argc, args, 1)));
}

CODE_BUILTIN(F_FileBinRewrite) {
    SBinFile* file = OpenFile(argc, args, "Trying to rewrite unopened file.");
    if (!file) return;
    LoadSave_FileClose(std::move(file->handle));
    file->handle = LoadSave_FileOpen(file->path, "wb+");
    // From here on file_bin_read_byte reports an error for this id, and File_BinReopen resolves
    // the name again instead of keeping the path.
    file->mode = kBinWrite;
}

CODE_BUILTIN(F_FileBinClose) {
    if (SBinFile* file = OpenFile(argc, args, "Trying to close unopened file.")) CloseFile(*file);
}

CODE_BUILTIN(F_FileBinPosition) {
    if (SBinFile* file = OpenFile(argc, args, "File is not opened."))
        File_SetReal(result, double(LoadSave_FileTell(*file->handle)));
}

CODE_BUILTIN(F_FileBinSize) {
    if (SBinFile* file = OpenFile(argc, args, "File is not opened."))
        File_SetReal(result, double(file->handle->bytes.size()));
}

CODE_BUILTIN(F_FileBinSeek) {
    if (SBinFile* file = OpenFile(argc, args, "File is not opened."))
        LoadSave_FileSeek(*file->handle, File_ArgInt(argc, args, 1), 0);
}

CODE_BUILTIN(F_FileBinReadByte) {
    SBinFile* file = OpenFile(argc, args, "File is not opened.");
    if (!file) return;
    // The end is tested before the read, so reading past the last byte gives the error and a
    // result of 0.
    if (file->mode == kBinWrite || LoadSave_FileEof(*file->handle)) {
        Code_Error_Report("Error reading byte.", false);
        File_SetReal(result, 0);
        return;
    }
    File_SetReal(result, LoadSave_FileGetChar(*file->handle));
}

CODE_BUILTIN(F_FileBinWriteByte) {
    SBinFile* file = OpenFile(argc, args, "File is not opened.");
    // A write to a file opened for reading is dropped without an error.
    if (!file || file->mode == kBinRead) return;
    // Only the low eight bits are kept: 256 is written as 0, 300 as 44 and -1 as 255.
    const uint8_t byte = uint8_t(File_ArgInt(argc, args, 1) & 0xff);
    LoadSave_FileWrite(*file->handle, &byte, 1);
}

}  // namespace

void File_CloseAllBinFiles() {
    for (SBinFile& file : g_binFiles) {
        if (file.handle) CloseFile(file);
    }
}

int File_BinReopen(int id, const std::string& name, int mode) {
    SBinFile* file = id >= 1 && id < kBinFileSlots && g_binFiles[size_t(id)].handle
                         ? &g_binFiles[size_t(id)]
                         : nullptr;
    if (!file) {
        // An id that is not open does not stop the call: the error is reported and the open still
        // goes ahead.
        Code_Error_Report("Trying to close unopened file.", false);
        return OpenBin(name.c_str(), mode);
    }
    if (mode != kBinRead && mode != kBinWrite) mode = kBinReadWrite;
    // The same name opened again resolves where it did, once its file is there: a file
    // opened for reading (and so found) and then written in place.
    const bool same = file->name == name && file->mode != kBinWrite && !file->path.empty();
    // The slot is emptied before the new file is placed, so the FreeId call below has at least
    // this id to give. The id can change: with 2 and 3 open, reopening 3 returns 1, so callers
    // must go on with the returned one.
    SBinFile kept = std::move(*file);
    *file = SBinFile{};
    std::unique_ptr<SLoadSaveFile> handle;
    if (same)
        handle = LoadSave_FileReopen(std::move(kept.handle), ModeLetters(mode));
    else
        LoadSave_FileClose(std::move(kept.handle));
    // There is no handle when the name differs, the old file was write-only or the reopen failed;
    // the name is then resolved from scratch.
    if (!handle) return OpenBin(name.c_str(), mode);
    const int free = FreeId();
    g_binFiles[size_t(free)] = {name, kept.path, mode, std::move(handle)};
    return free;
}

void File_RegisterBinFunctions() {
    // Blanks the slots without LoadSave_FileClose; File_CloseAllBinFiles is the call that closes
    // what is still open.
    for (SBinFile& file : g_binFiles)
        file = SBinFile{};
    Code_Function_Register("file_bin_open", F_FileBinOpen, 2);
    Code_Function_Register("file_bin_rewrite", F_FileBinRewrite, 1);
    Code_Function_Register("file_bin_close", F_FileBinClose, 1);
    Code_Function_Register("file_bin_position", F_FileBinPosition, 1);
    Code_Function_Register("file_bin_size", F_FileBinSize, 1);
    Code_Function_Register("file_bin_seek", F_FileBinSeek, 2);
    Code_Function_Register("file_bin_read_byte", F_FileBinReadByte, 1);
    Code_Function_Register("file_bin_write_byte", F_FileBinWriteByte, 2);
}
