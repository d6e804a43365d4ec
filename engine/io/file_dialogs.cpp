// File dialogs through the host, and the pick lists their answers join.
#include "engine/io/file_dialogs.h"

#include <filesystem>

#include "engine/host/dialogs.h"
#include "engine/support/load_save_paths.h"

// Runs the host's file dialog and records the answer in the open or save pick list before handing
// it back. Interaction_DefaultExtension supplies the ending for save names typed without one.
std::string Interaction_DefaultExtension(const std::string& filter) {
    const size_t bar = filter.find('|');
    if (bar == std::string::npos) return "";
    const size_t dot = filter.find('.', bar + 1);
    if (dot == std::string::npos) return "";
    const size_t end = filter.find('|', dot + 1);
    return filter.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
}

std::string Interaction_GetFileName(bool save, const std::string& filter,
                                    const std::string& defaultName, const std::string& folder,
                                    const std::string& title) {
    // The dialog may change the current folder; the game's relative names must not follow it.
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    std::string chosen = host::AskFileName(save, filter, defaultName, folder, title);
    // Restored only if the folder could be read beforehand; a failed restore is ignored and the
    // choice still counts.
    if (!error) std::filesystem::current_path(current, error);
    if (chosen.empty()) return "";
    if (save) {
        const std::string extension = Interaction_DefaultExtension(filter);
        // With the filter "Text files|*.txt", "score" becomes "score.txt" and "score.dat" stays.
        // This precedes the pick, so the recorded path equals the returned one.
        if (!extension.empty() && std::filesystem::path(chosen).extension().empty())
            chosen += "." + extension;
        LoadSave_AddSavePick(chosen, false);
    } else {
        LoadSave_AddOpenPick(chosen);
    }
    return chosen;
}
