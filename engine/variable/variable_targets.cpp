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

namespace {

// The instance with that id, unless marked destroyed (a deactivated one is reached).
CObjectInstance* ReadTargetById(int32_t target) {
    IInstanceDirectory* directory = Variable_InstanceDirectory();
    return directory ? directory->FindById(target) : nullptr;
}

// The first active instance of the object and its descendants; else, as pending changes
// hold instances that carry the object index but are not linked yet, the first of the object
// changes and then of the activation changes whose object is exactly this one.
CObjectInstance* ReadTargetOnObject(int32_t object) {
    IInstanceDirectory* directory = Variable_InstanceDirectory();
    if (!directory) return nullptr;
    if (CObjectInstance* found = FirstActive(directory, EInstanceList::kObject, object, -1))
        return found;
    if (CObjectInstance* found = FirstActive(directory, EInstanceList::kObjectChanges, 0, object))
        return found;
    return FirstActive(directory, EInstanceList::kActivationChanges, 0, object);
}

bool ReadFrom(CObjectInstance* instance, int32_t id, int32_t index, VMValue* out) {
    if (!instance) {
        Variable_LookupFailed = true;
        return false;
    }
    return Variable_GetInstanceVar(instance, id, index, out);
}

}  // namespace

CObjectInstance* Variable_FindReadTarget(int32_t target) {
    IInstanceDirectory* directory = Variable_InstanceDirectory();
    if (!directory) return nullptr;
    if (target == kTargetAll) return FirstActive(directory, EInstanceList::kRoom, 0, -1);
    if (target < 0) return nullptr;
    if (target >= kTargetFirstInstanceId) return ReadTargetById(target);
    return ReadTargetOnObject(target);
}

// The steps of a read on a target for an instance id and for an object index.
namespace {
bool Variable_GetInstanceVarById(int32_t target, int32_t id, int32_t index, VMValue* out) {
    return ReadFrom(ReadTargetById(target), id, index, out);
}

bool Variable_GetOnObject(int32_t object, int32_t id, int32_t index, VMValue* out) {
    return ReadFrom(ReadTargetOnObject(object), id, index, out);
}
}  // namespace

bool Variable_GetOnTarget(int32_t target, int32_t id, int32_t index, VMValue* out) {
    Variable_LookupFailed = false;
    if (target >= kTargetFirstInstanceId)
        return Variable_GetInstanceVarById(target, id, index, out);
    if (target >= 0) return Variable_GetOnObject(target, id, index, out);
    return ReadFrom(Variable_FindReadTarget(target), id, index, out);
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

int Variable_CountWriteTargets(int32_t target) {
    if (target < 0 && target != kTargetAll) return 0;
    return ForEachWriteTarget(target, [](CObjectInstance*) {});
}

namespace {
bool ReadSlotOf(CObjectInstance* instance, int32_t slot, int32_t index, VMValue* out) {
    VMValue* value = instance ? SlotOf(instance, slot) : nullptr;
    if (!value) return false;
    Code_ReadIndexed(out, value, index);
    return true;
}

// The same steps by compiled slot.
bool Variable_GetSlotById(int32_t target, int32_t slot, int32_t index, VMValue* out) {
    return ReadSlotOf(ReadTargetById(target), slot, index, out);
}

bool Variable_GetSlotOnObject(int32_t object, int32_t slot, int32_t index, VMValue* out) {
    return ReadSlotOf(ReadTargetOnObject(object), slot, index, out);
}
}  // namespace

bool Variable_GetSlotOnTarget(int32_t target, int32_t slot, int32_t index, VMValue* out) {
    if (target >= kTargetFirstInstanceId) return Variable_GetSlotById(target, slot, index, out);
    if (target >= 0) return Variable_GetSlotOnObject(target, slot, index, out);
    return ReadSlotOf(Variable_FindReadTarget(target), slot, index, out);
}

bool Variable_SetSlotOnTargets(int32_t target, int32_t slot, int32_t index, VMValue* in) {
    if (target < 0 && target != kTargetAll) return false;
    ForEachWriteTarget(target, [&](CObjectInstance* instance) {
        if (VMValue* value = SlotOf(instance, slot)) Code_WriteIndexed(value, in, index);
    });
    return true;
}
