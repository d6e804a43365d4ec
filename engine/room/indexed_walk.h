// The first instance of a target that passes a test within an area, found through the
// collision index when it serves and by walking the target otherwise. Both give the same
// instance: the index only narrows the candidates, and among those that pass the first in
// the target's order (room order for all, object order for an object) wins.
#pragma once

#include "engine/room/collision_index.h"
#include "engine/room/instance_walk.h"

// Whether the index can narrow the target's candidates: all, or an object while the family
// lists follow the links their instances joined under (after a change of links only the lists
// themselves tell).
inline bool Instance_IndexServes(int32_t target) {
    return target == kTargetAll ||
           (target >= 0 && target < kTargetFirstInstanceId && Object_FamilyEpoch() == 0);
}

// Calls take(candidate) for each live candidate of the target in the index's order; for an
// object only its family's.
template <class Take>
void Instance_EachLiveCandidate(const std::vector<CObjectInstance*>& candidates, int32_t target,
                                Take&& take) {
    const bool object = target != kTargetAll;
    // Neighbours are of a few objects, mostly one beside another: the family answers of the
    // last few objects met are kept, the oldest given up for a new one.
    constexpr int kKept = 4;
    const CObjectType* listed[kKept] = {};
    bool inFamily[kKept] = {};
    int next = 0;
    for (CObjectInstance* candidate : candidates) {
        if (!Instance_IsLive(candidate)) continue;
        if (object) {
            const CObjectType* type = candidate->ListedIn();
            int k = 0;
            while (k < kKept && (listed[k] != type || !type))
                ++k;
            if (k == kKept) {
                k = next;
                next = (next + 1) % kKept;
                listed[k] = type;
                inFamily[k] = Instance_InFamily(candidate, target);
            }
            if (!inFamily[k]) continue;
        }
        take(candidate);
    }
}

// Whether the candidate comes before the best so far in the target's order.
inline bool Instance_EarlierInOrder(CObjectInstance* candidate, CObjectInstance* best, bool all) {
    return all ? CollisionIndex_RoomRank(candidate) < CollisionIndex_RoomRank(best)
               : candidate->JoinStamp() < best->JoinStamp();
}

template <class Pass>
CObjectInstance* Instance_FindFirstNear(int32_t target, const SCollisionRect& area, Pass&& pass) {
    if (!Instance_IndexServes(target)) return Instance_WalkTarget(target, pass);
    const bool all = target == kTargetAll;
    if (!all && !Object_Lookup(target)) return nullptr;
    const std::vector<CObjectInstance*>* candidates = CollisionIndex_Candidates(area);
    if (!candidates) return Instance_WalkTarget(target, pass);
    CObjectInstance* best = nullptr;
    Instance_EachLiveCandidate(*candidates, target, [&](CObjectInstance* candidate) {
        // Only an instance earlier in the order can replace the best so far.
        if (best && !Instance_EarlierInOrder(candidate, best, all)) return;
        if (pass(candidate)) best = candidate;
    });
    return best;
}
