// Path and planning actions: starting and ending paths, the path position and speed, and
// single steps of the linear and potential-field planners.
#include <memory>

#include "engine/action/action_builtins.h"
#include "engine/motion/motion_planner.h"
#include "engine/room/collision.h"
#include "engine/room/motion_instances.h"

namespace {

// The planner function is a template argument, so the linear and potential steps share one body
// and differ only in which function is called. The goal is resolved against the instance before
// the agent is made.
template <bool (*Step)(IMotionAgent&, float, float, float)>
void PlannerStep(CObjectInstance* self, VMValue* args) {
    if (!self) return;
    float x = ActionFloat(args, 0), y = ActionFloat(args, 1);
    Action_RelativePoint(self, &x, &y);
    const std::unique_ptr<IMotionAgent> agent =
        Room_MotionAgent(self, kTargetAll, ActionFlag(args, 3));
    // The planner's bool is dropped, so the action reports nothing about a blocked step. The agent
    // belongs to this call and is freed when it returns.
    Step(*agent, x, y, ActionFloat(args, 2));
}

}  // namespace

CODE_BUILTIN(F_ActionPath) {
    if (!self) return;
    // The last flag is inverted: argument 3 at 0 passes true, at 1 passes false.
    self->StartPath(ActionRounded(args, 0), ActionFloat(args, 1), 1.0f, 0.0f,
                    ActionReal(args, 3) < 0.5, ActionRounded(args, 2));
}

CODE_BUILTIN(F_ActionPathEnd) {
    if (self) self->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}

CODE_BUILTIN(F_ActionPathPosition) {
    // The relative sum is taken from the current position first, so the setter receives a finished
    // value.
    if (self) self->SetPathPosition(Action_RelativeValue(self->pathPosition, ActionFloat(args, 0)));
}

CODE_BUILTIN(F_ActionPathSpeed) {
    if (self) self->SetPathSpeed(Action_RelativeValue(self->pathSpeed, ActionFloat(args, 0)));
}

CODE_BUILTIN(F_ActionLinearStep) {
    PlannerStep<MP_LinearStep>(self, args);
}

CODE_BUILTIN(F_ActionPotentialStep) {
    PlannerStep<MP_PotentialStep>(self, args);
}
