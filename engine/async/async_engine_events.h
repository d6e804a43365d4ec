// The engine's own results that reach scripts through the request list: buffer save and
// load requests, gamepad arrival and loss; and the Async stage's place in the game step.
#pragma once

#include <cstdint>

struct SRunnerHooks;

// Files a buffer save or load request as a record: at its turn the files are written or
// read, then the map {"id", "status", "error"} goes out as Other event 72. Answers its id.
int32_t Async_FileBufferRequest();
// A gamepad slot's connection change as a System Event (Other 75) with "event_type"
// ("gamepad discovered" or "gamepad lost") and "pad_index", the slot.
void Async_PostGamepadChange(int slot, bool connected);

// The Async stage of the step; the list emptied without delivery when the game ends.
void Async_InstallRunnerHooks(SRunnerHooks& hooks);
