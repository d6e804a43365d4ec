// The builtins on whole files and folders: exists, delete, rename, copy, folders and
// attributes. Only files in the save area are ever changed.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/code/code_function.h"
#include "engine/platform/console_log.h"
#include "engine/support/file_attributes.h"
#include "engine/support/file_builtin_args.h"
#include "engine/support/file_groups.h"
#include "engine/support/load_save_files.h"
#include "engine/support/load_save_paths.h"
#include "engine/support/save_files.h"

namespace fs = std::filesystem;

namespace {

CODE_BUILTIN(F_FileExists) {
    const char* name = File_ArgText(argc, args, 0);
    File_SetReal(result, LoadSave_SaveFileExists(name) || LoadSave_ProgramFileExists(name));
}

CODE_BUILTIN(F_FileDelete) {
    const char* name = File_ArgText(argc, args, 0);
    if (!LoadSave_SaveFileExists(name)) return;
    std::error_code error;
    SaveFile_NoteChange();
    File_SetReal(result, fs::remove(LoadSave_MakeSavePath(name), error) ? 1 : 0);
}

// A rename never replaces a file that is already there: the test and the rename are one
// step, so no window lets another file take the name in between. Where the file system
// cannot refuse to replace, a hard link (which fails on an existing name) stands in.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

CODE_BUILTIN(F_FileRename) {
    const char* from = File_ArgText(argc, args, 0);
    if (!LoadSave_SaveFileExists(from)) return;
    const std::string to = LoadSave_MakeSavePath(File_ArgText(argc, args, 1));
    SaveFile_NoteChange();
    File_SetReal(result,
                 !to.empty() && RenameWithoutReplacing(LoadSave_MakeSavePath(from), to) ? 1 : 0);
}

CODE_BUILTIN(F_FileCopy) {
    File_SetReal(result, -1);
    const char* source = File_ArgText(argc, args, 0);
    const char* destination = File_ArgText(argc, args, 1);
    const auto bytes = LoadSave_ReadSaveOrProgramFile(source);
    if (!bytes) {
        RunnerConsole().Output("Unable to open source file %s\n", source ? source : "");
        return;
    }
    if (!LoadSave_WriteSaveFile(destination, bytes->data(), bytes->size())) {
        RunnerConsole().Output("Unable to open destination file %s\n",
                               destination ? destination : "");
        return;
    }
    File_SetReal(result, 0);
}

CODE_BUILTIN(F_DirectoryExists) {
    const char* name = File_ArgText(argc, args, 0);
    const bool exists = File_DirectoryExists(LoadSave_MakeSavePath(name)) ||
                        File_DirectoryExists(LoadSave_MakeProgramPath(name));
    File_SetReal(result, exists ? 1 : 0);
}

CODE_BUILTIN(F_DirectoryCreate) {
    File_CreateDirectoryTree(LoadSave_MakeSavePath(File_ArgText(argc, args, 0)));
}

// Every name that resolves to the save area itself is refused, as the empty name is: removing
// it would take every save with it.
CODE_BUILTIN(F_DirectoryDestroy) {
    const std::string path = LoadSave_MakeSavePath(File_ArgText(argc, args, 0));
    if (LoadSave_IsSaveAreaRoot(path)) {
        LoadSave_ReportRefusedSave(path);
        return;
    }
    File_DeleteDirectoryTree(path);
}

CODE_BUILTIN(F_FileAttributes) {
    const char* name = File_ArgText(argc, args, 0);
    std::error_code error;
    std::string path = name ? LoadSave_MakeSavePath(name) : std::string();
    if (path.empty() || !fs::exists(path, error))
        path = name ? LoadSave_MakeProgramPath(name) : std::string();
    File_SetReal(result, path.empty() ? 0 : File_AttributesOf(path));
}

}  // namespace

void File_RegisterSystemFunctions() {
    Code_Function_Register("file_exists", F_FileExists, 1);
    Code_Function_Register("file_delete", F_FileDelete, 1);
    Code_Function_Register("file_rename", F_FileRename, 2);
    Code_Function_Register("file_copy", F_FileCopy, 2);
    Code_Function_Register("directory_exists", F_DirectoryExists, 1);
    Code_Function_Register("directory_create", F_DirectoryCreate, 1);
    Code_Function_Register("directory_destroy", F_DirectoryDestroy, 1);
    Code_Function_Register("file_attributes", F_FileAttributes, 2);
}
