// The file_find_ builtins: the names matching a mask, the save area's first, then those of
// the program folder not already found.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/code/code_function.h"
#include "engine/support/file_attributes.h"
#include "engine/support/file_builtin_args.h"
#include "engine/support/file_groups.h"
#include "engine/support/load_save_paths.h"

namespace fs = std::filesystem;

namespace {

// file_find_first collects the whole list at once and file_find_next only steps an index through
// it, so files created or deleted between the calls do not change what is listed. The builtins
// share the single list g_find, so a second file_find_first inside a loop replaces the names of
// the first. An empty string tells the script that the list has ended.
struct SFindList {
    std::vector<std::string> names;
    size_t index = 0;
    bool open = false;
};
SFindList g_find;

// Folds ASCII letters only; other bytes are compared as they are.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// '*' stands for any run of characters and '?' for one; case is ignored, and "*.*" also
// takes names without a dot.
bool MatchesMask(const std::string& name, const std::string& mask) {
    if (mask == "*.*") return true;
    size_t n = 0, m = 0, starMask = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string::npos) {
            // On a mismatch the last '*' takes one more character and matching resumes after it.
            // For "ab.txt" and "*.txt" the star grows over 'a' and 'b', then ".txt" matches to the
            // end.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "ab*" takes "ab".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

bool Wanted(int entry, int asked) {
    if (entry & kFileAttrDirectory) return (asked & kFileAttrDirectory) != 0;
    // Asking for 0 or 16 takes every file. Any other bit narrows the files to those sharing one:
    // asking for 2 takes a hidden file (34) and skips a plain one (32).
    return (asked & ~kFileAttrDirectory) == 0 || (asked & entry & 0x37) != 0;
}

// Names are listed sorted within each folder, so every run sees them in the same order.
void Search(const std::string& resolvedMask, int asked) {
    if (resolvedMask.empty()) return;
    const size_t cut = resolvedMask.rfind('/');
    const std::string folder = resolvedMask.substr(0, cut == 0 ? 1 : cut);
    const std::string mask = resolvedMask.substr(cut + 1);
    std::vector<std::string> found;
    std::error_code error;
    // A folder that cannot be opened sets error and adds no names.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name == "." || name == ".." || !MatchesMask(name, mask)) continue;
        if (Wanted(File_AttributesOf(it->path().string()), asked)) found.push_back(name);
    }
    // Only this folder's names are sorted, which keeps the save area's ahead: "b" there and "a",
    // "b" in the program folder list as "b", "a".
    std::sort(found.begin(), found.end());
    for (std::string& name : found) {
        if (std::find(g_find.names.begin(), g_find.names.end(), name) == g_find.names.end())
            g_find.names.push_back(std::move(name));
    }
}

CODE_BUILTIN(F_FileFindFirst) {
    g_find = SFindList{};
    const char* mask = File_ArgText(argc, args, 0);
    const int asked = File_ArgInt(argc, args, 1);
    if (mask) {
        Search(LoadSave_MakeSavePath(mask), asked);
        Search(LoadSave_MakeProgramPath(mask), asked);
    }
    g_find.open = !g_find.names.empty();
    File_SetText(result, g_find.open ? g_find.names[0] : std::string());
}

CODE_BUILTIN(F_FileFindNext) {
    // The index moves first because file_find_first has already returned name 0.
    if (!g_find.open || ++g_find.index >= g_find.names.size()) {
        File_SetText(result, std::string());
        return;
    }
    File_SetText(result, g_find.names[g_find.index]);
}

CODE_BUILTIN(F_FileFindClose) {
    g_find = SFindList{};
}

}  // namespace

void File_RegisterFindFunctions() {
    g_find = SFindList{};
    Code_Function_Register("file_find_first", F_FileFindFirst, 2);
    Code_Function_Register("file_find_next", F_FileFindNext, 0);
    Code_Function_Register("file_find_close", F_FileFindClose, 0);
}
