// Instance queries: first-instance walks, counting, finding, nearest and distances.
#include "engine/room/instance_queries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/object/instance_changes.h"
#include "engine/room/collision.h"
#include "engine/room/collision_sides.h"
#include "engine/room/indexed_walk.h"

namespace {

// The area bounds every box the test can accept.
template <class Test>
int32_t FindFirst(CObjectInstance* self, int32_t target, bool notSelf, const SCollisionRect& area,
                  Test&& test) {
    // Stays null without notSelf, so the test below then skips no instance.
    const CObjectInstance* skip = notSelf ? self : nullptr;
    // A target that is self's own id could only match the skipped instance, so the search is not
    // started.
    if (skip && target >= kTargetFirstInstanceId && target == skip->id) return kTargetNoone;
    return Instance_IdOrNoone(Instance_FindFirstNear(
        target, area, [&](CObjectInstance* at) { return at != skip && test(at); }));
}

// The instance -1 and -2 name, when present.
CObjectInstance* SelfOrOther(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    // Answers null for targets other than -1 and -2 too, so callers check for those two before
    // relying on it.
    return target == kTargetSelf ? self : target == kTargetOther ? other : nullptr;
}

// Walks the target for the best squared distance under the rule.
template <class Better>
int32_t Extreme(double x, double y, int32_t target, float start, Better&& better) {
    // An id finds noone even when its instance is live; only all and object indices are compared
    // by distance.
    if (target >= kTargetFirstInstanceId) return kTargetNoone;
    const bool roomOrder = target == kTargetAll;
    float best = start;
    CObjectInstance* found = nullptr;
    Instance_WalkTarget(target, [&](CObjectInstance* at) {
        const double dx = static_cast<double>(at->x) - x, dy = static_cast<double>(at->y) - y;
        const double d = dx * dx + dy * dy;
        // The room walk compares the double distance, the object walk its float.
        if (roomOrder ? better(static_cast<double>(best), d)
                      : better(best, static_cast<float>(d))) {
            // The float kept here decides ties. Two instances 4096 across and 1 down both give
            // 16777217, stored as 16777216. For the furthest, the room walk finds 16777217 greater
            // and takes the second, while the object walk compares equal floats and keeps the
            // first.
            best = static_cast<float>(d);
            found = at;
        }
        // Returning false keeps the walk going, since a later instance may still be better.
        return false;
    });
    return Instance_IdOrNoone(found);
}

// Signed gap to a range whose two ends count as inside: for 10 to 20, a point at 5 gives -5, at 25
// gives 5 and at 20 gives 0. The caller squares it, so the sign does not matter.
double AxisGap(double at, int32_t low, int32_t high) {
    if (at < low) return at - low;
    if (at > high) return at - high;
    return 0.0;
}

// Widened to 64 bits because the difference of two int32_t edges can overflow. Ranges 0 to 10 and
// 15 to 20 give -5, or 5 when swapped; ranges sharing an edge value give 0, while 0 to 10 and 11
// to 20 give -1.
int64_t BoxGap(int32_t aLow, int32_t aHigh, int32_t bLow, int32_t bHigh) {
    if (aHigh < bLow) return static_cast<int64_t>(aHigh) - bLow;
    if (bHigh < aLow) return static_cast<int64_t>(aLow) - bHigh;
    return 0;
}

}  // namespace

int32_t Collision_FindPoint(CObjectInstance* self, double x, double y, int32_t target, bool precise,
                            bool notSelf) {
    return FindFirst(self, target, notSelf, CollisionIndex_PointArea(x, y),
                     [&](CObjectInstance* at) { return at->CollisionPoint(x, y, precise); });
}

int32_t Collision_FindRectangle(CObjectInstance* self, double x1, double y1, double x2, double y2,
                                int32_t target, bool precise, bool notSelf) {
    return FindFirst(
        self, target, notSelf, CollisionIndex_AreaOf(x1, y1, x2, y2),
        [&](CObjectInstance* at) { return at->CollisionRectangle(x1, y1, x2, y2, precise); });
}

int32_t Collision_FindEllipse(CObjectInstance* self, double x1, double y1, double x2, double y2,
                              int32_t target, bool precise, bool notSelf) {
    return FindFirst(
        self, target, notSelf, CollisionIndex_AreaOf(x1, y1, x2, y2),
        [&](CObjectInstance* at) { return at->CollisionEllipse(x1, y1, x2, y2, precise); });
}

int32_t Collision_FindCircle(CObjectInstance* self, double x, double y, double r, int32_t target,
                             bool precise, bool notSelf) {
    // A circle at (10, 20) with r 5 becomes the ellipse in the corners (5, 15) and (15, 25).
    return Collision_FindEllipse(self, x - r, y - r, x + r, y + r, target, precise, notSelf);
}

