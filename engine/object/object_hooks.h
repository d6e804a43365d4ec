// The parts of the game step that instances and objects own, as runner hooks: the image
// advance, the motion stage, the pending-list appliers, destroyed-instance removal and
// the shut-down of the instance and object tables.
#pragma once

struct SRunnerHooks;

void Object_InstallRunnerHooks(SRunnerHooks& hooks);

// The image advance over the current room's list; reports timelines and paths in use.
void Instance_AdvanceImages(bool* anyTimeline, bool* anyPath);
// The motion stage without a physics world: friction and gravity, paths (End of Path for
// instances older than the stage), then the move by hspeed and vspeed. Reports false.
bool Instance_HandleMovement(bool anyPath);
