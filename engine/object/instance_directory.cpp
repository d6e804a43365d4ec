// Variable access reaches instances through this directory.
#include "engine/object/instance_directory.h"

#include <vector>

#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/variable/instance_directory.h"

namespace {

// A visitor may create instances (appended to the lists) or mark them destroyed, but
// none is freed before the stage ends: taking the next entry first keeps the walk valid.
class CInstanceDirectory final : public IInstanceDirectory {
public:
    SInstanceVariables Variables(CObjectInstance* instance) override {
        // slotsWritten goes by address, so what the caller writes through it lands in the instance
        // itself.
        return SInstanceVariables{instance->slots, instance->slotCount, instance->variables,
                                  &instance->slotsWritten};
    }
    CObjectInstance* FindById(int32_t id) override {
        CObjectInstance* instance = Instance_Lookup(id);
        // A destroyed instance can stay in the table until the room removes it, so the mark is
        // tested here. A deactivated one is still found.
        return instance && !instance->markedDestroyed ? instance : nullptr;
    }
    bool IsActive(CObjectInstance* instance) override { return IsActiveInstance(instance); }
    int32_t ObjectIndex(CObjectInstance* instance) override { return instance->objectIndex; }
    int32_t Id(CObjectInstance* instance) override { return instance->id; }
    // Entries are handed over unfiltered, marked or deactivated ones too; a visitor that cares
    // asks IsActive. A visitor that returns false ends the walk.
    void Visit(EInstanceList list, int32_t objectIndex, Visitor visit, void* context) override {
        switch (list) {
            case EInstanceList::kRoom:
                if (SRoomInstanceLists* room = Room_CurrentInstanceLists()) {
                    // An instance activated in this stage may still stand in the deactivated list,
                    // and so is not met here; the activation changes name it until they are
                    // applied.
                    for (CObjectInstance* at = room->active.first; at;) {
                        // Since next is read before the visit, an instance inserted directly
                        // behind this one during the visit is passed over, while one placed
                        // further along is met.
                        CObjectInstance* next = at->next;
                        if (!visit(at, context)) return;
                        at = next;
                    }
                }
                return;
            case EInstanceList::kObject:
                if (CObjectType* object = Object_Lookup(objectIndex)) {
                    for (auto* node = object->familyInstances.first; node;) {
                        auto* next = node->next;
                        if (!visit(node->value, context)) return;
                        node = next;
                    }
                }
                return;
            case EInstanceList::kObjectChanges:
                // The visitor may add to the change list, which can move the vector's storage, so
                // the walk runs over a copy. Entries added meanwhile are not visited.
                VisitCopy(Run_ObjectChanges().Items(), visit, context);
                return;
            case EInstanceList::kActivationChanges:
                VisitCopy(Run_ActivationChanges().Items(), visit, context);
                return;
        }
    }

    // Appends to *out without clearing it. No visitor runs between entries, so the links cannot
    // change under the walk and are followed directly.
    void CollectActive(EInstanceList list, int32_t objectIndex,
                       std::vector<CObjectInstance*>* out) override {
        if (list == EInstanceList::kRoom) {
            if (SRoomInstanceLists* room = Room_CurrentInstanceLists())
                for (CObjectInstance* at = room->active.first; at; at = at->next)
                    if (IsActiveInstance(at)) out->push_back(at);
        } else if (list == EInstanceList::kObject) {
            if (CObjectType* object = Object_Lookup(objectIndex))
                for (auto* node = object->familyInstances.first; node; node = node->next)
                    if (IsActiveInstance(node->value)) out->push_back(node->value);
        } else {
            // The pending change lists have no shortcut here and take the base class's way.
            IInstanceDirectory::CollectActive(list, objectIndex, out);
        }
    }

private:
    // Both flags are needed because the lists lag behind them: a destroyed or deactivated instance
    // keeps its place until the room's lists are next updated.
    static bool IsActiveInstance(const CObjectInstance* instance) {
        return !instance->markedDestroyed && !instance->deactivated;
    }
    // Taking the vector by value is what makes the copy; a reference would leave the loop on
    // storage the visitor can cause to be reallocated.
    static void VisitCopy(std::vector<CObjectInstance*> items, Visitor visit, void* context) {
        for (CObjectInstance* instance : items)
            if (!visit(instance, context)) return;
    }
};

}  // namespace

void Instance_InstallDirectory() {
    // Static, so the address handed over stays valid after this returns; a second call installs
    // the same object again.
    static CInstanceDirectory directory;
    Variable_SetInstanceDirectory(&directory);
}
