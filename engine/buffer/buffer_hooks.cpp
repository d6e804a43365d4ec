// The buffer module's place in the game step.
#include "engine/buffer/buffer_hooks.h"

#include <utility>

#include "engine/buffer/buffer_async.h"
#include "engine/run/runner_hooks.h"

void Buffer_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.handleAsync = [before = std::move(hooks.handleAsync)] {
        if (before) before();
        BufferAsync_ProcessAll();
    };
}
