// The first instance of a target that passes a test within an area, found through the
// collision index when it serves and by walking the target otherwise. Both give the same
// instance: the index only narrows the candidates, and among those that pass the first in
// the target's order (room order for all, object order for an object) wins.
#pragma once

#include "engine/room/collision_index.h"
#include "engine/room/instance_walk.h"

template <class Pass>
CObjectInstance* Instance_FindFirstNear(int32_t target, const SCollisionRect& area, Pass&& pass) {
    const bool all = target == kTargetAll;
    const bool object = target >= 0 && target < kTargetFirstInstanceId;
    // Family lists follow the links their instances joined under; after a change of links
    // only the lists themselves tell.
    if (!(all || (object && Object_FamilyEpoch() == 0))) return Instance_WalkTarget(target, pass);
    if (object && !Object_Lookup(target)) return nullptr;
    const std::vector<CObjectInstance*>* candidates = CollisionIndex_Candidates(area);
    if (!candidates) return Instance_WalkTarget(target, pass);
    CObjectInstance* best = nullptr;
    // Neighbours are mostly of one object: its family answer is kept for the next one.
    const CObjectType* lastListed = nullptr;
    bool lastInFamily = false;
    for (CObjectInstance* candidate : *candidates) {
        if (!Instance_IsLive(candidate)) continue;
        if (object) {
            if (candidate->ListedIn() != lastListed || !lastListed) {
                lastListed = candidate->ListedIn();
                lastInFamily = Instance_InFamily(candidate, target);
            }
            if (!lastInFamily) continue;
        }
        // Only an instance earlier in the order can replace the best so far.
        if (best && !(all ? CollisionIndex_RoomRank(candidate) < CollisionIndex_RoomRank(best)
                          : candidate->JoinStamp() < best->JoinStamp()))
            continue;
        if (pass(candidate)) best = candidate;
    }
    return best;
}
