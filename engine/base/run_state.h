// Run-wide state of the runner: the process shell's strings and flags, and the run globals
// that the game loop, the built-in variables and the game builtins read and write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The process shell: one per process, kept across passes of the restart loop.
struct SRunnerState {
    std::string commandLine;  // the command line; a restart rebuilds it
    std::string gamePath;     // full path of the game data file; empty when none
    bool restartRequested = false;
    bool launchedByAnotherGame = false;
    bool startupFailed = false;  // a pass could not start its game: the process exits non-zero
    int failureExitCode = 2;     // the exit code of that failure (exit_codes.h)
    // A switch to another game, requested by a script; consumed by the restart step.
    struct GameSwitch {
        std::string gamePath;
        std::string exitString;  // empty: no game to return to
        std::string launchArgument;
    };
    std::optional<GameSwitch> pendingSwitch;
    std::optional<std::string> savePrefix;  // made on first request; a restart replaces it
};
extern SRunnerState g_Runner;

// The application-surface record as the run globals reset it.
inline constexpr uint32_t kNoApplicationSurface = 0xfeeedead;

struct SRunGlobals {
    bool running = false;
    bool paused = false;
    // The score and lives are 32-bit integers: every store rounds or wraps into that range.
    int32_t score = 0;
    int32_t lives = -1;
    double health = 100.0;
    bool showScore = true;
    bool showLives = false;
    bool showHealth = false;
    bool captionShown = false;  // set by show_score and by action_set_caption
    std::string captionHealth = "Health: ";
    std::string captionScore = "Score: ";
    std::string captionLives = "Lives: ";
    int cursorSprite = -1;
    int transitionKind = 0;
    int64_t stepCounter = 0;
    int viewCurrent = 0;
    int gameId = 0;
    bool drawEventsEnabled = true;
    uint32_t applicationSurfaceId = kNoApplicationSurface;
    int applicationSurfaceWidth = -1;
    int applicationSurfaceHeight = -1;
    bool applicationSurfaceDrawEnabled = true;
};
extern SRunGlobals g_RunGlobals;

void RunGlobals_Init();
void RunGlobals_Free();

// zqw_player_run: asks for a switch to another game after this frame. Refused (false)
// when a text holds a double quote.
bool Runner_RequestGameSwitch(const std::string& gamePath, const std::string& launchArgument,
                              const std::string& exitString);
