// The table's file: "HISC", the total length, then ten entries of name length, name bytes
// padded with 0xF0 to a multiple of 4, and score, all little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/highscore/highscore_table.h"

constexpr const char* kHighScoreFileName = "hiscore.dat";
// Longer names are refused by the reader, so they are cut to this when written.
constexpr uint32_t kHighScoreMaxNameBytes = 256;

std::vector<uint8_t> HighScore_Encode(const SHighScoreTable& table);
// False when the header is wrong or the stored length exceeds the data; the table is then
// left as it was. Otherwise places are read in order until one is unreadable (a name longer
// than the limit, or an entry running past the stored length); it and those after it stay.
bool HighScore_Decode(const std::vector<uint8_t>& bytes, SHighScoreTable* table);

// Both clear the changed flag whatever happens. The write goes through a temporary file.
void HighScore_ReadFile(const std::string& path);
void HighScore_WriteFile(const std::string& path);
// The two file steps on the save area's "hiscore.dat"; saving only when the table changed.
void HighScore_Load();
void HighScore_Save();
