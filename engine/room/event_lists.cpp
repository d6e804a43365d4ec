// The per-event object lists and the stage dispatchers over them.
#include "engine/room/event_lists.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/profile_markers.h"
#include "engine/code/value_rules.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_presence.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/room/collision.h"
#include "engine/room/collision_index.h"
#include "engine/room/collision_sides.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/sprite/sprite_skeleton.h"

namespace {

constexpr int kSubtypes = 256;
constexpr int kOtherOutsideRoom = 0;
constexpr int kOtherIntersectBoundary = 1;
constexpr int kOtherOutsideView = 40;
constexpr int kOtherViewBoundary = 50;

struct SCollisionPair {
    int first = 0, second = 0;
};

// The pairs come grouped by their first object, and a frozen world or a menu leaves most of
// those without instances: a stage passes their runs by reading this short table alone.
struct SPairRun {
    int first = 0;
    size_t begin = 0, end = 0;
};

struct SPairTables {
    std::vector<SCollisionPair> pairs;
    std::vector<SPairRun> runs;
};

// The objects with a handler for one (type, subtype), ascending, each once.
using SEventObjectList = std::vector<int>;

std::array<std::array<SEventObjectList, kSubtypes>, kEventTypeCount>& Lists() {
    static std::array<std::array<SEventObjectList, kSubtypes>, kEventTypeCount> lists;
    return lists;
}
// Counts the changes to the lists and pairs, so a place kept in them is known for theirs.
uint64_t g_listsVersion = 1;

// Where a walk of a list (or of the pair runs) may begin: every entry before it was found with
// its presence mark clear, under these counts. A frozen world leaves all but a few objects
// without instances, and most stages then pass their whole list in one look.
struct SKeptStart {
    uint64_t raised = 0, version = 0;
    size_t at = 0;
    size_t From() const {
        return raised == g_instancePresenceRaised && version == g_listsVersion ? at : 0;
    }
};
std::array<std::array<SKeptStart, kSubtypes>, kEventTypeCount>& ListStarts() {
    static std::array<std::array<SKeptStart, kSubtypes>, kEventTypeCount> starts;
    return starts;
}

// Scans entries from `from` for the first whose object has an instance (its first node),
// noting in `kept` where the scan's cleared entries end before anything can run.
template <class Index>
SLinkedNode<CObjectInstance>* FirstPresent(size_t from, size_t count, Index&& index,
                                           SKeptStart& kept, size_t* found) {
    const uint64_t raised = g_instancePresenceRaised;
    size_t clear = from;
    for (size_t k = from; k < count; ++k) {
        const int object = index(k);
        if (SLinkedNode<CObjectInstance>* first = Object_FirstInstanceNode(object)) {
            kept = {raised, g_listsVersion, clear};
            *found = k;
            return first;
        }
        if (clear == k && !Object_MayHaveInstances(object)) clear = k + 1;
    }
    kept = {raised, g_listsVersion, clear};
    *found = count;
    return nullptr;
}
// Built whole and never changed after: a stage walking one table keeps it alive while a
// handler builds the next.
using SPairTable = std::shared_ptr<const SPairTables>;
SPairTable& Pairs() {
    static SPairTable pairs = std::make_shared<const SPairTables>();
    return pairs;
}

void ClearType(int type) {
    ++g_listsVersion;
    for (SEventObjectList& list : Lists()[type])
        list.clear();
}

void ListSubtype(int type, int subtype) {
    ++g_listsVersion;
    SEventObjectList& list = Lists()[type][subtype];
    list.clear();
    for (int index = 0; index < Object_Count(); ++index) {
        const CObjectType* object = Object_Lookup(index);
        if (object && object->FindEvent(type, subtype)) list.push_back(index);
    }
}

bool Eligible(const CObjectInstance* instance, uint64_t snapshot) {
    return !instance->markedDestroyed && !instance->deactivated &&
           instance->creationStamp <= snapshot;
}

// Each eligible instance of an object's own list from the node on, the next node taken
// before acting.
template <class Act>
void WalkNodes(SLinkedNode<CObjectInstance>* node, uint64_t snapshot, Act&& act) {
    while (node) {
        auto* next = node->next;
        if (Eligible(node->value, snapshot)) act(node->value);
        node = next;
    }
}

template <class Act>
void WalkObject(int objectIndex, uint64_t snapshot, Act&& act) {
    WalkNodes(Object_FirstInstanceNode(objectIndex), snapshot, act);
}

// The copies a walk makes of its list (a handler may rebuild the lists), one for each depth of
// walks inside walks (a handler performing another stage's event), kept from walk to walk.
class CListCopies {
public:
    class CCopy {
    public:
        CCopy(CListCopies& copies, std::vector<int>::const_iterator begin,
              std::vector<int>::const_iterator end)
            : copies_(copies), objects_(copies.Take()) {
            objects_.assign(begin, end);
        }
        ~CCopy() { --copies_.depth_; }
        CCopy(const CCopy&) = delete;
        CCopy& operator=(const CCopy&) = delete;
        const std::vector<int>& Objects() const { return objects_; }

