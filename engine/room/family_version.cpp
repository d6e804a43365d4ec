// The watched families' version. Any change to one of their instances gives a new
// version; so does a batch of them leaving the active list, but the same batch coming back,
// with nothing else changed meanwhile, restores the version from before it left (the lockstep
// freezes and wakes the whole world each frame). Frames of many-framed masks change without a
// hook: those instances are listed and their frames compared when the version is asked.
#include "engine/room/family_version.h"

#include <algorithm>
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

struct SFamilyVersion {
    std::vector<int32_t> families;
    uint64_t next = 0, version = 0;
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
    FamilyVersion_Reset();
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
    return g_family.version;
}

void FamilyVersion_Changed(CObjectInstance* instance) {
    if (g_family.families.empty() || !Member(instance)) return;
    Renew();
    ListFramed(instance);
}

void FamilyVersion_Deleted(CObjectInstance* instance) {
    if (g_family.families.empty()) return;
    std::erase_if(g_family.framed, [&](const SFramed& at) { return at.instance == instance; });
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
    batch.instances.assign(instances, instances + count);
    batch.before = g_family.version;
    batch.after = g_family.version = ++g_family.next;
}

CFamilyVersionHold::CFamilyVersionHold(const CObjectInstance* moved)
    : moved_(moved), version_(g_family.version), next_(g_family.next), left_(g_family.leftCount) {}

CFamilyVersionHold::~CFamilyVersionHold() {
    // The move there and the move back, each a change of a member, and nothing else.
    if (g_family.next == next_ + 2 && Member(moved_)) {
        g_family.version = version_;
        g_family.leftCount = left_;
    }
}

void FamilyVersion_Reset() {
    g_family.framed.clear();
    g_family.framedRead = false;
    Renew();
}
