// Custom level names become file names ("levels/" + name + ".lvl"); the names come from level
// files other players share, so only a bare name may reach the file layer, never a path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/shared/runtime.h"

inline constexpr size_t kLevelNameLimit = 64;

// Not empty, at most 64 characters, no folder separator and no "..".
inline bool IsBareLevelName(const gm::Value& name) {
    if (!name.IsString()) return false;
    const std::string_view text = name.Text();
    return !text.empty() && text.size() <= kLevelNameLimit &&
           text.find_first_of("/\\") == std::string_view::npos &&
           text.find("..") == std::string_view::npos;
}

// "levels/" + the lower-cased name + ".lvl"; "" for a name that is not bare, which opens no file.
inline std::string LevelFilePath(const gm::Value& name) {
    if (!IsBareLevelName(name)) return "";
    std::string lower = name.Text();
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return "levels/" + lower + ".lvl";
}
