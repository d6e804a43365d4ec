// The hook table and its defaults.
#include "engine/run/runner_hooks.h"

#include "engine/loader/game_loader.h"
#include "engine/object/instance_directory.h"
#include "engine/object/instance_paths.h"
#include "engine/object/object_hooks.h"

SRunnerHooks Runner_DefaultHooks() {
    SRunnerHooks hooks;
    hooks.loadGame = RunnerLoadGame;
    hooks.loadGameData = LoadGameData;
    hooks.prepareGame = PrepareGame;
    hooks.unloadGame = RunnerUnloadGame;
    Object_InstallRunnerHooks(hooks);
    Instance_InstallDirectory();
    Instance_InstallPathTable();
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
