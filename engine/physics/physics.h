// The physics module as the rest of the runner sees it: its builtins, the hooks it fills
// into the lower modules (instances, rooms, the phy_ variables) and the motion stage it
// takes over in rooms that have a world.
#pragma once

struct SRunnerHooks;

// Registers the 98 physics builtins in their group order.
void InitPhysicsFunctions();
// Instances, rooms and the phy_ variables report to the physics module from now on.
void Physics_InstallModuleHooks();
// The motion stage steps the current room's world instead of moving its instances when the
// room has one (the collision stage is then skipped).
void Physics_InstallRunnerHooks(SRunnerHooks& hooks);
