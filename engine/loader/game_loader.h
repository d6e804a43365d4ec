// The game loader: finds the game data (embedded or beside the game), reads options.ini and
// the debug side file, walks the data and prepares the game; then frees it all again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/loader/compiled_game.h"

class IniFile;

// Finds and reads the game data, options.ini and the debug side file. True when the game data
// is in memory; with no game data at all the process ends with exit_code::kNoGame.
bool RunnerLoadGame(const char* gamePath);
// Sets the display mode when the options ask for it, then brings up the graphics device and the
// resource textures; false when the device could not be made.
bool InitGraphics();
// Walks the game data into the tables ("LoadGameData()").
bool LoadGameData();
// Runs the preparation steps; false after showing the first failing step's message.
bool PrepareGame();
// Frees what the loader kept, the game data copy included.
void RunnerUnloadGame();

// The switches that options.ini sets.
struct SRunnerSwitches {
    int orientations[4] = {1, 1, 1, 1};  // landscape, portrait, landscape flipped, portrait flipped
    bool debugMode = false;
    int debugOverlayFlags = 0;
    bool physicsAssertReports = false;
    bool trace = false;
};
SRunnerSwitches& Loader_Switches();
void ReadOptionsIni(const IniFile& ini);

// The debug side file: positions of its chunks inside `data`.
struct SDebugSideFile {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
    const uint8_t* dbgi = nullptr;
    uint32_t dbgiCount = 0;
    const uint8_t* scpt = nullptr;
    uint32_t scptCount = 0;
    const uint8_t* inst = nullptr;
    uint32_t instCount = 0;
};
// Records the chunks when the file's length is its length word + 8; always true.
bool ReadDebugSideFile(SDebugSideFile& side);

struct SLoaderState {
    std::unique_ptr<CompiledGameDescriptor> descriptor;
    int codeEntryCount = 0;
    std::string gamePath;
    std::string optionsPath;
    std::unique_ptr<IniFile> options;
    std::string sideFilePath;
    SDebugSideFile sideFile;
    // The pass's own writable copy of the game data: readers patch it in place, so each pass
    // of the restart loop starts again from the untouched original.
    std::unique_ptr<uint8_t[]> gameData;
    size_t gameSize = 0;
    bool embedded = false;
};
SLoaderState& Loader_State();
CompiledGameDescriptor* Loader_Descriptor();

// The game to return to, set once per process (the program directory is the base's).
const std::string& Loader_ReturnGamePath();

// Where the descriptor comes from; tests install their own (null restores the game's).
using DescriptorSource = CompiledGameDescriptor* (*)(CompiledGameDescriptor*);
void Loader_SetDescriptorSource(DescriptorSource source);
// Forgets the once-only process paths (tests only).
void Loader_ResetProcessPaths();
