// What the rest of the runner asks of skeletal sprites: animation states for instances, and
// the bounding-polygon collision tests of instances that have one; with the runtime's host.
#include <cmath>
#include <memory>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_host.h"
#include "engine/code/value_rules.h"
#include "engine/host/skeletal/skeletal.h"
#include "engine/object/collision_shapes.h"
#include "engine/object/object_instance.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_table.h"

namespace {

// Connects the rest of the runner to skeletal sprites. Skeleton_InstallServices registers the
// maker of sprite skeletons, the runtime's host callbacks and the hooks through which instances
// make, copy, release and measure their animation states. Collision code goes through the object
// from Skeleton_Collisions, which turns an instance into a place (frame, position, scales, angle)
// and passes it with the shape to the instance's state. The services must be installed before
// sprites load skeletons, since Skeleton_Of relies on the type the maker builds.
CSkeletonAnimationState* MakeState(int32_t sprite) {
    const CSprite* s = Sprite_Data(sprite);
    const CSkeletonAnimationData* data = s ? Skeleton_Of(*s) : nullptr;
    return data && data->IsValid() ? new CSkeletonAnimationState(*data) : nullptr;
}

// The constructor already sets up a fresh state; CopyFrom then sets it up again and brings over
// tracks, skin, attachments, mixes and pose. The new state belongs to the caller.
CSkeletonAnimationState* CopyState(const CSkeletonAnimationState& source) {
    auto* state = new CSkeletonAnimationState(source.Shared(), source.Source());
    state->CopyFrom(source);
    return state;
}

int32_t StateFrames(const CSkeletonAnimationState& state) {
    return state.FrameCount();
}

// The instance's frame (its image index truncated), position, scales and angle.
SSkeletonPlace Place(const CObjectInstance& instance) {
    SSkeletonPlace at;
    // Cutting the fraction off first hands the conversion a whole number: 3.9 gives frame 3.
    at.frame = Real_ToInt32(std::trunc(static_cast<double>(instance.imageIndex)));
    at.x = instance.x;
    at.y = instance.y;
    at.xscale = instance.imageXScale;
    at.yscale = instance.imageYScale;
    at.angle = instance.imageAngle;
    return at;
}

// Holds no data of its own, so one object serves all instances. Except for Bounds, the tests use
// instance.skeleton without a null check: call them only for an instance that has a state.
class CSkeletonCollisions : public ICollisionSkeletons {
public:
    bool Bounds(CObjectInstance& instance, SCollisionRect* box) override {
        int32_t b[4];
        // On false the caller's box is left untouched.
        if (!instance.skeleton || !instance.skeleton->GetBoundingBox(b, Place(instance)))
            return false;
        *box = {b[0], b[1], b[2], b[3]};
        return true;
    }
    bool Point(CObjectInstance& instance, double px, double py) override {
        return instance.skeleton->PointCollision(Place(instance), static_cast<float>(px),
                                                 static_cast<float>(py));
    }
    bool Rectangle(CObjectInstance& instance, double x1, double y1, double x2, double y2) override {
        return instance.skeleton->RectangleCollision(Place(instance), static_cast<float>(x1),
                                                     static_cast<float>(y1), static_cast<float>(x2),
                                                     static_cast<float>(y2));
    }
    bool Ellipse(CObjectInstance& instance, const SCollisionRect& r) override {
        const int32_t rect[4] = {r.left, r.top, r.right, r.bottom};
        return instance.skeleton->EllipseCollision(Place(instance), rect);
    }
    bool Line(CObjectInstance& instance, double x1, double y1, double x2, double y2) override {
        return instance.skeleton->LineCollision(Place(instance), static_cast<float>(x1),
                                                static_cast<float>(y1), static_cast<float>(x2),
                                                static_cast<float>(y2));
    }
    bool Instances(CObjectInstance& instance, CObjectInstance& other) override {
        if (other.skeleton)
            return instance.skeleton->SkeletonCollision(Place(instance), *other.skeleton,
                                                        Place(other));
        // A mask index of 0 or more wins over the sprite: mask -1 with sprite 7 tests against
        // sprite 7.
        const CSprite* mask =
            Sprite_Data(other.maskIndex >= 0 ? other.maskIndex : other.spriteIndex);
        if (!mask) return false;
        const int32_t box[4] = {other.bboxLeft, other.bboxTop, other.bboxRight, other.bboxBottom};
        return instance.skeleton->SpriteCollision(Place(instance), *mask, box, Place(other));
    }
};

}  // namespace

// The sprites hold their skeletons through the interface; every one is made here.
CSkeletonAnimationData* Skeleton_Of(const CSprite& sprite) {
    // The cast is unchecked, so it holds only while the maker installed below builds exactly this
    // type. A null skeleton stays null.
    return static_cast<CSkeletonAnimationData*>(sprite.Skeleton());
}

ICollisionSkeletons& Skeleton_Collisions() {
    static CSkeletonCollisions collisions;
    return collisions;
}

void Skeleton_InstallServices() {
    Sprite_SetSkeletonMaker([]() -> std::unique_ptr<ISpriteSkeleton> {
        return std::make_unique<CSkeletonAnimationData>();
    });
    SkeletonHost_Install();
    // The screen runs y down: poses that are only collided with, never drawn, must agree with
    // the drawn ones.
    skel::SetYDown(true);
    SInstanceSkeletonHooks& hooks = Instance_SkeletonHooks();
    hooks.make = MakeState;
    hooks.copy = CopyState;
    // Release, not a plain delete: a state in the middle of its own update event must outlive that
    // event.
    hooks.release = CSkeletonAnimationState::Release;
    hooks.frameCount = StateFrames;
}
