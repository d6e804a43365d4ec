// Room, alarm, sleep and timeline actions.
#include <vector>

#include "engine/action/action_builtins.h"
#include "engine/base/game_loop_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/base/timer.h"
#include "engine/room/instance_commands.h"
#include "engine/room/room_definitions.h"

// The transition argument of the room actions is accepted and not used.
CODE_BUILTIN(F_ActionAnotherRoom) {
    Command_RoomGoto(ActionRounded(args, 0));
}

CODE_BUILTIN(F_ActionCurrentRoom) {
    Command_RoomRestart();
}

CODE_BUILTIN(F_ActionPreviousRoom) {
    Command_RoomGotoPrevious();
}

CODE_BUILTIN(F_ActionNextRoom) {
    Command_RoomGotoNext();
}

CODE_BUILTIN(F_ActionIfPreviousRoom) {
    const std::vector<int32_t>& order = Room_Order();
    Action_SetCondition(result, order.empty() || g_GameLoop.currentRoomIndex != Room_First());
}

CODE_BUILTIN(F_ActionIfNextRoom) {
    const std::vector<int32_t>& order = Room_Order();
    Action_SetCondition(result, order.empty() || g_GameLoop.currentRoomIndex != Room_Last());
}

// Relative mode adds to a running alarm only, wrapping as a 32-bit sum; a stopped one
// (below 0) is simply set.
CODE_BUILTIN(F_ActionSetAlarm) {
    if (!self) return;
    const int32_t steps = ActionRounded(args, 0), alarm = ActionRounded(args, 1);
    const int32_t current = self->GetAlarm(alarm);
    self->SetAlarm(alarm, current >= 0 ? Action_RelativeInt32(current, steps) : steps);
}

// No game step, event or sound update runs during the wait.
CODE_BUILTIN(F_ActionSleep) {
    if (ActionFlag(args, 1)) {
        SRunnerHooks& hooks = Runner_Hooks();
        Hook_Call(hooks.drawRoom);
        Hook_Call(hooks.endFrame, true);
        Hook_Call(hooks.beginFrame);
    }
    Timer_Sleep(Real_RoundToInt64(ActionReal(args, 0) * 1000.0));
}

CODE_BUILTIN(F_ActionSetTimeline) {
    if (!self) return;
    self->timelineIndex = ActionRounded(args, 0);
    self->timelinePosition = static_cast<float>(ActionRounded(args, 1));
    self->timelineRunning = true;
}

CODE_BUILTIN(F_ActionSetTimelinePosition) {
    if (!self) return;
    const float position = static_cast<float>(ActionRounded(args, 0));
    self->timelinePosition = Action_RelativeValue(self->timelinePosition, position);
}

CODE_BUILTIN(F_ActionSetTimelineSpeed) {
    if (self) self->timelineSpeed = Action_RelativeValue(self->timelineSpeed, ActionFloat(args, 0));
}

// Start 0 runs the timeline at once; loop exactly 1 makes it loop.
CODE_BUILTIN(F_ActionTimelineSet) {
    if (!self) return;
    self->timelineIndex = ActionRounded(args, 0);
    self->timelinePosition = static_cast<float>(ActionRounded(args, 1));
    self->timelineRunning = ActionRounded(args, 2) == 0;
    self->timelineLoop = ActionRounded(args, 3) == 1;
}

CODE_BUILTIN(F_ActionTimelineStart) {
    if (self) self->timelineRunning = true;
}

CODE_BUILTIN(F_ActionTimelinePause) {
    if (self) self->timelineRunning = false;
}

CODE_BUILTIN(F_ActionTimelineStop) {
    if (!self) return;
    self->timelinePosition = 0;
    self->timelineRunning = false;
}