int32_t Collision_FindLine(CObjectInstance* self, double x1, double y1, double x2, double y2,
                           int32_t target, bool precise, bool notSelf) {
    return FindFirst(
        self, target, notSelf, CollisionIndex_AreaOf(x1, y1, x2, y2),
        [&](CObjectInstance* at) { return at->CollisionLine(x1, y1, x2, y2, precise); });
}

bool CNearLineQueries::Gather(CObjectInstance* self, int32_t target, const SCollisionRect& area) {
    // Cleared before the early returns, so a failed gathering also drops the previous one and
    // Covers answers false.
    gathered_ = false;
    count_ = 0;
    if (!Instance_IndexServes(target)) return false;
    all_ = target == kTargetAll;
    if (!all_ && !Object_Lookup(target)) return false;
    const std::vector<CObjectInstance*>* candidates = CollisionIndex_Candidates(area);
    if (!candidates) return false;
    bool fits = true;
    Instance_EachLiveCandidate(*candidates, target, [&](CObjectInstance* candidate) {
        // Self is left out before the count is checked, so it takes none of the kept places.
        if (candidate == self) return;
        // Exactly kKept candidates fit; one more makes the whole gathering fail, since a partial
        // list could miss the first instance. The remaining candidates are still visited but fall
        // through here.
        if (count_ == kKept) {
            fits = false;
            return;
        }
        float* sides = sides_[count_];
        if (candidate->skeleton || candidate->bboxDirty) {
            // Comparisons with a value that is not a number are false, so FindLine's rejection
            // never skips this candidate and its own line test decides.
            sides[0] = sides[1] = sides[2] = sides[3] = std::nanf("");
        } else {
            const SBoxSides box = Collision_Sides(candidate);
            sides[0] = box.left;
            sides[1] = box.top;
            sides[2] = box.rightEnd;
            sides[3] = box.bottomEnd;
        }
        // near_ and sides_ share the index, so the count moves on only after both are filled.
        near_[count_++] = candidate;
    });
    area_ = area;
    gathered_ = fits;
    return fits;
}

bool CNearLineQueries::Covers(const SCollisionRect& area) const {
    // Shared edges count as covered: with 0 to 100 gathered on an axis, 20 to 100 is served and 20
    // to 101 is not.
    return gathered_ && area.left >= area_.left && area.top >= area_.top &&
           area.right <= area_.right && area.bottom <= area_.bottom;
}

// Does not look at gathered_, so Covers must have answered true for the line's area first; after a
// failed gathering the arrays may hold only part of the candidates.
int32_t CNearLineQueries::FindLine(double x1, double y1, double x2, double y2) const {
    // Most of the candidates lie beside the line: their boxes, which nothing changes while the
    // gathering serves, reject it without the test (one not a number never does).
    const double xmin = std::min(x1, x2), ymin = std::min(y1, y2);
    const double xmax = std::max(x1, x2), ymax = std::max(y1, y2);
    CObjectInstance* best = nullptr;
    for (int k = 0; k < count_; ++k) {
        const float* sides = sides_[k];
        // The far sides are exclusive and the near ones inclusive. A box from 10 to 20 has sides
        // 10 and 21: a line starting at x 20.5 is still tested and one starting at 21 is skipped,
        // while one ending at 10 is tested.
        if (xmin >= sides[2] || sides[0] > xmax || ymin >= sides[3] || sides[1] > ymax) continue;
        CObjectInstance* candidate = near_[k];
        // Candidates are not taken to come in the target's order, so the earliest hit is kept. One
        // that is not earlier than the best could not become the answer, and its costlier line
        // test is spared.
        if (best && !Instance_EarlierInOrder(candidate, best, all_)) continue;
        if (candidate->CollisionLine(x1, y1, x2, y2, true)) best = candidate;
    }
    return Instance_IdOrNoone(best);
}

int32_t Instance_Position(double x, double y, int32_t target) {
    // With notSelf false the null self is never used for skipping.
    return Collision_FindPoint(nullptr, x, y, target, true, false);
}

bool Position_Empty(double x, double y) {
    return Instance_Position(x, y, kTargetAll) == kTargetNoone;
}

bool Position_Meeting(CObjectInstance* self, CObjectInstance* other, double x, double y,
                      int32_t target) {
    if (target == kTargetSelf || target == kTargetOther) {
        CObjectInstance* named = SelfOrOther(self, other, target);
        if (!named) return false;
        // The walks treat -1 and -2 as object indices and find nothing, so the named instance goes
        // on as its id.
        target = named->id;
    }
    return Instance_Position(x, y, target) != kTargetNoone;
}

