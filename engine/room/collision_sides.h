// The first step of the box tests: the area, or the other instance's box, rejected against the
// integer box.
#pragma once

#include <cstdint>

#include "engine/object/object_instance.h"
#include "engine/sprite/sprite_skeleton.h"

// Box sides as the tests compare them: floats, with right + 1 and bottom + 1 formed without
// overflowing at the end of the int range.
struct SBoxSides {
    float left, top, rightEnd, bottomEnd;
};
inline SBoxSides Collision_Sides(const CObjectInstance* instance) {
    return {static_cast<float>(instance->bboxLeft), static_cast<float>(instance->bboxTop),
            static_cast<float>(static_cast<int64_t>(instance->bboxRight) + 1),
            static_cast<float>(static_cast<int64_t>(instance->bboxBottom) + 1)};
}

// The box as it stands rejects the area, or the instance is destroyed.
inline bool Collision_BoxRejects(const CObjectInstance* instance, double xmin, double ymin,
                                 double xmax, double ymax) {
    const SBoxSides box = Collision_Sides(instance);
    return xmin >= box.rightEnd || box.left > xmax || ymin >= box.bottomEnd || box.top > ymax ||
           instance->markedDestroyed;
}

// The two integer boxes share no pixel.
inline bool Collision_BoxesApart(const CObjectInstance* a, const CObjectInstance* b) {
    return !(b->bboxLeft <= a->bboxRight && a->bboxLeft <= b->bboxRight &&
             b->bboxTop <= a->bboxBottom && a->bboxTop <= b->bboxBottom);
}

// The same known without the instance test's first steps: only boxes that are up to date and
// that no skeleton sets answer; false means ask the test. Once some sprite is skeletal, an
// instance without a state may still have to make one (its sprite turned skeletal after it
// took it), so its settled box cannot answer either.
inline bool Collision_SettledBoxesApart(const CObjectInstance* a, const CObjectInstance* b) {
    return !Sprite_AnySkeletonMade() && !a->skeleton && !b->skeleton && !a->bboxDirty &&
           !b->bboxDirty && Collision_BoxesApart(a, b);
}
