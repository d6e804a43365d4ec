// The room module's entries in the runner's hook table.
#pragma once

struct SRunnerHooks;

// Game start, room changes, the room speed, the event stages, destroyed-instance removal
// and the room shut-down.
void Room_InstallRunnerHooks(SRunnerHooks& hooks);