    private:
        CListCopies& copies_;
        std::vector<int>& objects_;
    };

private:
    // A deque keeps each depth's buffer where it is while deeper ones are added.
    std::vector<int>& Take() {
        if (depth_ == buffers_.size()) buffers_.emplace_back();
        return buffers_[depth_++];
    }
    std::deque<std::vector<int>> buffers_;
    size_t depth_ = 0;
};

// One for every kind of walk: a walk inside another takes the next depth whatever its kind.
CListCopies& ListCopies() {
    static CListCopies copies;
    return copies;
}

// Only a handler can change the lists, and none runs before the first listed object with an
// instance: the objects before it are passed over in the list itself, and the rest is copied.
template <class Act>
void WalkListed(int type, int subtype, uint64_t snapshot, Act&& act) {
    const SEventObjectList& listed = Lists()[type][subtype];
    SKeptStart& kept = ListStarts()[type][subtype];
    size_t at = 0;
    SLinkedNode<CObjectInstance>* first = FirstPresent(
        kept.From(), listed.size(), [&](size_t k) { return listed[k]; }, kept, &at);
    if (!first) return;
    const CListCopies::CCopy copy(ListCopies(), listed.begin() + std::ptrdiff_t(at), listed.end());
    WalkNodes(first, snapshot, act);
    const std::vector<int>& rest = copy.Objects();
    for (size_t k = 1; k < rest.size(); ++k)
        WalkObject(rest[k], snapshot, act);
}

bool HasShape(const CObjectInstance* instance) {
    SSpriteFacts facts;
    return Instance_SpriteFacts(instance->spriteIndex, &facts) ||
           Instance_SpriteFacts(instance->maskIndex, &facts);
}

// The instance's extent: its box when it has a shape, else its position.
void Extent(CObjectInstance* instance, float* left, float* top, float* right, float* bottom) {
    if (HasShape(instance)) {
        instance->RefreshBoundingBox();
        *left = static_cast<float>(instance->bboxLeft);
        *top = static_cast<float>(instance->bboxTop);
        *right = static_cast<float>(instance->bboxRight);
        *bottom = static_cast<float>(instance->bboxBottom);
    } else {
        *left = *right = instance->x;
        *top = *bottom = instance->y;
    }
}

void BackToPrevious(CObjectInstance* instance) {
    instance->SetPosition(instance->xprevious, instance->yprevious);
    instance->SetPathPosition(instance->pathPositionPrevious);
}

void AdvanceOnce(CObjectInstance* instance) {
    instance->AdvancePath();
    instance->SetPosition(instance->x + instance->hspeed, instance->y + instance->vspeed);
}

}  // namespace

// Each object's handled subtypes are gathered in one walk of its ancestors rather than one
// walk per subtype: the lists come out as ListSubtype makes them, in object order.
void ObjectLists_BuildType(int type, int highestSubtype) {
    ClearType(type);
    const int subtypes = std::min(highestSubtype + 1, kSubtypes);
    if (subtypes <= 0) return;
    std::vector<char> marks(size_t(subtypes), 0);
    for (int index = 0; index < Object_Count(); ++index) {
        const CObjectType* object = Object_Lookup(index);
        if (!object) continue;
        std::fill(marks.begin(), marks.end(), 0);
        object->MarkHandledSubtypes(type, marks);
        for (int subtype = 0; subtype < subtypes; ++subtype)
            if (marks[size_t(subtype)]) Lists()[type][subtype].push_back(index);
    }
}

