// The action builtins' hook table.
#include "engine/action/action_hooks.h"

namespace {
SActionHooks g_hooks;
}

SActionHooks& Action_Hooks() {
    return g_hooks;
}

SActionHooks Action_SetHooks(const SActionHooks& hooks) {
    // Copied before the overwrite, so that a caller can put the old table back.
    SActionHooks previous = g_hooks;
    g_hooks = hooks;
    return previous;
}
