// File attribute bits from the file system's facts.
#include "engine/support/file_attributes.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Asks the file system for an entry's status without throwing and adds up its bits: a file named
// .cfg that its owner cannot write gives 32 + 2 + 1 = 35. A failed query gives 0.
int File_AttributesOf(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) return 0;
    int bits = fs::is_directory(status) ? kFileAttrDirectory : kFileAttrArchive;
    const std::string name = fs::path(path).filename().string();
    if (!name.empty() && name[0] == '.') bits |= kFileAttrHidden;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
        bits |= kFileAttrReadOnly;
    return bits;
}
