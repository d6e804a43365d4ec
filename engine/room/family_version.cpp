// The watched families' version. A member made, deleted or reshaped in a way no box shows gives
// a new version; so does a batch of them leaving the active list, but the same batch coming
// back, with nothing else changed meanwhile, restores the version from before it left (the
// lockstep freezes and wakes the whole world each frame). A member that moves, turns or takes
// another sprite marks the areas its box touched at once and, once the box is computed again,
// those it touches then: a room where something moves somewhere each step keeps the answers
// everywhere else. Frames of many-framed masks change without a hook: those instances are
// listed and their frames compared when the version is asked.
#include "engine/room/family_version.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/object/event_dispatch.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/room/collision_index.h"

namespace {

struct SLeftBatch {
    std::vector<CObjectInstance*> instances;
    uint64_t before = 0, after = 0;
};

struct SFramed {
    CObjectInstance* instance;
    float frame;
};

// The areas: 32-pixel cells folded onto a 64 x 64 table. Cells that share a slot share its
// mark, which only drops answers that could have been kept.
constexpr int kAreaShift = 5;
constexpr int kAreaFold = 64;
constexpr int64_t kMaxMarkedCells = 64;  // a larger box gives a new version
constexpr int64_t kMaxReadCells = 4;     // a larger area stands only while nothing is marked
// More members changed than this before the version is next asked (a level being laid): a
// new version costs less than their marks.
constexpr size_t kMaxPending = 256;

struct SFamilyVersion {
    std::vector<int32_t> families;
    uint32_t watchEpoch = 1;  // moves on with every change of the families
    uint64_t next = 0, version = 0;
    // The clock of the marks and, by slot, the tick each was last marked at.
    uint64_t clock = 0;
    std::array<uint64_t, size_t{kAreaFold} * kAreaFold> marks{};
    // Members changed since their boxes were last marked: their new boxes are marked when the
    // version is next asked, as the tests that could keep an answer compute them.
    std::vector<CObjectInstance*> pending;
    // The member a test moves and puts back, and its changes meanwhile.
    CObjectInstance* held = nullptr;
    int heldChanges = 0;
    // Member batches out of the active list, the latest last; storage kept for the next freeze.
    std::vector<SLeftBatch> left;
    size_t leftCount = 0;
    std::vector<SFramed> framed;
    bool framedRead = false;  // the room's many-framed members are listed
    uint32_t handlerEpoch = 0;
    std::vector<int8_t> members;  // by object index: 1 in a watched family, 0 not, -1 not asked
    uint32_t memberEpoch = 0;
};
SFamilyVersion g_family;

void Renew() {
    g_family.version = ++g_family.next;
    g_family.leftCount = 0;
    // No answer from before stands under the new version, whichever boxes it read.
    g_family.pending.clear();
}

size_t AreaSlot(int64_t column, int64_t row) {
    constexpr int64_t kMask = kAreaFold - 1;
    return static_cast<size_t>((row & kMask) * kAreaFold + (column & kMask));
}

void MarkArea(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    const int64_t x0 = std::min(left, right) >> kAreaShift,
                  x1 = std::max(left, right) >> kAreaShift;
    const int64_t y0 = std::min(top, bottom) >> kAreaShift,
                  y1 = std::max(top, bottom) >> kAreaShift;
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxMarkedCells) {
        Renew();
        return;
    }
    const uint64_t tick = ++g_family.clock;
    for (int64_t row = y0; row <= y1; ++row)
        for (int64_t column = x0; column <= x1; ++column)
            g_family.marks[AreaSlot(column, row)] = tick;
}

// The box the instance's last computation left: the one any test since then has read.
void MarkBox(const CObjectInstance* instance) {
    MarkArea(instance->bboxLeft, instance->bboxTop, instance->bboxRight, instance->bboxBottom);
}

void MarkPending() {
    // Marking renews the version when a box is too large, which lets go of the rest.
    while (!g_family.pending.empty()) {
        CObjectInstance* instance = g_family.pending.back();
        g_family.pending.pop_back();
        instance->RefreshBoundingBox();
        MarkBox(instance);
    }
}

