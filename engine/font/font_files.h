// Where TrueType font files come from: the save area first, then the program folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads the whole named file; false when it exists in neither place or cannot be read.
using FontFileReader = bool (*)(const std::string& name, std::vector<uint8_t>* bytes);
// Installs a reader (null: the default, save area then program folder).
void Font_SetFileReader(FontFileReader reader);
bool Font_ReadFile(const std::string& name, std::vector<uint8_t>* bytes);
