// The hook table and its defaults.
#include "engine/run/runner_hooks.h"

#include "engine/loader/game_loader.h"
#include "engine/variable/builtin_game_variables.h"
#include "engine/variable/variable_access.h"

SRunnerHooks Runner_DefaultHooks() {
    SRunnerHooks hooks;
    hooks.initBuiltinVariables = Variable_InitBuiltIns;
    hooks.loadGame = RunnerLoadGame;
    hooks.loadGameData = LoadGameData;
    hooks.prepareGame = PrepareGame;
    hooks.unloadGame = RunnerUnloadGame;
    hooks.freeVariables = Variable_FreeAll;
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
