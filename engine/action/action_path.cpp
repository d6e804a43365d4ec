// Path and planning actions: starting and ending paths, the path position and speed, and
// single steps of the linear and potential-field planners.
#include "engine/action/action_builtins.h"
#include "engine/motion/motion_planner.h"
#include "engine/room/collision.h"

namespace {

// The planners' view of self, avoiding every instance or only the solid ones.
class CActionAgent : public IMotionAgent {
public:
    CActionAgent(CObjectInstance* self, bool checkAll) : self_(self), checkAll_(checkAll) {}
    float X() const override { return self_->x; }
    float Y() const override { return self_->y; }
    float Direction() const override { return self_->direction; }
    void SetPosition(float x, float y) override { self_->SetPosition(x, y); }
    void SetDirection(float degrees) override { self_->SetDirection(degrees); }
    bool IsFree(float x, float y) override {
        return checkAll_ ? Place_Empty(self_, x, y) : Place_Free(self_, x, y);
    }

private:
    CObjectInstance* self_;
    bool checkAll_;
};

template <bool (*Step)(IMotionAgent&, float, float, float)>
void PlannerStep(CObjectInstance* self, VMValue* args) {
    if (!self) return;
    float x = ActionFloat(args, 0), y = ActionFloat(args, 1);
    Action_RelativePoint(self, &x, &y);
    CActionAgent agent(self, ActionFlag(args, 3));
    Step(agent, x, y, ActionFloat(args, 2));
}

}  // namespace

ACTION_BUILTIN(F_ActionPath) {
    if (!self) return;
    self->StartPath(ActionRounded(args, 0), ActionFloat(args, 1), 1.0f, 0.0f,
                    ActionReal(args, 3) < 0.5, ActionRounded(args, 2));
}

ACTION_BUILTIN(F_ActionPathEnd) {
    if (self) self->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}

ACTION_BUILTIN(F_ActionPathPosition) {
    if (self) self->SetPathPosition(Action_RelativeValue(self->pathPosition, ActionFloat(args, 0)));
}

ACTION_BUILTIN(F_ActionPathSpeed) {
    if (self) self->SetPathSpeed(Action_RelativeValue(self->pathSpeed, ActionFloat(args, 0)));
}

ACTION_BUILTIN(F_ActionLinearStep) {
    PlannerStep<MP_LinearStep>(self, args);
}

ACTION_BUILTIN(F_ActionPotentialStep) {
    PlannerStep<MP_PotentialStep>(self, args);
}
