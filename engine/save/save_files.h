// Whole-file writes and reads of saved games.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes to a temporary file beside the path, flushes it to disk and renames it
// over the path, so a failed write never leaves a half-written save in its place. False,
// with "_WriteFile" and the system's reason on the console, when any step fails.
bool SaveFile_WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
// The whole file; false when it cannot be opened or read.
bool SaveFile_Read(const std::string& path, std::vector<uint8_t>* bytes);