// Whether objects belong, by index, read again when the parents may have changed.
bool MemberType(const CObjectType* type) {
    if (!type) return false;
    if (g_family.memberEpoch != Object_HandlerEpoch()) {
        g_family.memberEpoch = Object_HandlerEpoch();
        g_family.members.clear();
    }
    const auto index = static_cast<size_t>(type->index);
    if (index >= g_family.members.size()) g_family.members.resize(index + 1, -1);
    int8_t& member = g_family.members[index];
    if (member < 0) {
        member = 0;
        for (const int32_t family : g_family.families)
            if (type->index == family || type->HasAncestor(family)) member = 1;
    }
    return member != 0;
}

// Listed under, made as, or changing from a member object.
bool Member(const CObjectInstance* at) {
    const CObjectType* listed = at->ListedIn();
    return MemberType(listed) || (at->object != listed && MemberType(at->object)) ||
           (at->changingFrom && MemberType(at->changingFrom));
}

float FrameOf(const CObjectInstance* instance) {
    return std::floor(instance->imageIndex);
}

// A mask of many frames tested precisely: the frame shown picks the pixels (a mask that is not
// precise is its box, whatever the frame).
bool ManyFramed(const CObjectInstance* instance) {
    const int32_t mask = instance->maskIndex >= 0 ? instance->maskIndex : instance->spriteIndex;
    SSpriteFacts facts;
    return Instance_SpriteFacts(mask, &facts) && facts.frameCount > 1 && facts.precise;
}

void ListFramed(CObjectInstance* instance) {
    if (!ManyFramed(instance)) return;
    for (const SFramed& at : g_family.framed)
        if (at.instance == instance) return;
    g_family.framed.push_back({instance, FrameOf(instance)});
}

void ReadFramed(SRoomInstanceLists* room) {
    g_family.framed.clear();
    for (const SInstanceList* list : {&room->active, &room->deactivated})
        for (CObjectInstance* at = list->first; at; at = at->next)
            if (Member(at)) ListFramed(at);
    g_family.framedRead = true;
}

bool AnyMember(CObjectInstance* const* instances, size_t count) {
    // A frozen world's batch holds hundreds, mostly neighbours of one object.
    const CObjectType* outside = nullptr;
    for (size_t k = 0; k < count; ++k) {
        const CObjectInstance* at = instances[k];
        const CObjectType* listed = at->ListedIn();
        if (listed == outside && at->object == listed && !at->changingFrom) continue;
        if (Member(at)) return true;
        if (at->object == listed) outside = listed;
    }
    return false;
}

}  // namespace

void FamilyVersion_Watch(int32_t object) {
    std::vector<int32_t>& families = g_family.families;
    if (object < 0) {
        if (families.empty()) return;
        families.clear();
    } else {
        if (std::find(families.begin(), families.end(), object) != families.end()) return;
        families.push_back(object);
    }
    g_family.members.clear();
    if (++g_family.watchEpoch == 0) ++g_family.watchEpoch;
    FamilyVersion_Reset();
}

uint32_t FamilyVersion_Watched() {
    return g_family.watchEpoch;
}

uint64_t FamilyVersion_Current() {
    if (g_family.families.empty()) return 0;
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return 0;
    CollisionIndex_Follow(room);
    if (Instance_AnySkeletons() || Object_FamilyEpoch() != 0 || !Run_ActivationChanges().Empty())
        return 0;
    if (g_family.handlerEpoch != Object_HandlerEpoch()) {
        // The parents may have changed, and with them who belongs.
        g_family.handlerEpoch = Object_HandlerEpoch();
        g_family.framedRead = false;
        Renew();
    }
    if (!g_family.framedRead) ReadFramed(room);
    for (SFramed& at : g_family.framed) {
        const float frame = FrameOf(at.instance);
        if (frame == at.frame) continue;
        at.frame = frame;
        Renew();
    }
    if (!g_family.pending.empty()) MarkPending();
    return g_family.version;
}

SFamilyMarks FamilyVersion_Marks() {
    return {g_family.clock, g_family.marks.data()};
}

