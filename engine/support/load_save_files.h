// Whole-file reads and writes by name, and the folder helpers of the file layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// True when the path names a file that can be read (folders and devices are not).
bool LoadSave_FileExistsAt(const std::string& path);
bool LoadSave_SaveFileExists(const char* name);
bool LoadSave_ProgramFileExists(const char* name);
// Where a name is read: its save path when the file is there, else its program path when it
// is there; empty when it is in neither place.
std::string LoadSave_ExistingPath(const char* name);

// The whole file; none when it cannot be read.
std::optional<std::vector<uint8_t>> LoadSave_ReadWholeFile(const std::string& path);
std::optional<std::vector<uint8_t>> LoadSave_ReadSaveFile(const char* name);
std::optional<std::vector<uint8_t>> LoadSave_ReadProgramFile(const char* name);
// The save-area copy when there is one, else the program folder's.
std::optional<std::vector<uint8_t>> LoadSave_ReadSaveOrProgramFile(const char* name);

// Writes the data as the whole file at the name's save path, creating the folders above it.
// The bytes go to a temporary file that is renamed over the old one, so a write that fails
// leaves the old file as it was. False when the name is refused or the write fails.
bool LoadSave_WriteSaveFile(const char* name, const uint8_t* data, size_t size);

// Folder helpers on full paths.
bool File_Exists(const std::string& path);  // a file, not a folder or a device
bool File_DirectoryExists(const std::string& path);
bool File_CreateDirectoryTree(const std::string& path);
// True when a file can be written at the full path: it is not a folder, and the folder it lies
// in exists and takes new files.
bool File_CanBeWritten(const std::string& path);
// The extension of the path's file part with its dot ("" without one): folders such as
// ".local" keep theirs.
std::string File_GetExtension(const std::string& path);
// Makes the folder the path lies in; nothing for a path without a separator.
void File_CreateParentDirectory(const std::string& path);
// Removes a folder with everything in it (links are removed, never followed); true when the
// folder is gone.
bool File_DeleteDirectoryTree(const std::string& path);
