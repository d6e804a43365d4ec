// Where buffer files are written and read: names resolve inside the save area for writing,
// and inside the save area, then the program folder, for reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The save-area path of a name; none (with the refusal on the console) for a name that
// would lie outside the save area.
std::optional<std::string> BufferFile_SavePath(const std::string& name);
// The whole file from the save area when it is there, else from the program folder.
bool BufferFile_Read(const std::string& name, std::vector<uint8_t>* bytes);
// The bytes as the whole file at the name's save-area path, through a temporary file and a
// rename; missing folders are made. False when refused or not written.
bool BufferFile_Write(const std::string& name, const std::vector<uint8_t>& bytes);
