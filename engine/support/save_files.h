// Whole-file writes and reads of saved games.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writes the bytes to a temporary file beside the path, flushes it to disk and renames it
// over the path, so a failed write never leaves a half-written save in its place. False,
// with "_WriteFile" and the system's reason on the console, when any step fails.
bool SaveFile_WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
// A file read earlier and changed in a few places since (a recording growing by a record a
// frame): only the changed ranges are written, in place, with no temporary file and no flush
// to disk; a process killed after this call still leaves the bytes. Refused (false, nothing
// written) unless the file is still the one of `since`, so a file replaced meanwhile is never
// patched; the caller then writes it whole.
struct SFileIdentity {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0;
    bool known = false;
};
SFileIdentity SaveFile_Identity(const std::string& path);
bool SaveFile_WriteInPlace(const std::string& path, const SFileIdentity& since,
                           const std::vector<uint8_t>& bytes,
                           const std::vector<std::pair<size_t, size_t>>& changed);
// What the writes above have done since the start, for tests of their cost.
struct SSaveFileCounts {
    uint64_t wholeWrites = 0, fsyncs = 0, renames = 0, inPlaceWrites = 0, bytesWritten = 0;
    uint64_t reads = 0;  // whole files read back
};
const SSaveFileCounts& SaveFile_Counts();
// Tests compare the patched file with the whole one: off, every patch is refused.
void SaveFile_AllowInPlace(bool allowed);

// A count that moves whenever this process changes, deletes or renames a file of the save
// area: bytes of a file kept in memory stand for it only while the count stands still.
uint64_t SaveFile_Changes();
void SaveFile_NoteChange();

// The whole file; false when it cannot be opened or read.
bool SaveFile_Read(const std::string& path, std::vector<uint8_t>* bytes);
