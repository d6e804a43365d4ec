// The buffer module's place in the game step and the shut-down.
#include "engine/buffer/buffer_hooks.h"

#include <utility>

#include "engine/buffer/buffer_async.h"
#include "engine/run/runner_hooks.h"

void Buffer_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.handleAsync = [before = std::move(hooks.handleAsync)] {
        if (before) before();
        BufferAsync_ProcessAll();
    };
    // Closing the binary files at shut-down also drops the requests still waiting, unsent, so
    // none of them reaches the next game of the run.
    hooks.closeBinaryFiles = [before = std::move(hooks.closeBinaryFiles)] {
        if (before) before();
        BufferAsync_Reset();
    };
}
