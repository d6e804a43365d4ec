// Program entry: finds the game, then runs the loader's start-up steps in order.
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/debug/console.h"
#include "engine/loader/game_data.h"
#include "engine/loader/game_loader.h"
#include "engine/run/exit_codes.h"

namespace {

// "-game <path>", else a data.win beside the executable.
std::string GamePath(int argc, char** argv) {
    std::string path;
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = exe.parent_path() / "data.win";
        // The check returns false when no such file exists, so the path stays empty until an
        // option fills it.
        if (std::filesystem::is_regular_file(beside, error)) path = beside.string();
    }
    for (int k = 1; k < argc; ++k) {
        // The last "-game" wins, and one with no value after it clears even the data.win found
        // above. Stepping k past the value keeps that value from being read as an option itself.
        if (std::strcmp(argv[k], "-game") == 0) path = k + 1 < argc ? argv[++k] : "";
    }
    if (!path.empty()) path = std::filesystem::absolute(path, error).string();
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string gamePath = GamePath(argc, argv);
    RunnerLoadGame(gamePath.c_str());
    RunnerConsole().Output("Get Resolution\n");
    SLoaderState& loader = Loader_State();
    ReadGameHeader(loader.gameData.get(), loader.gameSize);
    RunnerConsole().Output("Init Graphics\n");
    int code = exit_code::kClean;
    // Each step runs only if the one before it succeeded. In the next condition the comma prints
    // the message first and then tests LoadGameData alone.
    if (!InitGraphics()) {
        code = exit_code::kStartupFailed;
    } else if (RunnerConsole().Output("Do The Work\n"), !LoadGameData()) {
        RunnerConsole().Output("Failed to load the game\n");
        code = exit_code::kNoGame;
    } else {
        RunnerConsole().Output("PrepareGame()\n");
        if (PrepareGame())
            RunnerConsole().Output("Run_Start\n");
        else
            code = exit_code::kStartupFailed;
    }
    // Failed starts reach this line too, so whatever was loaded is released before the exit code
    // is returned.
    RunnerUnloadGame();
    return code;
}
