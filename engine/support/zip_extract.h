// Zip extraction into a folder of the save area, through libzip, with limits on the sizes
// an archive may claim.
#pragma once

#include <cstdint>
#include <string>

struct SZipLimits {
    uint64_t maxEntryBytes = 64u << 20;   // one entry
    uint64_t maxTotalBytes = 512u << 20;  // everything one archive writes
};
SZipLimits& Zip_Limits();

// Writes every file entry under the save-area folder and answers the archive's entry count
// (0 when it cannot be opened). Entry names are kept inside the folder: leading separators
// are dropped and a name with a ".." part is refused.
int Command_Unzip(const std::string& archivePath, const std::string& folder);

// zip_unzip, of the file group.
void Zip_RegisterFunctions();
