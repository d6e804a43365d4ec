// Placing queries over the current room.
#include "engine/room/placing.h"

#include <cmath>

#include "engine/room/collision.h"
#include "engine/room/family_version.h"
#include "engine/room/indexed_walk.h"

namespace {

// Self moved to a place for the test and back afterwards.
template <class Test>
auto AtPlace(CObjectInstance* self, float x, float y, Test&& test) {
    const float savedX = self->x, savedY = self->y;
    // Its scope spans both SetPosition calls: it is built before self leaves its place and
    // destroyed only after self is back.
    const CFamilyVersionHold hold(self);
    self->SetPosition(x, y);
    // The answer is kept in a local so that self is moved back before it is returned; the test
    // must therefore do all its work while self stands at (x, y).
    auto result = test();
    self->SetPosition(savedX, savedY);
    return result;
}

// Self's box as the instance test takes it (a skeleton's posed bounds in its place): only
// instances overlapping it can collide with self.
SCollisionRect BoxArea(CObjectInstance* self) {
    // The order matters: the skeleton's bounds go in first, then the box is refreshed, then its
    // sides are read. Callers ask from inside AtPlace's test, so the box is that of the tried
    // place.
    Collision_ApplySkeletonBounds(self);
    self->RefreshBoundingBox();
    return {self->bboxLeft, self->bboxTop, self->bboxRight, self->bboxBottom};
}

bool PlaceClear(CObjectInstance* self, double x, double y, bool solidOnly) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    // Without a current room or without self nothing can block, so the place counts as clear.
    if (!room || !self) return true;
    auto blocks = [&](CObjectInstance* at) {
        return (!solidOnly || at->solid) && Collision_Instances(self, at, true);
    };
    return AtPlace(self, static_cast<float>(x), static_cast<float>(y), [&] {
        // A null answer means no candidate list to go by, and the whole active list is walked
        // below; an empty list is an answer, and leaves the place clear.
        if (const auto* candidates = CollisionIndex_Candidates(BoxArea(self))) {
            for (CObjectInstance* at : *candidates)
                if (blocks(at)) return false;
            return true;
        }
        for (CObjectInstance* at = room->active.first; at; at = at->next)
            if (blocks(at)) return false;
        return true;
    });
}

}  // namespace

int32_t Instance_Place(CObjectInstance* self, double x, double y, int32_t target) {
    if (!self) return kTargetNoone;
    // Floor rounds down for negatives too: 3.7 tests at 3, and -0.5 at -1.
    return AtPlace(self, static_cast<float>(std::floor(x)), static_cast<float>(std::floor(y)), [&] {
        return Instance_IdOrNoone(
            Instance_FindFirstNear(target, BoxArea(self), [&](CObjectInstance* candidate) {
                return Collision_Instances(self, candidate, true);
            }));
    });
}

bool Place_Meeting(CObjectInstance* self, CObjectInstance* other, double x, double y,
                   int32_t target) {
    if (!self) return false;
    // Self is checked above because its id is read here. A missing other turns the target into
    // noone.
    if (target == kTargetSelf) target = self->id;
    if (target == kTargetOther) target = other ? other->id : kTargetNoone;
    return Instance_Place(self, x, y, target) != kTargetNoone;
}

bool Place_Empty(CObjectInstance* self, double x, double y) {
    return PlaceClear(self, x, y, false);
}

bool Place_Free(CObjectInstance* self, double x, double y) {
    return PlaceClear(self, x, y, true);
}

bool Place_IsFree(CObjectInstance* self, double x, double y, int32_t target, bool all) {
    // For all, x = 3.7 is tested at 3.7; any other target is tested at 3. A null self is free
    // either way.
    if (target == kTargetAll) return all ? Place_Empty(self, x, y) : Place_Free(self, x, y);
    return Instance_Place(self, x, y, target) == kTargetNoone;
}
