#include "game/character/kept_answers.h"

#include <vector>

#include "engine/object/object_instance.h"
#include "engine/room/collision_index.h"
#include "engine/room/family_version.h"
#include "engine/room/instance_queries.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

// An item asks up to nine a step: four sides, the floor a pixel up or within, its place among
// the solids, the lava by rectangle and point.
constexpr int kQueries = 10;

struct SKeptAnswers {
    const CObjectInstance* self = nullptr;
    uint64_t version = 0;
    int count = 0, next = 0;
    SKeptQuery queries[kQueries] = {};
    bool found[kQueries] = {};
    uint64_t clocks[kQueries] = {};  // the areas' clock each was last known to stand at
    // Its areas, worked out at the first look at the marks: a thing on the move asks each
    // query once.
    SFamilyArea areas[kQueries] = {};
};

namespace {
constexpr uint8_t kAreaUnread = 0xFF;
}  // namespace

namespace {

// Instances share the slots by their id: one that takes another's slot puts its answers out
// (they are asked again), which keeps the look-up a few instructions. Ids are given in turn,
// so the things of one level, made together, each have a slot of their own (by address, two
// of them could share one for the whole level and ask everything every step).
constexpr int kSlotShift = 11;

SKeptAnswers& SlotOf(const CObjectInstance* self) {
    static std::vector<SKeptAnswers> slots(size_t{1} << kSlotShift);
    constexpr uint32_t kMask = (uint32_t{1} << kSlotShift) - 1;
    return slots[static_cast<uint32_t>(self->id) & kMask];
}

// The families whose instances the kept queries ask about.
bool Watched(int object) {
    return object == res::object::oSolid || object == res::object::oLava;
}

uint64_t Version() {
    // Watched once for each list of watched families (a test may have set another).
    static uint32_t watched = 0;
    if (watched != FamilyVersion_Watched()) {
        FamilyVersion_Watch(res::object::oSolid);
        FamilyVersion_Watch(res::object::oLava);
        watched = FamilyVersion_Watched();
    }
    return FamilyVersion_Current();
}

// The builtin's answer, kept; through the table's call where the builtin is not the engine's.
template <class Find, class Call>
bool KeptMeets(CObjectInstance* self, const SKeptQuery& query, gm::Name builtin, Find&& find,
               Call&& call) {
    if (!Watched(query.object)) return call();
    CKeptAnswers kept(self);
    bool found;
    if (kept.Find(query, &found)) return found;
    {
        const gm::DirectBuiltin direct(builtin);
        if (direct.Bound()) {
            found = find() > 0;
            kept.Keep(query, found);
            return found;
        }
    }
    return call();
}

}  // namespace

SCollisionRect SKeptQuery::Area() const {
    if (kind == kPoint) return CollisionIndex_PointArea(a, b);
    // The line's ends are rounded, which the area's pixel around takes in.
    return CollisionIndex_AreaOf(a, b, c, d);
}

CKeptAnswers::CKeptAnswers(const CObjectInstance* self)
    : self_(self), version_(Version()), marks_(FamilyVersion_Marks()), kept_(&SlotOf(self)) {}

bool CKeptAnswers::Find(const SKeptQuery& query, bool* found) {
    stale_ = -1;
    if (version_ == 0 || kept_->self != self_ || kept_->version != version_) return false;
    for (int k = 0; k < kept_->count; ++k) {
        if (kept_->queries[k] == query) {
            uint64_t& since = kept_->clocks[k];
            if (since != marks_.clock) {
                SFamilyArea& area = kept_->areas[k];
                if (area.count == kAreaUnread) area = FamilyVersion_Area(query.Area());
                if (!FamilyVersion_AreaStands(marks_, area, since)) {
                    stale_ = k;
                    return false;
                }
                // It stands now: the next ask looks at the marks only once there are newer ones.
                since = marks_.clock;
            }
            *found = kept_->found[k];
            return true;
        }
    }
    return false;
}

void CKeptAnswers::Keep(const SKeptQuery& query, bool found) {
    if (version_ == 0) return;
    int k = stale_;
    stale_ = -1;
    if (kept_->self != self_ || kept_->version != version_) {
        kept_->self = self_;
        kept_->version = version_;
        kept_->count = kept_->next = 0;
        k = -1;
    }
    if (k < 0 || !(kept_->queries[k] == query)) {
        k = kept_->count < kQueries ? kept_->count++ : kept_->next;
        kept_->next = (k + 1) % kQueries;
    }
    if (!(kept_->queries[k] == query)) kept_->areas[k].count = kAreaUnread;
    kept_->queries[k] = query;
    kept_->found[k] = found;
    kept_->clocks[k] = marks_.clock;
}

bool Kept_MeetsRectangle(CObjectInstance* self, CObjectInstance* other, double x1, double y1,
                         double x2, double y2, int object) {
    return KeptMeets(
        self, {SKeptQuery::kRectangle, object, x1, y1, x2, y2}, "collision_rectangle",
        [&] { return Collision_FindRectangle(self, x1, y1, x2, y2, object, false, false); },
        [&] {
            return gm::Call(self, other, "collision_rectangle", {x1, y1, x2, y2, object, 0, 0})
                .Truth();
        });
}

bool Kept_MeetsPoint(CObjectInstance* self, CObjectInstance* other, double x, double y,
                     int object) {
    return KeptMeets(
        self, {SKeptQuery::kPoint, object, x, y, 0, 0}, "collision_point",
        [&] { return Collision_FindPoint(self, x, y, object, false, false); },
        [&] {
            return gm::Call(self, other, "collision_point", {x, y, object, 0, 0}).Truth();
        });
}
