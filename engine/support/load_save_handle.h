// The buffered file handle of the text and binary file builtins: the file is read whole at
// open, every operation works on the bytes in memory, and a writable file is written whole
// into the save area at close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/save_files.h"

struct SLoadSaveFile {
    std::vector<uint8_t> bytes;
    size_t position = 0;  // may pass the end by one after a read there
    bool text = false;    // the mode held 't'
    std::string name;     // written back under this name at close
    bool writeBack = false;
    // Where the bytes were read from in the save area and what that file was then, and the
    // ranges written since: a close writes only those, in place, while the file is unchanged.
    std::string readFrom;
    SFileIdentity readIdentity;
    std::vector<std::pair<size_t, size_t>> changed;
    uint64_t changesAtOpen = 0;  // the save area's change count once this handle was open
};

// Mode letters: 't' text, 'r' read, 'w' and '+' write, 'a' read, write and append. Reading
// takes the program folder's copy of the path, else the save area's; a text file skips a
// UTF-8 byte-order mark. Null for a read-only open of a file that does not exist.
std::unique_ptr<SLoadSaveFile> LoadSave_FileOpen(const std::string& path, const char* mode);
// Opens a handle for writing at a resolved path (mode as above); null when no file can be
// written there (a refused name's empty path, a folder, a folder that is missing or takes no
// files), so the caller can say so before anything is written and lost.
std::unique_ptr<SLoadSaveFile> LoadSave_FileOpenForWriting(const std::string& path,
                                                           const char* mode);
// A read-only handle over bytes held in memory.
std::unique_ptr<SLoadSaveFile> LoadSave_FileOverBytes(std::vector<uint8_t> bytes);
// Writes back a writable handle and frees it; false when that write failed.
bool LoadSave_FileClose(std::unique_ptr<SLoadSaveFile> handle);
// Closes a writable handle and opens its path again in the mode given, as a close and an
// open would, without resolving the path anew when the close wrote the file in place and
// kept its bytes. Null when it did not: the handle is closed and the caller opens as usual.
std::unique_ptr<SLoadSaveFile> LoadSave_FileReopen(std::unique_ptr<SLoadSaveFile> handle,
                                                   const char* mode);

size_t LoadSave_FileTell(const SLoadSaveFile& file);
// base 0 from the start, 1 from the position, 2 from the end (kept inside the bytes); any
// other base only returns the position.
size_t LoadSave_FileSeek(SLoadSaveFile& file, int64_t offset, int base);
bool LoadSave_FileEof(const SLoadSaveFile& file);
// At the end, or before a '\r' or '\n' (not consumed).
bool LoadSave_FileEoln(const SLoadSaveFile& file);
// The next byte; at or past the end the position moves one further and the byte is 255.
int LoadSave_FileGetChar(SLoadSaveFile& file);
// Skips white space and reads the longest decimal number there; the count of bytes consumed.
size_t LoadSave_FileReadReal(SLoadSaveFile& file, double* out);
void LoadSave_FileWrite(SLoadSaveFile& file, const void* data, size_t size);
// Writes the text with every '\n' not preceded by '\r' written as "\r\n".
void LoadSave_FileWriteText(SLoadSaveFile& file, const std::string& text);
