// Executable, game folder and save prefix, made on first request and kept.
#include "engine/base/program_paths.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/run_state.h"
#include "engine/host/paths.h"
#include "engine/platform/console_log.h"

namespace {
std::optional<std::string> g_gameDirectory;
// An unset optional means no game path was taken yet, while a set but empty string means a bare
// file name was; Paths_ProgramDirectoryKnown tells the two apart, Paths_ProgramDirectory does not.
std::optional<std::string> g_programDirectory;
PathsGameName g_gameName;
}  // namespace

const std::string& GetExecutablePath() {
    return host::ExecutablePath();
}

// The last '\' wins even when a '/' follows it, so "C:\games/demo.win" gives "C:".
// GetGameDirectory looks for '/' first and would give "C:\games/" for the same path.
std::string File_GetDirectory(const std::string& path) {
    size_t cut = path.rfind('\\');
    if (cut == std::string::npos) cut = path.rfind('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// The reference points into the kept value, so it must not be held across
// Paths_ForgetGameDirectory. A later change of g_Runner.gamePath shows only after that call.
const std::string& GetGameDirectory() {
    if (!g_gameDirectory) {
        // A game embedded in the program has no file of its own: the program is its file.
        const std::string& path =
            g_Runner.gamePath.empty() ? GetExecutablePath() : g_Runner.gamePath;
        size_t cut = path.rfind('/');
        if (cut == std::string::npos) cut = path.rfind('\\');
        // A bare name lives in the current folder, never in the root.
        g_gameDirectory = cut == std::string::npos ? std::string("./") : path.substr(0, cut) + "/";
    }
    return *g_gameDirectory;
}

void Variable_InitProgramDirectory(const std::string& gamePath) {
    if (g_programDirectory) return;
    size_t cut = gamePath.rfind('/');
    if (cut == std::string::npos) cut = gamePath.rfind('\\');
    // Taking cut + 1 characters keeps the separator as it was found: "games\demo.win" gives
    // "games\".
    g_programDirectory = cut == std::string::npos ? std::string() : gamePath.substr(0, cut + 1);
    const std::string rule(73, '#');
    RunnerConsole().Output("%s\n", rule.c_str());
    RunnerConsole().Output("####!!!!$$$$$$ pwd - %s\n", g_programDirectory->c_str());
    RunnerConsole().Output("%s\n", rule.c_str());
}

bool Paths_ProgramDirectoryKnown() {
    return g_programDirectory.has_value();
}

const std::string& Paths_ProgramDirectory() {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    return g_programDirectory ? *g_programDirectory : kNone;
}

void Paths_ForgetProgramDirectory() {
    g_programDirectory.reset();
}

PathsGameName Paths_SetGameNameSource(PathsGameName source) {
    // After the swap the parameter holds the previous source, which is what the caller gets back.
    std::swap(g_gameName, source);
    return source;
}

void Paths_ForgetGameDirectory() {
    g_gameDirectory.reset();
}

std::optional<std::string> Paths_SaveAreaFor(const std::string& folderName) {
    // The name comes from game data or a script: it may name one folder, nothing more.
    if (folderName.empty() || folderName == "." || folderName == ".." ||
        folderName.find_first_of("/\\") != std::string::npos)
        return std::nullopt;
    const std::optional<std::string> home = host::DataHome();
    if (!home) return std::nullopt;
    const std::string folder = *home + "/" + folderName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists sets no error, so the error code is tested and not the call's
    // return value.
    if (error) return std::nullopt;
    return folder + "/";
}

std::optional<std::string> Paths_SaveAreaAt(const std::string& folderPath) {
    const std::optional<std::string> home = host::DataHome();
    if (!home || folderPath.empty() || folderPath[0] != '/') return std::nullopt;
    // Normalising first resolves ".." in the text: with the home "/home/u/data",
    // "/home/u/data/../x" becomes "/home/u/x", whose relative path "../x" is refused below.
    const std::filesystem::path folder = std::filesystem::path(folderPath).lexically_normal();
    const std::filesystem::path rest =
        folder.lexically_relative(std::filesystem::path(*home).lexically_normal());
    // Strictly below the data home: no climbing out, and not the data home itself.
    if (rest.empty() || rest == "." || *rest.begin() == "..") return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return std::nullopt;
    std::string text = folder.string();
    // The normal form keeps a trailing '/' that the caller gave, so one is added only when
    // lacking.
    if (text.back() != '/') text += '/';
    return text;
}

std::optional<std::string> GetSavePrePend() {
    if (!g_Runner.savePrefix) {
        // Only a success stays stored; after a failure savePrefix is still unset and the next call
        // asks the name source again.
        g_Runner.savePrefix = Paths_SaveAreaFor(g_gameName ? g_gameName() : "");
        if (g_Runner.savePrefix)
            RunnerConsole().Output("SavePrePend = %s\n", g_Runner.savePrefix->c_str());
    }
    return g_Runner.savePrefix;
}
