// Buffer files inside the save area and the program folder.
#include "engine/buffer/buffer_files.h"

#include <filesystem>
#include <system_error>

#include "engine/base/program_paths.h"
#include "engine/host/paths.h"
#include "engine/platform/console_log.h"
#include "engine/support/save_files.h"

namespace {

// Turns buffer file names into paths and leaves the reading and writing itself to the SaveFile
// helpers. Writing resolves against the save area alone, while reading tries the save area and
// then the program folder, so a saved file hides a shipped one of the same name. Without a save
// area, writes are refused but reads still reach the program folder.
std::optional<std::string> ExistingInside(const std::string& folder, const std::string& name) {
    std::optional<std::string> path = host::ResolveInside(folder, name);
    std::error_code error;
    if (path && std::filesystem::is_regular_file(*path, error)) return path;
    return std::nullopt;
}

// An absolute name inside the program folder is written to the same place in the save area.
std::optional<std::string> ProgramRelative(const std::string& name) {
    const std::string full = host::FullPath(name);
    const std::string& program = GetGameDirectory();
    const std::string programFull = host::FullPath(program);
    std::string prefix = programFull;
    // The closing slash keeps sibling folders out: with the program folder /app/game, the name
    // /app/game/a/b.bin yields a/b.bin, but /app/game2/b.bin does not match.
    if (prefix.empty() || prefix.back() != '/') prefix += '/';
    if (full.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return full.substr(prefix.size());
}

}  // namespace

std::optional<std::string> BufferFile_SavePath(const std::string& name) {
    const std::optional<std::string> area = GetSavePrePend();
    std::optional<std::string> path;
    if (area) {
        path = host::ResolveInside(*area, name);
        if (!path) {
            if (const std::optional<std::string> rest = ProgramRelative(name))
                path = host::ResolveInside(*area, *rest);
        }
    }
    if (!path)
        RunnerConsole().Output("Error! not allowing save with filename '%s'\n", name.c_str());
    return path;
}

bool BufferFile_Read(const std::string& name, std::vector<uint8_t>* bytes) {
    std::optional<std::string> path;
    if (const std::optional<std::string> area = GetSavePrePend())
        path = ExistingInside(*area, name);
    if (!path) path = ExistingInside(GetGameDirectory(), name);
    return path && SaveFile_Read(*path, bytes);
}

bool BufferFile_Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::optional<std::string> path = BufferFile_SavePath(name);
    if (!path) return false;
    std::error_code error;
    // The error is not looked at here: a folder that could not be made shows up as a false from
    // the write below.
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), error);
    return SaveFile_WriteAtomically(*path, bytes);
}