// An object collides with j when it or an ancestor handles j, or an ancestor of j (the
// collision-ancestor rule of FindEvent); each unordered pair is kept once, as first found.
void CollisionPairs_Build() {
    auto built = std::make_shared<SPairTables>();
    std::vector<SCollisionPair>& pairs = built->pairs;
    const int count = Object_Count();
    std::vector<char> handled(size_t(count), 0);
    std::unordered_set<uint64_t> stored;
    for (int i = 0; i < count; ++i) {
        const CObjectType* object = Object_Lookup(i);
        if (!object) continue;
        std::fill(handled.begin(), handled.end(), 0);
        object->MarkHandledSubtypes(kEventCollision, handled);
        if (std::find(handled.begin(), handled.end(), 1) == handled.end()) continue;
        for (int j = 0; j < count; ++j) {
            const CObjectType* other = Object_Lookup(j);
            if (!handled[size_t(j)] && !(other && other->HasAncestorAmong(handled))) continue;
            const int low = std::min(i, j), high = std::max(i, j);
            if (stored.insert(uint64_t(uint32_t(low)) << 32 | uint32_t(high)).second)
                pairs.push_back({i, j});
        }
    }
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (k == 0 || pairs[k].first != pairs[k - 1].first)
            built->runs.push_back({pairs[k].first, k, k});
        built->runs.back().end = k + 1;
    }
    Pairs() = std::move(built);
    ++g_listsVersion;
}

int CollisionPairs_Count() {
    return static_cast<int>(Pairs()->pairs.size());
}

void CollisionPairs_Get(int position, int* first, int* second) {
    const SCollisionPair& pair = Pairs()->pairs[static_cast<size_t>(position)];
    *first = pair.first;
    *second = pair.second;
}

void ObjectLists_Build() {
    ClearType(kEventCreate);
    ListSubtype(kEventCreate, 0);
    ClearType(kEventDestroy);
    ListSubtype(kEventDestroy, 0);
    ObjectLists_BuildType(kEventAlarm, 12);
    ObjectLists_BuildType(kEventStep, 16);
    ClearType(kEventCollision);
    ObjectLists_BuildType(kEventKeyboard, 128);
    ObjectLists_BuildType(kEventMouse, 128);
    ObjectLists_BuildType(kEventOther, 128);
    ClearType(kEventDraw);
    ListSubtype(kEventDraw, 0);
    ObjectLists_BuildType(kEventKeyPress, 128);
    ObjectLists_BuildType(kEventKeyRelease, 128);
    CollisionPairs_Build();
}

void ObjectLists_Free() {
    ++g_listsVersion;
    for (int type = 0; type < kEventTypeCount; ++type)
        for (SEventObjectList& list : Lists()[type])
            std::vector<int>().swap(list);
    Pairs() = std::make_shared<const SPairTables>();
}

int ObjectLists_Count(int type, int subtype) {
    if (type < 0 || type >= kEventTypeCount || subtype < 0 || subtype >= kSubtypes) return 0;
    return static_cast<int>(Lists()[type][subtype].size());
}

int ObjectLists_Object(int type, int subtype, int position) {
    if (position < 0 || position >= ObjectLists_Count(type, subtype)) return -1;
    return Lists()[type][subtype][position];
}

void ObjectLists_PerformListed(int type, int subtype) {
    if (ObjectLists_Count(type, subtype) == 0) return;
    const uint64_t snapshot = CreationStamp_BeginStage();
    SKeptHandler kept;
    WalkListed(type, subtype, snapshot, [&](CObjectInstance* instance) {
        PerformInstanceEventKept(instance, type, subtype, &kept);
    });
}

void HandleStep(int kind) {
    const SProfileSection profile(kSectionHandleStep);
    ObjectLists_PerformListed(kEventStep, kind);
}

void HandleAlarm() {
    const SProfileSection profile(kSectionHandleAlarm);
    const uint64_t snapshot = CreationStamp_BeginStage();
    for (int alarm = 0; alarm < kAlarmCount; ++alarm) {
        WalkListed(kEventAlarm, alarm, snapshot, [&](CObjectInstance* instance) {
            if (instance->alarm[alarm] >= 0) --instance->alarm[alarm];
            if (instance->alarm[alarm] == 0)
                PerformInstanceEvent(instance, instance, kEventAlarm, alarm);
        });
    }
}

namespace {

// Outside View and View Boundary for each visible view, every step the test holds; one
// snapshot serves all views of a kind.
void HandleViewBorders(const CRoomData& room) {
    for (const int first : {kOtherOutsideView, kOtherViewBoundary}) {
        const uint64_t snapshot = CreationStamp_BeginStage();
        for (int v = 0; v < kRoomViewCount; ++v) {
            const SRunningView& view = room.layers.views[static_cast<size_t>(v)];
            if (!view.visible) continue;
            const auto round = [](float f) {
                return static_cast<float>(Real_RoundToInt32(static_cast<double>(f)));
            };
            const float viewLeft = round(view.xview), viewTop = round(view.yview);
            const float viewRight = round(view.xview + view.wview);
            const float viewBottom = round(view.yview + view.hview);
            WalkListed(kEventOther, first + v, snapshot, [&](CObjectInstance* instance) {
                float left, top, right, bottom;
                Extent(instance, &left, &top, &right, &bottom);
                const bool fires = first == kOtherOutsideView
                                       ? right < viewLeft || left > viewRight || bottom < viewTop ||
                                             top > viewBottom
                                       : left < viewLeft || right > viewRight || top < viewTop ||
                                             bottom > viewBottom;
                if (fires) PerformInstanceEvent(instance, instance, kEventOther, first + v);
            });
        }
    }
}

}  // namespace

