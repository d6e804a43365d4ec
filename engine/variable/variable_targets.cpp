// Reads and writes on other instances by target number: all, an object (with its
// descendants and the instances changed into it during the stage), or an instance id.
#include "engine/code/code_error.h"
#include "engine/code/vm_array.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/slot_regions.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"

namespace {

struct SFirstMatch {
    IInstanceDirectory* directory;
    int32_t objectIndex;  // -1: any active instance; else its object index must equal it
    CObjectInstance* found;
};

bool TakeFirst(CObjectInstance* instance, void* context) {
    auto* match = static_cast<SFirstMatch*>(context);
    if (!match->directory->IsActive(instance)) return true;
    if (match->objectIndex >= 0 && match->directory->ObjectIndex(instance) != match->objectIndex)
        return true;
    match->found = instance;
    return false;
}

CObjectInstance* FirstActive(IInstanceDirectory* directory, EInstanceList list, int32_t objectIndex,
                             int32_t requiredObject) {
    SFirstMatch match{directory, requiredObject, nullptr};
    directory->Visit(list, objectIndex, TakeFirst, &match);
    return match.found;
}

// Calls write(instance) on every instance a write on the target reaches; the count written.
template <typename Write>
int ForEachWriteTarget(int32_t target, Write write) {
    IInstanceDirectory* directory = Variable_InstanceDirectory();
    if (!directory) return 0;
    if (target >= kTargetFirstInstanceId) {
        CObjectInstance* instance = directory->FindById(target);
        if (!instance) return 0;
        write(instance);
        return 1;
    }
    struct SContext {
        IInstanceDirectory* directory;
        int32_t requiredObject;
        Write* write;
        int written;
    } context{directory, -1, &write, 0};
    auto visit = [](CObjectInstance* instance, void* raw) {
        auto* c = static_cast<SContext*>(raw);
        if (!c->directory->IsActive(instance)) return true;
        if (c->requiredObject >= 0 && c->directory->ObjectIndex(instance) != c->requiredObject)
            return true;
        (*c->write)(instance);
        ++c->written;
        return true;
    };
    if (target == kTargetAll) {
        directory->Visit(EInstanceList::kRoom, 0, visit, &context);
    } else if (target >= 0) {
        directory->Visit(EInstanceList::kObject, target, visit, &context);
        context.requiredObject = target;
        directory->Visit(EInstanceList::kObjectChanges, 0, visit, &context);
    }
    return context.written;
}

VMValue* SlotOf(CObjectInstance* instance, int32_t slot) {
    const SInstanceVariables storage = Variable_InstanceDirectory()->Variables(instance);
    if (!storage.slots || slot < 0 || slot >= storage.slotCount) return nullptr;
    if (storage.slotsWritten) *storage.slotsWritten |= SlotRegionBit(slot);
    return &storage.slots[slot];
}

}  // namespace

CObjectInstance* Variable_FindReadTarget(int32_t target) {
    IInstanceDirectory* directory = Variable_InstanceDirectory();
    if (!directory) return nullptr;
    if (target == kTargetAll) return FirstActive(directory, EInstanceList::kRoom, 0, -1);
    if (target < 0) return nullptr;
    if (target >= kTargetFirstInstanceId) return directory->FindById(target);
    // Pending changes hold instances that carry the object index but are not linked yet.
    if (CObjectInstance* found = FirstActive(directory, EInstanceList::kObject, target, -1))
        return found;
    if (CObjectInstance* found = FirstActive(directory, EInstanceList::kObjectChanges, 0, target))
        return found;
    return FirstActive(directory, EInstanceList::kActivationChanges, 0, target);
}

bool Variable_GetOnTarget(int32_t target, int32_t id, int32_t index, VMValue* out) {
    Variable_LookupFailed = false;
    CObjectInstance* instance = Variable_FindReadTarget(target);
    if (!instance) {
        Variable_LookupFailed = true;
        return false;
    }
    return Variable_GetInstanceVar(instance, id, index, out);
}

bool Variable_SetOnTargets(int32_t target, int32_t id, int32_t index, VMValue* in) {
    if (target < 0 && target != kTargetAll) return false;
    bool result = false;
    const int written = ForEachWriteTarget(target, [&](CObjectInstance* instance) {
        result = Variable_SetInstanceVar(instance, id, index, in);
    });
    if (written == 0) VM_RuntimeError("Unable to find any instance for object index '%d'", target);
    return result;
}

bool Variable_GetSlotOnTarget(int32_t target, int32_t slot, int32_t index, VMValue* out) {
    CObjectInstance* instance = Variable_FindReadTarget(target);
    if (!instance) return false;
    VMValue* value = SlotOf(instance, slot);
    if (!value) return false;
    Code_ReadIndexed(out, value, index);
    return true;
}

bool Variable_SetSlotOnTargets(int32_t target, int32_t slot, int32_t index, VMValue* in) {
    if (target < 0 && target != kTargetAll) return false;
    ForEachWriteTarget(target, [&](CObjectInstance* instance) {
        if (VMValue* value = SlotOf(instance, slot)) Code_WriteIndexed(value, in, index);
    });
    return true;
}
