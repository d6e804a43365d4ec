// Gathering the instances of a with target through the instance directory.
#include "engine/script/interpreter/instance_walk.h"

#include <algorithm>

#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_access.h"

namespace {
struct SCollect {
    IInstanceDirectory* directory;
    std::vector<CObjectInstance*>* out;
    int32_t objectIndex;  // -1: any
};

bool Collect(CObjectInstance* instance, void* context) {
    auto* collect = static_cast<SCollect*>(context);
    if (!collect->directory->IsActive(instance)) return true;
    if (collect->objectIndex >= 0 &&
        collect->directory->ObjectIndex(instance) != collect->objectIndex)
        return true;
    if (std::find(collect->out->begin(), collect->out->end(), instance) == collect->out->end())
        collect->out->push_back(instance);
    return true;
}
}  // namespace

void With_CollectTargets(int32_t target, std::vector<CObjectInstance*>* out, bool pendingLists) {
    out->clear();
    IInstanceDirectory* directory = Variable_InstanceDirectory();
    if (!directory) return;
    if (target == kTargetAll) {
        SCollect collect{directory, out, -1};
        directory->Visit(EInstanceList::kRoom, 0, Collect, &collect);
        return;
    }
    if (target >= kTargetFirstInstanceId) {
        CObjectInstance* instance = directory->FindById(target);
        if (instance && directory->IsActive(instance)) out->push_back(instance);
        return;
    }
    if (target < 0) return;
    SCollect any{directory, out, -1};
    directory->Visit(EInstanceList::kObject, target, Collect, &any);
    if (!pendingLists) return;
    SCollect matching{directory, out, target};
    directory->Visit(EInstanceList::kObjectChanges, 0, Collect, &matching);
    directory->Visit(EInstanceList::kActivationChanges, 0, Collect, &matching);
}
