// The '@' file mover, kept inside the current folder.
#include "engine/run/at_path_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Picks the suitable names in the current folder, then renames each file into nested folders made
// from the pieces between its '@' signs. Empty pieces are kept by the split, so "a@@b" gives "a",
// "" and "b", and the move is refused before any folder is made. A file that cannot be moved does
// not stop the rest.
std::vector<std::string> SplitAtSigns(const std::string& name) {
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == '@')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

bool IsPlainPart(const std::string& part) {
    return !part.empty() && part != "." && part != ".." && part.find('/') == std::string::npos;
}

}  // namespace

bool MoveAtPathFile(const std::string& name) {
    const std::vector<std::string> parts = SplitAtSigns(name);
    if (parts.size() < 2) return false;
    for (const std::string& part : parts) {
        if (!IsPlainPart(part)) return false;
    }
    fs::path target;
    std::error_code error;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        target /= parts[i];
        fs::create_directory(target, error);
        // A folder that already exists is no error. symlink_status does not follow links, so a
        // link standing in for a folder ends the move instead of leading it elsewhere. Folders
        // made before a failure stay.
        if (error || !fs::is_directory(fs::symlink_status(target, error))) return false;
    }
    target /= parts.back();
    // Checked beforehand because a rename can silently replace an existing file. A link counts as
    // existing even when its target is gone.
    if (fs::exists(fs::symlink_status(target, error))) return false;
    fs::rename(name, target, error);
    return !error;
}

void MoveAtPathFiles() {
    std::error_code error;
    // Names are gathered before anything moves, since changing a folder while iterating over it
    // leaves unspecified what the iterator still reports.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || name.find('@') == std::string::npos) continue;
        std::error_code statusError;
        if (!entry.is_regular_file(statusError) || entry.is_symlink(statusError)) continue;
        // Read-only files stay (by their mode, which holds even for a superuser).
        const fs::perms perms = entry.status(statusError).permissions();
        if ((perms & fs::perms::owner_write) == fs::perms::none) continue;
        names.push_back(name);
    }
    for (const std::string& name : names)
        MoveAtPathFile(name);
}
