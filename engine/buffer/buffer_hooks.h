// What the runner calls of the buffer module: the asynchronous saves and loads carried out
// in the asynchronous-events stage of each step.
#pragma once

struct SRunnerHooks;

// Chains BufferAsync_ProcessAll after whatever the stage already runs.
void Buffer_InstallRunnerHooks(SRunnerHooks& hooks);