void HandleOther() {
    const SProfileSection profile(kSectionHandleOther);
    const CRoomData* room = Room_Current();
    if (!room) return;
    const float width = static_cast<float>(room->width);
    const float height = static_cast<float>(room->height);
    // Outside room: once on leaving, again only after coming back in.
    WalkListed(kEventOther, kOtherOutsideRoom, CreationStamp_BeginStage(),
               [&](CObjectInstance* instance) {
                   float left, top, right, bottom;
                   Extent(instance, &left, &top, &right, &bottom);
                   const bool outside = right < 0 || bottom < 0 || left > width || top > height;
                   // The flag is set after the event: the handler still sees it clear.
                   if (outside && !instance->outsideRoom)
                       PerformInstanceEvent(instance, instance, kEventOther, kOtherOutsideRoom);
                   instance->outsideRoom = outside;
               });
    WalkListed(kEventOther, kOtherIntersectBoundary, CreationStamp_BeginStage(),
               [&](CObjectInstance* instance) {
                   float left, top, right, bottom;
                   Extent(instance, &left, &top, &right, &bottom);
                   if (left < 0 || top < 0 || right > width || bottom > height)
                       PerformInstanceEvent(instance, instance, kEventOther,
                                            kOtherIntersectBoundary);
               });
    if (room->layers.viewsEnabled) HandleViewBorders(*room);
}

namespace {

// Below this many instances the second object's list is walked as it stands.
constexpr int kNearListSize = 32;

// Counts the meetings: until one, no code runs in the collision stage.
uint64_t g_meetings = 0;

// What a pair's walk does for a and b: the events of a meeting, with a solid meeting's
// moves around them.
void Meet(CObjectInstance* a, CObjectInstance* b) {
    ++g_meetings;
    if (a->solid || b->solid) {
        BackToPrevious(a);
        BackToPrevious(b);
    }
    PerformInstanceEvent(a, b, kEventCollision, b->objectIndex);
    PerformInstanceEvent(b, a, kEventCollision, a->objectIndex);
    // Solid is asked again: an event may have made either solid or not.
    if (a->solid || b->solid) {
        AdvanceOnce(a);
        AdvanceOnce(b);
        if (Collision_Instances(a, b, true)) {
            BackToPrevious(a);
            BackToPrevious(b);
        }
    }
}

// Collision_Instances(a, b, true), with most pairs, whose boxes lie apart, told from the boxes.
bool Collide(CObjectInstance* a, CObjectInstance* b) {
    return !Collision_SettledBoxesApart(a, b) && Collision_Instances(a, b, true);
}

// The object's list from the node on, each eligible instance met by a when they collide.
void WalkFrom(SLinkedNode<CObjectInstance>* node, CObjectInstance* a, uint64_t snapshot) {
    WalkNodes(node, snapshot, [&](CObjectInstance* b) {
        if (Collide(a, b)) Meet(a, b);
    });
}

// The eligible instances of the object's list after the join stamp that the collision index
// gives as near a, in the list's order (ascending join stamps); false when the index cannot
// answer for a.
bool NearInListOrder(CObjectInstance* a, const CObjectType* object, uint64_t after,
                     uint64_t snapshot, std::vector<CObjectInstance*>* near) {
    // Skeletal boxes move with their poses, and an instance whose sprite turned skeletal keeps
    // its old box until its first test: the index holds neither.
    if (Sprite_AnySkeletonMade() || a->skeleton || Instance_AnySkeletons()) return false;
    a->RefreshBoundingBox();
    const std::vector<CObjectInstance*>* candidates =
        CollisionIndex_Candidates({a->bboxLeft, a->bboxTop, a->bboxRight, a->bboxBottom});
    if (!candidates) return false;
    near->clear();
    for (CObjectInstance* candidate : *candidates)
        if (candidate != a && candidate->ListedIn() == object && candidate->JoinStamp() > after &&
            Eligible(candidate, snapshot))
            near->push_back(candidate);
    std::sort(near->begin(), near->end(), [](const CObjectInstance* x, const CObjectInstance* y) {
        return x->JoinStamp() < y->JoinStamp();
    });
    return true;
}

// a against the second object's list, with the events and in the order of walking the whole
// list. Where the list is long, only the instances the collision index gives as near a are
// tested: the others cannot collide with a, and testing them changes nothing. A meeting's
// events may move anything, so the near ones are asked for again after each; once the
// events change the list itself, the rest of it is walked as it stands.
void WalkSecond(CObjectInstance* a, CObjectType* object, uint64_t snapshot) {
    if (object->instances.count < kNearListSize) {
        WalkFrom(object->instances.first, a, snapshot);
        return;
    }
    // Read only before a meeting's events, so a walk those events start may reuse it.
    static std::vector<CObjectInstance*> near;
    uint64_t after = 0;
    SLinkedNode<CObjectInstance>* resume = object->instances.first;
    while (NearInListOrder(a, object, after, snapshot, &near)) {
        const auto met = std::find_if(near.begin(), near.end(),
                                      [&](CObjectInstance* b) { return Collide(a, b); });
        if (met == near.end()) return;
        CObjectInstance* b = *met;
        SLinkedNode<CObjectInstance>* node = b->ObjectNode();
        resume = node ? node->next : nullptr;
        const uint64_t version = object->instances.version;
        Meet(a, b);
        if (object->instances.version != version) break;
        after = b->JoinStamp();
    }
    WalkFrom(resume, a, snapshot);
}

// The first pair from k on whose second object's presence mark is set (or may be), or end: most
// pairs' second objects have had no instance for long, and their marks alone pass them.
size_t NextMarked(const std::vector<SCollisionPair>& pairs, size_t k, size_t end) {
    const uint8_t* marks = g_instancePresence.data();
    const size_t count = g_instancePresence.size();
    for (; k < end; ++k) {
        // A negative index turns past every mark, where an object may have instances.
        const auto second = static_cast<size_t>(static_cast<uint32_t>(pairs[k].second));
        if (second >= count || marks[second] != 0) return k;
    }
    return end;
}

}  // namespace

