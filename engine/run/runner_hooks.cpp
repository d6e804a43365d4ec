// The hook table and its defaults.
#include "engine/run/runner_hooks.h"

#include "engine/code/code_error.h"
#include "engine/code/constants.h"
#include "engine/loader/game_loader.h"
#include "engine/object/instance_directory.h"
#include "engine/object/instance_paths.h"
#include "engine/object/object_hooks.h"
#include "engine/room/room_hooks.h"
#include "engine/run/command_line.h"
#include "engine/run/game_options.h"
#include "engine/run/run_state.h"
#include "engine/variable/builtin_game_variables.h"
#include "engine/variable/variable_access.h"

SRunnerHooks Runner_DefaultHooks() {
    SRunnerHooks hooks;
    hooks.initBuiltinVariables = Variable_InitBuiltIns;
    hooks.loadGame = RunnerLoadGame;
    hooks.loadGameData = LoadGameData;
    hooks.prepareGame = PrepareGame;
    hooks.unloadGame = RunnerUnloadGame;
    // The constants are made before the header is read, so only -steam or a game started by
    // another game counts as Steam support here.
    hooks.initConstants = [] {
        Code_Constant_InitBuiltIns(CommandLine_Options().steam || g_Runner.launchedByAnotherGame);
    };
    hooks.freeConstants = Code_Constant_FreeAll;
    hooks.setErrorDisplay = Code_Error_SetDisplay;
    hooks.freezeWhenInactive = [] { return g_GameOptions.FreezeWhenInactive(); };
    hooks.freeVariables = Variable_FreeAll;
    Object_InstallRunnerHooks(hooks);
    Instance_InstallDirectory();
    Instance_InstallPathTable();
    Room_InstallRunnerHooks(hooks);
    return hooks;
}

SRunnerHooks& Runner_Hooks() {
    static SRunnerHooks hooks = Runner_DefaultHooks();
    return hooks;
}

SRunnerHooks Runner_SetHooks(SRunnerHooks hooks) {
    SRunnerHooks previous = std::move(Runner_Hooks());
    Runner_Hooks() = std::move(hooks);
    return previous;
}
