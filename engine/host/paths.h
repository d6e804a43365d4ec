// Where the program lives and where it may write: the executable's folder, the save area
// under $XDG_DATA_HOME, and the rule that keeps script-given names inside a folder.
#pragma once

#include <optional>
#include <string>

namespace host {

// The running executable's full path (/proc/self/exe), read once.
const std::string& ExecutablePath();
// Its folder, ending with '/'.
std::string ExecutableDirectory();

// The base of the save area: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share; none when neither can be had.
std::optional<std::string> DataHome();

// The absolute, lexically normal form of a path (relative ones against the current folder).
std::string FullPath(const std::string& path);

// The path of a name given by a script, inside the folder: backslashes count as separators,
// "." and ".." are resolved, and an absolute name must already lie inside. None when the
// name would leave the folder or is empty.
std::optional<std::string> ResolveInside(const std::string& folder, const std::string& name);

}  // namespace host