void HandleCollision() {
    const SProfileSection profile(kSectionHandleCollision);
    const SPairTable tables = Pairs();
    const std::vector<SPairRun>& runs = tables->runs;
    static SKeptStart kept;
    size_t r = 0;
    FirstPresent(
        kept.From(), runs.size(), [&](size_t k) { return runs[k].first; }, kept, &r);
    for (; r < runs.size(); ++r) {
        const SPairRun& run = runs[r];
        // Until a meeting's events run nothing changes: the run's first object keeps what it
        // was found with, and the rest of the run finds the same.
        if (!Object_FirstInstanceNode(run.first)) continue;
        uint64_t meetings = g_meetings;
        for (size_t k = run.begin; k < run.end; ++k) {
            if (meetings != g_meetings) {
                if (!Object_FirstInstanceNode(run.first)) break;
                meetings = g_meetings;
            }
            // With no instance of the second object no instance meets one, and nothing runs
            // that could make one: the first object's walk is passed by.
            k = NextMarked(tables->pairs, k, run.end);
            if (k == run.end) break;
            const SCollisionPair& pair = tables->pairs[k];
            if (!Object_FirstInstanceNode(pair.second)) continue;
            const uint64_t snapshot = CreationStamp_BeginStage();
            WalkObject(pair.first, snapshot, [&](CObjectInstance* a) {
                if (CObjectType* second = Object_Lookup(pair.second))
                    WalkSecond(a, second, snapshot);
            });
        }
    }
}

namespace {

constexpr int kOtherNetworking = 68;

bool IsAsyncSubtype(int subtype) {
    return (subtype >= 60 && subtype <= 64) || subtype == 67 || (subtype >= 69 && subtype <= 75);
}

}  // namespace

void PerformAsyncEvent(int subtype) {
    if (!IsAsyncSubtype(subtype)) return;
    WalkListed(kEventOther, subtype, CreationStamp_BeginStage(), [&](CObjectInstance* instance) {
        PerformEvent(instance, instance, instance->objectIndex, kEventOther, subtype);
    });
}

void PerformNetworkEvent(bool gated) {
    const uint64_t snapshot = CreationStamp_BeginStage();
    WalkListed(kEventOther, kOtherNetworking, snapshot, [&](CObjectInstance* instance) {
        if (gated)
            PerformInstanceEvent(instance, instance, kEventOther, kOtherNetworking);
        else
            PerformEvent(instance, instance, instance->objectIndex, kEventOther, kOtherNetworking);
    });
}
