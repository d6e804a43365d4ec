// Instances as motion-planning agents and grid occupants.
#include "engine/room/motion_instances.h"

#include <memory>

#include "engine/motion/motion_functions.h"
#include "engine/motion/motion_grid.h"
#include "engine/motion/motion_planner.h"
#include "engine/room/collision.h"
#include "engine/room/instance_walk.h"
#include "engine/room/placing.h"

namespace {

// Lets the motion planner steer an instance: position and direction are read from it and written
// through to it at each call, with no copy kept here.
class CInstanceAgent : public IMotionAgent {
public:
    CInstanceAgent(CObjectInstance* self, int target, bool checkAll)
        : self_(self), target_(target), checkAll_(checkAll) {}
    float X() const override { return self_->x; }
    float Y() const override { return self_->y; }
    float Direction() const override { return self_->direction; }
    void SetPosition(float x, float y) override { self_->SetPosition(x, y); }
    void SetDirection(float degrees) override { self_->SetDirection(degrees); }
    // The target and checkAll fixed at construction decide what blocks the agent at each place
    // asked about.
    bool IsFree(float x, float y) override { return Place_IsFree(self_, x, y, target_, checkAll_); }

private:
    // Not owned; the instance must outlive the agent.
    CObjectInstance* self_;
    int target_;
    bool checkAll_;
};

class CInstanceOccupant : public IGridOccupant {
public:
    explicit CInstanceOccupant(CObjectInstance* instance) : instance_(instance) {}
    void GetBoundingBox(int* left, int* top, int* right, int* bottom) override {
        // The edges are read right after this, so a stale box must be brought up to date first.
        instance_->RefreshBoundingBox();
        *left = instance_->bboxLeft;
        *top = instance_->bboxTop;
        *right = instance_->bboxRight;
        *bottom = instance_->bboxBottom;
    }
    bool CollidesWithRectangle(int x1, int y1, int x2, int y2) override {
        // The test is precise whatever flag AddInstances passes to the grid.
        return instance_->CollisionRectangle(x1, y1, x2, y2, true);
    }

private:
    CObjectInstance* instance_;
};

void AddInstances(CGrid& grid, CObjectInstance* self, CObjectInstance* other, int target,
                  bool precise) {
    auto add = [&](CObjectInstance* instance) {
        // The occupant lives only for this one AddInstance call.
        CInstanceOccupant occupant(instance);
        grid.AddInstance(occupant, precise);
        return false;
    };
    // Self and other are added directly, without the walk's live test, since the walk would take
    // -1 and -2 for object indices.
    if (target == kTargetSelf || target == kTargetOther) {
        CObjectInstance* named = target == kTargetSelf ? self : other;
        if (named) add(named);
        return;
    }
    Instance_WalkTarget(target, add);
}

}  // namespace

std::unique_ptr<IMotionAgent> Room_MotionAgent(CObjectInstance* self, int target, bool checkAll) {
    // Without an instance there is no agent, so the caller has to expect null.
    if (!self) return nullptr;
    return std::make_unique<CInstanceAgent>(self, target, checkAll);
}

// Connects the motion code to the room through its hooks; it has to run before the motion
// functions can reach instances this way.
void Room_InstallMotionHooks() {
    SMotionHooks& hooks = MP_Hooks();
    hooks.agentFor = Room_MotionAgent;
    hooks.addInstances = AddInstances;
}
