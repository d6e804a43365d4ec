// The smallest loader: finds and reads the game file; the chunk readers come later.
#include "engine/loader/game_loader.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/debug/console.h"
#include "engine/host/dialogs.h"
#include "engine/run/exit_codes.h"
#include "engine/run/paths.h"

namespace {

std::vector<unsigned char> g_gameData;

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<unsigned char> data;
    unsigned char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.insert(data.end(), buffer, buffer + got);
    std::fclose(file);
    *out = std::move(data);
    return true;
}

}  // namespace

bool RunnerLoadGame(const char* gamePath) {
    const std::string path = gamePath ? gamePath : "";
    RunnerConsole().Output("RunnerLoadGame: %s\n", path.c_str());
    RunnerConsole().Output("Reading File %s\n", path.c_str());
    std::string found;
    if (!path.empty()) {
        if (ReadWholeFile(path, &g_gameData)) {
            found = path;
        } else if (const auto prefix = GetSavePrePend()) {
            const size_t slash = path.find_last_of("/\\");
            const std::string savePath =
                *prefix + (slash == std::string::npos ? path : path.substr(slash + 1));
            if (ReadWholeFile(savePath, &g_gameData)) found = savePath;
        }
    }
    if (found.empty() || g_gameData.empty()) {
        host::ShowMessage("Delvanix XJ", "Unable to find game!!: " + path);
        std::exit(exit_code::kNoGame);
    }
    return true;
}

bool LoadGameData() {
    RunnerConsole().Output("LoadGameData()\n");
    return false;
}

bool PrepareGame() {
    return false;
}

void RunnerUnloadGame() {
    g_gameData = {};
}
