// Whole files by name over the path rules, and folders.
#include "engine/support/load_save_files.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/support/load_save_paths.h"
#include "engine/support/save_files.h"

namespace fs = std::filesystem;

// Reads and writes whole files by turning a name into a full path in the save area or the program
// folder and then working on that path. The functions that take a name treat an empty path as a
// missing file or a failed write. Reads that may use both places prefer the save area, so a file
// written there hides the program folder's file of that name. The folder helpers take full paths
// and report file system errors as false, not as exceptions.
bool LoadSave_FileExistsAt(const std::string& path) {
    return File_Exists(path);
}

bool LoadSave_SaveFileExists(const char* name) {
    const std::string path = LoadSave_MakeSavePath(name);
    return !path.empty() && LoadSave_FileExistsAt(path);
}

bool LoadSave_ProgramFileExists(const char* name) {
    const std::string path = LoadSave_MakeProgramPath(name);
    return !path.empty() && LoadSave_FileExistsAt(path);
}

std::string LoadSave_ExistingPath(const char* name) {
    if (LoadSave_SaveFileExists(name)) return LoadSave_MakeSavePath(name);
    if (LoadSave_ProgramFileExists(name)) return LoadSave_MakeProgramPath(name);
    return std::string();
}

std::optional<std::vector<uint8_t>> LoadSave_ReadWholeFile(const std::string& path) {
    // Keeps folders and devices from being opened. An empty file is not a failure: it gives an
    // empty vector, not none.
    if (!File_Exists(path)) return std::nullopt;
    std::vector<uint8_t> bytes;
    if (!SaveFile_Read(path, &bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> LoadSave_ReadSaveFile(const char* name) {
    const std::string path = LoadSave_MakeSavePath(name);
    if (path.empty()) return std::nullopt;
    return LoadSave_ReadWholeFile(path);
}

std::optional<std::vector<uint8_t>> LoadSave_ReadProgramFile(const char* name) {
    const std::string path = LoadSave_MakeProgramPath(name);
    if (path.empty()) return std::nullopt;
    return LoadSave_ReadWholeFile(path);
}

std::optional<std::vector<uint8_t>> LoadSave_ReadSaveOrProgramFile(const char* name) {
    const std::string path = LoadSave_ExistingPath(name);
    if (path.empty()) return std::nullopt;
    return LoadSave_ReadWholeFile(path);
}

bool LoadSave_WriteSaveFile(const char* name, const uint8_t* data, size_t size) {
    const std::string path = LoadSave_MakeSavePath(name);
    // Tested before any folder is made, so a name that is already a folder changes nothing on
    // disk.
    if (path.empty() || File_DirectoryExists(path)) return false;
    // Its result is not needed: if the folder could not be made, the write below fails and reports
    // it.
    File_CreateParentDirectory(path);
    return SaveFile_WriteAtomically(path, std::vector<uint8_t>(data, data + size));
}

bool File_Exists(const std::string& path) {
    std::error_code error;
    // Links are followed, so a link to a regular file counts. An error, such as a folder that may
    // not be searched, gives false.
    return !path.empty() && fs::is_regular_file(path, error);
}

bool File_DirectoryExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool File_CreateDirectoryTree(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(path, error);
    // The return value of create_directories is no guide, as it is false for a folder that already
    // existed; the error and the final state decide.
    return !error && File_DirectoryExists(path);
}

bool File_CanBeWritten(const std::string& path) {
    if (path.empty() || File_DirectoryExists(path)) return false;
    const size_t cut = path.find_last_of("/\\");
    // "a.txt" checks ".", "/a.txt" checks "/", and "/s/a.txt" checks "/s".
    const std::string folder = cut == std::string::npos ? "."
                               : cut == 0               ? "/"
                                                        : path.substr(0, cut);
    // The whole file goes to a new file beside it first, so the folder must take new files.
    return File_DirectoryExists(folder) && access(folder.c_str(), W_OK) == 0;
}

std::string File_GetExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    // In "/home/.local/save" the dot is at 6 and the last separator at 12, so there is no
    // extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

void File_CreateParentDirectory(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    // A cut at 0 means the file lies in the root folder, which needs no making.
    if (cut == std::string::npos || cut == 0) return;
    File_CreateDirectoryTree(path.substr(0, cut));
}

bool File_DeleteDirectoryTree(const std::string& path) {
    std::error_code error;
    // The status of the path itself is taken: a link to a folder is not a folder here, so it is
    // refused and what it points to stays.
    if (path.empty() || !fs::is_directory(fs::symlink_status(path, error))) return false;
    // Noted before the removal, so that bytes kept for a quick reopen are dropped even when the
    // removal fails halfway.
    SaveFile_NoteChange();
    fs::remove_all(path, error);
    return !error && !fs::exists(fs::symlink_status(path, error));
}