SFamilyArea FamilyVersion_Area(const SCollisionRect& area) {
    // A pixel around it as well: the tests round their figures to the pixels they read.
    const int64_t x0 = (int64_t{area.left} - 1) >> kAreaShift;
    const int64_t x1 = (int64_t{area.right} + 1) >> kAreaShift;
    const int64_t y0 = (int64_t{area.top} - 1) >> kAreaShift;
    const int64_t y1 = (int64_t{area.bottom} + 1) >> kAreaShift;
    SFamilyArea cells{};
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxReadCells) return cells;
    for (int64_t row = y0; row <= y1; ++row)
        for (int64_t column = x0; column <= x1; ++column)
            cells.slots[cells.count++] = static_cast<uint16_t>(AreaSlot(column, row));
    return cells;
}

void FamilyVersion_Changed(CObjectInstance* instance) {
    if (g_family.families.empty()) return;
    if (instance == g_family.held) {
        ++g_family.heldChanges;
        return;
    }
    if (!Member(instance)) return;
    MarkBox(instance);
    std::vector<CObjectInstance*>& pending = g_family.pending;
    if (pending.empty() || pending.back() != instance) pending.push_back(instance);
    if (pending.size() > kMaxPending) Renew();
    ListFramed(instance);
}

void FamilyVersion_Deleted(CObjectInstance* instance) {
    if (g_family.families.empty()) return;
    std::erase_if(g_family.framed, [&](const SFramed& at) { return at.instance == instance; });
    std::erase(g_family.pending, instance);
    if (Member(instance)) Renew();
}

void FamilyVersion_ListChanged(CObjectInstance* const* instances, size_t count, bool added) {
    if (g_family.families.empty()) return;
    if (added && g_family.leftCount > 0) {
        const SLeftBatch& last = g_family.left[g_family.leftCount - 1];
        if (last.after == g_family.version && last.instances.size() == count &&
            std::equal(instances, instances + count, last.instances.begin())) {
            g_family.version = last.before;
            --g_family.leftCount;
            return;
        }
    }
    if (!AnyMember(instances, count)) return;
    if (added) {
        Renew();
        return;
    }
    // Batches that never come back are let go: their versions are new and stay so.
    constexpr size_t kMaxLeft = 64;
    if (g_family.leftCount == kMaxLeft) g_family.leftCount = 0;
    if (g_family.leftCount == g_family.left.size()) g_family.left.emplace_back();
    SLeftBatch& batch = g_family.left[g_family.leftCount++];
    // The slot mostly holds the same world's last freeze already: compared, it need not be
    // copied again.
    if (batch.instances.size() != count ||
        !std::equal(instances, instances + count, batch.instances.begin()))
        batch.instances.assign(instances, instances + count);
    batch.before = g_family.version;
    batch.after = g_family.version = ++g_family.next;
}

CFamilyVersionHold::CFamilyVersionHold(CObjectInstance* moved)
    : moved_(nullptr),
      entered_{moved->bboxLeft, moved->bboxTop, moved->bboxRight, moved->bboxBottom},
      clean_(!moved->bboxDirty) {
    // One test at a time holds its member; a test within it marks as any change does.
    if (g_family.families.empty() || g_family.held || !Member(moved)) return;
    moved_ = moved;
    g_family.held = moved;
    g_family.heldChanges = 0;
}

CFamilyVersionHold::~CFamilyVersionHold() {
    if (!moved_) return;
    g_family.held = nullptr;
    if (g_family.heldChanges == 2) {
        // The move there and the move back: the box as it was, computed again, so that its
        // next change marks where the tests since have seen it.
        if (clean_) moved_->RefreshBoundingBox();
        return;
    }
    if (g_family.heldChanges == 0) return;
    // What the hooks would have marked: the box on entry and the one it has now, and the one
    // it will be given.
    MarkArea(entered_.left, entered_.top, entered_.right, entered_.bottom);
    FamilyVersion_Changed(moved_);
}

void FamilyVersion_Reset() {
    g_family.held = nullptr;
    g_family.framed.clear();
    g_family.framedRead = false;
    Renew();
}
