// Collision categories: objects paired by a Collision event share category and mask bits,
// one of 32 slots per world, an object inheriting all its pairs sharing its parent's slot.
#include <cstdio>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/room/event_lists.h"

namespace {

// The other object of every pair naming the object, repeats kept, in pair order.
std::vector<int32_t> Partners(int32_t object) {
    std::vector<int32_t> partners;
    for (int i = 0; i < CollisionPairs_Count(); ++i) {
        int first = 0, second = 0;
        CollisionPairs_Get(i, &first, &second);
        int partner = -1;
        if (first == object)
            partner = second;
        else if (second == object)
            partner = first;
        else
            continue;
        if (partner != -1) partners.push_back(partner);
    }
    return partners;
}

}  // namespace

int32_t CPhysicsWorld::AssignCategory(int32_t object) {
    const std::vector<int32_t> partners = Partners(object);
    if (partners.empty()) return -1;
    const int32_t owner = FindCategoryOwner(object, static_cast<int32_t>(partners.size()));
    const int32_t slot = GetCategorySlot(owner);
    if (slot < 0) return -1;
    for (int32_t partner : partners)
        for (int32_t k = 0; k < kCategorySlotCount; ++k) {
            SCategorySlot& other = categories[k];
            if (other.object != partner) continue;
            const uint32_t before = categories[slot].maskBits, otherBefore = other.maskBits;
            categories[slot].maskBits |= other.categoryBits;
            other.maskBits |= categories[slot].categoryBits;
            if (categories[slot].maskBits != before) changedSlots_ |= 1u << slot;
            if (other.maskBits != otherBefore) changedSlots_ |= 1u << k;
        }
    return slot;
}

int32_t CPhysicsWorld::FindCategoryOwner(int32_t object, int32_t partnerCount) const {
    int32_t owner = object;
    const CObjectType* current = Object_Lookup(object);
    if (!current || current->parentIndex < 0) return owner;
    while (current) {
        const int32_t parent = current->parentIndex;
        if (!Object_IsDefined(parent)) break;
        if (static_cast<int32_t>(Partners(parent).size()) != partnerCount) break;
        owner = parent;
        current = Object_Lookup(parent);
        if (!current || current->parentIndex < 0) break;
    }
    return owner;
}

int32_t CPhysicsWorld::GetCategorySlot(int32_t owner) {
    for (int32_t i = 0; i < kCategorySlotCount; ++i)
        if (categories[i].object == owner) return i;
    for (int32_t i = 0; i < kCategorySlotCount; ++i)
        if (categories[i].object == -1) {
            categories[i].object = owner;
            categories[i].maskBits = 0;
            categories[i].categoryBits = 1u << i;
            return i;
        }
    char text[256];
    std::snprintf(text, sizeof text,
                  "Unable to assign a collision category for object %s.\nConsider using "
                  "parenting to reduce collision overheads where possible.",
                  Object_GetName(owner));
    Code_Error_Report(text, false);
    return -1;
}

void CPhysicsWorld::RefilterChanged() {
    if (!changedSlots_) return;
    const uint32_t changed = changedSlots_;
    changedSlots_ = 0;
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        CPhysicsBody* record = PhysicsBody_FromLibrary(body);
        if (!record || !record->instance || record->category < 0) continue;
        if (!(changed & (1u << record->category))) continue;
        const SCategorySlot& slot = categories[record->category];
        record->Refilter(slot.categoryBits, slot.maskBits);
    }
}
