// Resolution of script-given file names into the save area or the program folder.
#include "engine/support/load_save_paths.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/base/program_paths.h"
#include "engine/platform/console_log.h"

namespace fs = std::filesystem;

namespace {

struct SPickedPath {
    std::string path;
    bool prefix;
};
std::vector<SPickedPath> g_openPicks;
std::vector<SPickedPath> g_savePicks;

constexpr int kMaxLinksFollowed = 40;

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool BeginsNoCase(const std::string& text, const std::string& start) {
    return text.size() >= start.size() && EqualNoCase(text.substr(0, start.size()), start);
}

// The folded text of an absolute path, without a trailing separator except for the root:
// its parts joined once each, "." left out and ".." taking the part before it (none above
// the root), as a lexical normal form gives them.
std::string Folded(const std::string& path) {
    std::string text;
    for (size_t start = 0; start < path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            text.resize(text.empty() ? 0 : text.rfind('/'));
            continue;
        }
        text += '/';
        text += part;
    }
    return text.empty() ? "/" : text;
}

// A name with a drive letter belongs to another system: it stays relative-looking text that
// begins with no folder of ours, so it is refused.
bool HasDriveLetter(const std::string& name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'));
}

std::string CurrentDirectory() {
    std::error_code error;
    const fs::path cwd = fs::current_path(error);
    return error ? std::string() : Folded(cwd.string());
}

// The absolute, folded path of a name: backslashes are separators and relative names are
// taken against the current directory.
std::string FullPathOf(const std::string& name) {
    std::string unixName = name;
    std::replace(unixName.begin(), unixName.end(), '\\', '/');
    if (HasDriveLetter(unixName)) return unixName;
    if (!unixName.empty() && unixName[0] == '/') return Folded(unixName);
    const std::string cwd = CurrentDirectory();
    if (cwd.empty()) return unixName;
    return Folded(cwd + "/" + unixName);
}

// The part of the path below the folder (empty for the folder itself); none when the path
// does not lie inside it. Folders are compared whole, part by part, with case.
std::optional<std::string> Below(const std::string& folder, const std::string& path) {
    if (folder.empty() || folder[0] != '/') return std::nullopt;
    if (folder == "/") return path.size() > 1 && path[0] == '/' ? path.substr(1) : std::string();
    if (path == folder) return std::string();
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
        path[folder.size()] == '/')
        return path.substr(folder.size() + 1);
    return std::nullopt;
}

std::optional<std::string> SaveAreaFolder() {
    const std::optional<std::string> prefix = GetSavePrePend();
    if (!prefix || prefix->empty()) return std::nullopt;
    return FullPathOf(*prefix);
}

std::string ProgramFolder() {
    return FullPathOf(GetGameDirectory());
}

// The entries one resolution has already looked at, and whether each is a link: the case
// match looks at the parts below the folder, and the walk of the links passes them again.
struct SSeenEntries {
    std::vector<std::pair<std::string, bool>> links;
};

// Whether the entry exists (a link counts, wherever it leads), noted for the walk.
bool Exists(const std::string& path, SSeenEntries* seen) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    seen->links.emplace_back(path, S_ISLNK(st.st_mode));
    return true;
}

bool IsLink(const std::string& path, const SSeenEntries& seen) {
    for (const auto& [entry, link] : seen.links)
        if (entry == path) return link;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Each part below the folder that does not exist as written takes the name of an existing
// entry that differs only in case; the first part with no such entry ends the search.
std::string MatchCase(const std::string& folder, const std::string& rest, SSeenEntries* seen) {
    std::string path = folder;
    size_t start = 0;
    bool searching = true;
    while (start <= rest.size() && !rest.empty()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        std::string part = rest.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const std::string exact = (path == "/" ? "" : path) + "/" + part;
        std::error_code error;
        if (searching && !Exists(exact, seen)) {
            std::vector<std::string> matches;
            for (fs::directory_iterator it(path, error), last; !error && it != last;
                 it.increment(error)) {
                const std::string entry = it->path().filename().string();
                if (EqualNoCase(entry, part)) matches.push_back(entry);
            }
            if (matches.empty()) {
                searching = false;
            } else {
                part = *std::min_element(matches.begin(), matches.end());
            }
        }
        path = (path == "/" ? "" : path) + "/" + part;
    }
    return path;
}

// The parts of a path between its separators, last part first, ready to be walked.
void PushParts(std::vector<std::string>* pending, const std::string& path) {
    const size_t bottom = pending->size();
    for (size_t start = 0; start < path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) pending->push_back(path.substr(start, end - start));
        start = end + 1;
    }
    std::reverse(pending->begin() + long(bottom), pending->end());
}

