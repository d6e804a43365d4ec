// The with statement helpers over self, other, all, an object or an instance id.
#include "engine/object/with_iteration.h"

#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/platform/memory_manager.h"

namespace {

// Turns a with target into a walk over instances. VM_WithBegin saves the caller's self and other,
// then either builds a block holding the eligible instances or, for a single visit, a block with
// just the ending null. VM_WithNext steps the cursor back through that block, and VM_WithEnd frees
// it and restores the saved pair. The iterator carries all state between the three calls, so Begin
// must come first and End last.
constexpr int32_t kWithSelf = -1;
constexpr int32_t kWithOther = -2;
constexpr int32_t kWithAll = -3;
constexpr int32_t kWithNotWritten = -6;
constexpr int32_t kWithLowestCode = -7;
constexpr int32_t kWithFirstInstanceId = 100000;

bool Eligible(const CObjectInstance* instance) {
    return !instance->markedDestroyed && !instance->deactivated;
}

// Calls take(instance) for every candidate of the target in visiting-list order.
template <typename Take>
void ForEachCandidate(int32_t target, Take take) {
    if (target == kWithAll) {
        if (SRoomInstanceLists* room = Room_CurrentInstanceLists())
            for (CObjectInstance* at = room->active.first; at; at = at->next)
                take(at);
        return;
    }
    CObjectType* object = Object_Lookup(target);
    if (!object) return;
    for (auto* node = object->familyInstances.first; node && node->value; node = node->next)
        take(node->value);
    // Instances changed into the object this step, not yet in its lists.
    for (CObjectInstance* changed : Run_ObjectChanges().Items())
        if (changed->objectIndex == target && !object->familyInstances.Contains(changed))
            take(changed);
}

// One block of n entries for n eligible candidates: null, then every candidate but the
// last, which becomes self. The result is the count.
int BuildList(SWithIterator* it, CObjectInstance** self, CObjectInstance** other, int32_t target) {
    int count = 0;
    ForEachCandidate(target, [&](CObjectInstance* instance) {
        // This pass sizes the block and the next one fills it, so both must apply the same test
        // over the same candidates.
        if (Eligible(instance)) ++count;
    });
    if (count == 0) return 0;
    it->list = static_cast<CObjectInstance**>(
        MEM_ALLOC(static_cast<size_t>(count) * sizeof(CObjectInstance*)));
    // Each candidate is stored one step late. For A, B, C the block becomes null, A, B and C is
    // left in held as the first self; VM_WithNext then gives B, A and stops at the null.
    CObjectInstance* held = nullptr;
    int written = 0;
    ForEachCandidate(target, [&](CObjectInstance* instance) {
        if (!Eligible(instance)) return;
        it->list[written++] = held;
        held = instance;
    });
    it->cursor = it->list + written;
    *other = it->savedSelf;
    *self = held;
    return count;
}

void SingleVisit(SWithIterator* it) {
    it->list = static_cast<CObjectInstance**>(MEM_ALLOC(sizeof(CObjectInstance*)));
    it->list[0] = nullptr;
    it->cursor = it->list + 1;
}

}  // namespace

int VM_WithBegin(SWithIterator* it, CObjectInstance** self, CObjectInstance** other,
                 int32_t target) {
    it->savedSelf = *self;
    it->savedOther = *other;
    // The early returns below leave the list null, which VM_WithNext reads as finished and
    // VM_WithEnd as nothing to release.
    it->list = nullptr;
    it->cursor = nullptr;
    if (target == kWithSelf || target == kWithNotWritten) {
        SingleVisit(it);
        *other = *self;
        return 1;
    }
    if (target == kWithOther) {
        SingleVisit(it);
        *self = it->savedOther;
        *other = it->savedSelf;
        return 1;
    }
    if (target == kWithAll) return BuildList(it, self, other, target);
    // Of the codes still left here, -4, -5 and -7 give -1, while -8 and lower give 0.
    if (target < 0) return target >= kWithLowestCode ? -1 : 0;
    if (target >= kWithFirstInstanceId) {
        CObjectInstance* instance = Instance_Lookup(target);
        if (!instance || !Eligible(instance)) return 0;
        SingleVisit(it);
        *other = it->savedSelf;
        *self = instance;
        return 1;
    }
    return BuildList(it, self, other, target);
}

bool VM_WithNext(SWithIterator* it, CObjectInstance** self) {
    // Once the null entry has been reached the cursor equals the list, so further calls keep
    // answering false instead of stepping before the block.
    if (!it->list || it->cursor == it->list) return false;
    --it->cursor;
    if (!*it->cursor) return false;
    *self = *it->cursor;
    return true;
}

void VM_WithEnd(SWithIterator* it, CObjectInstance** self, CObjectInstance** other) {
    if (it->list) MemoryManager_Release(it->list);
    it->list = nullptr;
    it->cursor = nullptr;
    *self = it->savedSelf;
    *other = it->savedOther;
}
