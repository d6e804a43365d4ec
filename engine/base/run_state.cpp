// The run-wide state and the reset of the run globals between passes.
#include "engine/base/run_state.h"

#include "engine/base/program_paths.h"
#include "engine/base/runner_hooks.h"

SRunnerState g_Runner;
SRunGlobals g_RunGlobals;

void RunGlobals_Init() {
    g_RunGlobals = SRunGlobals{};
}

void RunGlobals_Free() {
    g_RunGlobals = SRunGlobals{};  // captions freed, game id zeroed, no application surface
    g_Runner.gamePath.clear();
    // A name game_load kept belongs to the game that ended.
    Hook_Call(Runner_Hooks().forgetLoadName);
    // The next game of a restart sets its own working directory and game folder.
    Paths_ForgetProgramDirectory();
    Paths_ForgetGameDirectory();
}

bool Runner_RequestGameSwitch(const std::string& gamePath, const std::string& launchArgument,
                              const std::string& exitString) {
    // The switch is written into the next command line between double quotes: a quote of
    // its own would end the argument early and let the rest read as options.
    for (const std::string* text : {&gamePath, &launchArgument, &exitString}) {
        if (text->find('"') != std::string::npos) return false;
    }
    g_Runner.pendingSwitch = SRunnerState::GameSwitch{gamePath, exitString, launchArgument};
    return true;
}