int32_t F_InstanceNumber_Direct(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    if (target == kTargetSelf || target == kTargetOther)
        return Instance_IsLive(SelfOrOther(self, other, target)) ? 1 : 0;
    if (target < kTargetAll) return 0;
    int32_t count = 0;
    Instance_WalkTarget(target, [&](CObjectInstance*) {
        ++count;
        return false;
    });
    // Only an exact objectIndex match is added, so an instance changed into a descendant of the
    // target gets no extra count here. With two live instances listed and a third just changed
    // into the object, the answer is 3.
    if (target >= 0 && target < kTargetFirstInstanceId) {
        // Changed into the object during this stage: not yet in its lists. One changed back
        // into an object whose lists still hold it is counted there only.
        for (CObjectInstance* changed : Run_ObjectChanges().Items())
            if (changed->objectIndex == target && Instance_IsLive(changed) &&
                !Instance_InFamily(changed, target))
                ++count;
    }
    return count;
}

int32_t Instance_Find(int32_t target, int32_t n) {
    if (n < 0 || target < kTargetAll || target == kTargetSelf || target == kTargetOther)
        return kTargetNoone;
    // An id names a single instance, so only n 0 can find it.
    if (target >= kTargetFirstInstanceId && n != 0) return kTargetNoone;
    int32_t seen = 0;
    // The count is compared before it grows: for n 2 the first two visits compare 0 and 1, and the
    // third matches and ends the walk. A shorter walk gives null, hence noone.
    return Instance_IdOrNoone(
        Instance_WalkTarget(target, [&](CObjectInstance*) { return seen++ == n; }));
}

bool F_InstanceExists_Direct(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    if (target == kTargetSelf || target == kTargetOther)
        return Instance_IsLive(SelfOrOther(self, other, target));
    if (target != kTargetAll && target < 0) return false;
    // The visitor accepts the first live instance, so the walk ends there.
    if (Instance_WalkTarget(target, [](CObjectInstance*) { return true; })) return true;
    // The activation changes are searched for object indices only; for all and for ids the walk's
    // answer is final.
    if (target < 0 || target >= kTargetFirstInstanceId) return false;
    for (CObjectInstance* changed : Run_ActivationChanges().Items())
        if (changed->objectIndex == target && Instance_IsLive(changed)) return true;
    return false;
}

int32_t Instance_Nearest(double x, double y, int32_t target) {
    // The strict comparison from FLT_MAX never accepts a distance that is not a number.
    return Extreme(x, y, target, FLT_MAX, [](auto best, auto d) { return best > d; });
}

int32_t Instance_Furthest(double x, double y, int32_t target) {
    // Starting below zero lets an instance exactly at the point, at distance 0, be found.
    return Extreme(x, y, target, -1.0f, [](auto best, auto d) { return d > best; });
}

double Distance_ToPoint(CObjectInstance* self, double x, double y) {
    if (!self) return kNoDistance;
    // The box may be stale, so it is refreshed before its edges are read.
    self->RefreshBoundingBox();
    const double dx = AxisGap(x, self->bboxLeft, self->bboxRight);
    const double dy = AxisGap(y, self->bboxTop, self->bboxBottom);
    // For a box from 0 to 10 on both axes, the point (13, 14) has gaps 3 and 4 and so distance 5.
    return std::sqrt(dx * dx + dy * dy);
}

float Instance_BoxDistance(CObjectInstance* a, CObjectInstance* b) {
    // Only a has to be live; b is checked for null alone, so the order of the arguments matters.
    if (!a || !b || a == b || !Instance_IsLive(a)) return static_cast<float>(kNoDistance);
    a->RefreshBoundingBox();
    b->RefreshBoundingBox();
    const auto dx =
        static_cast<double>(BoxGap(a->bboxLeft, a->bboxRight, b->bboxLeft, b->bboxRight));
    const auto dy =
        static_cast<double>(BoxGap(a->bboxTop, a->bboxBottom, b->bboxTop, b->bboxBottom));
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

double Distance_ToObject(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    if (!self) return kNoDistance;
    // Other is measured directly because the walk would read -2 as an object index.
    if (target == kTargetOther) return Instance_BoxDistance(other, self);
    if (target < kTargetAll) return kNoDistance;
    // Also the upper limit: an instance farther away than this does not raise the answer.
    float least = static_cast<float>(kNoDistance);
    Instance_WalkTarget(target, [&](CObjectInstance* at) {
        // When the walk reaches self the box distance is kNoDistance rather than 0, so self never
        // counts as its own nearest.
        least = std::min(least, Instance_BoxDistance(at, self));
        return false;
    });
    return least;
}