std::optional<std::string> LinkTarget(const std::string& path) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return std::nullopt;
        if (size_t(length) < target.size()) {
            target.resize(size_t(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

struct SFollowed {
    std::optional<std::string> folder, path;
};

// `path` lying in `folder` (its parts following the folder's), and the folder, each with every
// symbolic link on it followed, whether or not its last parts exist; none for a loop of links.
// One walk gives both: the folder's parts, and the links they lead through, come first.
SFollowed FollowLinks(const std::string& folder, const std::string& path,
                      const SSeenEntries& seen = {}) {
    std::vector<std::string> pending;  // parts still to walk, last part first
    PushParts(&pending, path);
    std::vector<std::string> folderParts;
    PushParts(&folderParts, folder);
    // Below this many parts left, only the parts past the folder's remain.
    const size_t restParts = pending.size() - folderParts.size();
    SFollowed out;
    std::string done = "/";
    int links = 0;
    for (;;) {
        if (!out.folder && pending.size() == restParts) out.folder = done;
        if (pending.empty()) break;
        const std::string part = std::move(pending.back());
        pending.pop_back();
        if (part == ".") continue;
        if (part == "..") {
            const size_t cut = done.rfind('/');
            done.resize(cut == 0 ? 1 : cut);
            continue;
        }
        std::string next = done == "/" ? "/" + part : done + "/" + part;
        if (!IsLink(next, seen)) {
            done = std::move(next);
            continue;
        }
        const std::optional<std::string> target = LinkTarget(next);
        if (!target || ++links > kMaxLinksFollowed) return out;  // no path
        if (!target->empty() && (*target)[0] == '/') done = "/";
        PushParts(&pending, *target);
    }
    out.path = done;
    return out;
}

std::optional<std::string> FollowLinks(const std::string& path) {
    return FollowLinks(path, path).path;
}

// The folder plus the part below it, with the case of existing entries, kept only when its
// links still lead inside the folder.
std::optional<std::string> Inside(const std::string& folder, const std::string& rest) {
    SSeenEntries seen;
    const std::string path = MatchCase(folder, rest, &seen);
    const SFollowed real = FollowLinks(folder, path, seen);
    if (!real.path || !real.folder || !Below(*real.folder, *real.path)) return std::nullopt;
    return path;
}

bool Picked(const std::vector<SPickedPath>& picks, const std::string& full) {
    return std::any_of(picks.begin(), picks.end(), [&full](const SPickedPath& pick) {
        return pick.prefix ? BeginsNoCase(full, pick.path) : EqualNoCase(full, pick.path);
    });
}

std::string Refuse(const std::string& full) {
    RunnerConsole().Output("Error! not allowing save with filename '%s'\n", full.c_str());
    return std::string();
}

}  // namespace

std::optional<std::string> LoadSave_SaveAreaPrefix() {
    return GetSavePrePend();
}

const std::string& LoadSave_GameDirectory() {
    return GetGameDirectory();
}

std::string LoadSave_MakeSavePath(const char* name) {
    if (!name) return std::string();
    // No file has an empty name; it must not stand for the save area itself.
    if (!*name) return Refuse(std::string());
    const std::string full = FullPathOf(name);
    const bool allowed = Picked(g_savePicks, full);
    const std::optional<std::string> area = SaveAreaFolder();
    if (!area) return allowed ? full : Refuse(full);
    // A path already in the save area is tested first, so one given back resolves to itself
    // even when the save area lies below the current directory.
    std::optional<std::string> rest = Below(*area, full);
    if (!rest) rest = Below(CurrentDirectory(), full);
    if (!rest) rest = Below(ProgramFolder(), full);
    if (!rest) return allowed ? full : Refuse(full);
    const std::optional<std::string> path = Inside(*area, *rest);
    if (!path) return Refuse(full);
    if (allowed)
        RunnerConsole().Output("Warning! Save location - redirected to: '%s'\n", path->c_str());
    return *path;
}

std::string LoadSave_FullPath(const char* name) {
    return name ? FullPathOf(name) : std::string();
}

void LoadSave_ReportRefusedSave(const std::string& full) {
    Refuse(full);
}

bool LoadSave_HasSaveArea() {
    return SaveAreaFolder().has_value();
}

bool LoadSave_IsSaveAreaRoot(const std::string& path) {
    const std::optional<std::string> area = SaveAreaFolder();
    if (!area || path.empty()) return false;
    const std::optional<std::string> real = FollowLinks(FullPathOf(path));
    const std::optional<std::string> realArea = FollowLinks(*area);
    return real && realArea && *real == *realArea;
}

std::string LoadSave_MakeProgramPath(const char* name) {
    if (!name || !*name) return std::string();
    const std::string full = FullPathOf(name);
    const std::string program = ProgramFolder();
    std::optional<std::string> rest = Below(program, full);
    if (!rest) rest = Below(CurrentDirectory(), full);
    if (rest) {
        if (std::optional<std::string> path = Inside(program, *rest)) return *path;
        return std::string();
    }
    return Picked(g_openPicks, full) ? full : std::string();
}

void LoadSave_AddOpenPick(const std::string& path) {
    g_openPicks.push_back({FullPathOf(path), false});
}

bool LoadSave_AddSavePick(const std::string& path, bool prefix) {
    const std::string full = FullPathOf(path);
    if (prefix) {
        const std::optional<std::string> area = SaveAreaFolder();
        if (!area || !Below(*area, full)) return false;
    }
    g_savePicks.push_back({full, prefix});
    return true;
}

void LoadSave_ForgetPicks() {
    g_openPicks.clear();
    g_savePicks.clear();
}
