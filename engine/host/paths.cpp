// Program, save-area and script-name paths over std::filesystem.
#include "engine/host/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace host {
namespace {

// Finds the program's folder and the save area's base, and confines script-given names to a
// folder. ResolveInside normalises both folder and name before LiesInside compares them, since
// that comparison expects no "." or ".." elements.
bool IsAbsoluteEnv(const char* value) {
    return value && value[0] == '/';
}

// True when path (normal, absolute) equals folder or lies below it.
bool LiesInside(const fs::path& folder, const fs::path& path) {
    // Compares whole path elements, not characters: "/a/bc" is not inside "/a/b", because "bc"
    // differs from "b".
    auto f = folder.begin();
    auto p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the trailing empty element of "dir/"
        if (p == path.end() || *f != *p) return false;
    }
    return true;
}

}  // namespace

const std::string& ExecutablePath() {
    static const std::string path = [] {
        std::error_code error;
        fs::path exe = fs::read_symlink("/proc/self/exe", error);
        return error ? std::string() : exe.string();
    }();
    return path;
}

std::string ExecutableDirectory() {
    const std::string& exe = ExecutablePath();
    const size_t slash = exe.rfind('/');
    // The cut keeps the slash, so "/opt/x/run" gives "/opt/x/"; an unreadable link leaves an empty
    // path and gives "./".
    return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

std::optional<std::string> DataHome() {
    // A relative or empty value is skipped as if unset, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsAbsoluteEnv(xdg)) return std::string(xdg);
    if (const char* home = std::getenv("HOME"); IsAbsoluteEnv(home))
        return std::string(home) + "/.local/share";
    return std::nullopt;
}

std::string FullPath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) return path;
    return absolute.lexically_normal().string();
}

std::optional<std::string> ResolveInside(const std::string& folder, const std::string& name) {
    if (name.empty() || folder.empty()) return std::nullopt;
    std::string unixName = name;
    for (char& c : unixName) {
        if (c == '\\') c = '/';
    }
    const fs::path base = fs::path(FullPath(folder));
    const fs::path given(unixName);
    // Normalising comes before the check: in "/s/d", "a/../b" becomes "/s/d/b" and passes, while
    // "../b" becomes "/s/b" and is refused.
    const fs::path joined = (given.is_absolute() ? given : base / given).lexically_normal();
    if (!LiesInside(base, joined)) return std::nullopt;
    return joined.string();
}

}  // namespace host
