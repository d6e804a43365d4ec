// The hook table in use.
#include "engine/base/runner_hooks.h"

#include <utility>

SRunnerHooks& Runner_Hooks() {
    // Built on the first call, so code that runs before main also finds a filled table.
    static SRunnerHooks hooks = Runner_DefaultHooks();
    return hooks;
}

SRunnerHooks Runner_SetHooks(SRunnerHooks hooks) {
    SRunnerHooks previous = std::move(Runner_Hooks());
    Runner_Hooks() = std::move(hooks);
    return previous;
}
