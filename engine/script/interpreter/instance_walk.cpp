// Gathering the instances of a with target through the instance directory.
#include "engine/script/interpreter/instance_walk.h"

#include <algorithm>

#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_access.h"

namespace {
struct SCollect {
    IInstanceDirectory* directory;
    std::vector<CObjectInstance*>* out;
    int32_t objectIndex;
    size_t begin;  // where this gathering began in out
};

// A pending list may name an instance found already (they are short: the search is cheap).
bool CollectPending(CObjectInstance* instance, void* context) {
    auto* collect = static_cast<SCollect*>(context);
    if (!collect->directory->IsActive(instance) ||
        collect->directory->ObjectIndex(instance) != collect->objectIndex)
        return true;
    const auto from = collect->out->begin() + static_cast<std::ptrdiff_t>(collect->begin);
    if (std::find(from, collect->out->end(), instance) == collect->out->end())
        collect->out->push_back(instance);
    return true;
}
}  // namespace

void With_CollectTargets(int32_t target, std::vector<CObjectInstance*>* out) {
    const size_t begin = out->size();
    IInstanceDirectory* directory = Variable_InstanceDirectory();
    if (!directory) return;
    // The room list and an object's family list hold each instance once: no search for it.
    if (target == kTargetAll) {
        directory->CollectActive(EInstanceList::kRoom, 0, out);
        return;
    }
    if (target >= kTargetFirstInstanceId) {
        CObjectInstance* instance = directory->FindById(target);
        if (instance && directory->IsActive(instance)) out->push_back(instance);
        return;
    }
    if (target < 0) return;
    directory->CollectActive(EInstanceList::kObject, target, out);
    SCollect matching{directory, out, target, begin};
    directory->Visit(EInstanceList::kObjectChanges, 0, CollectPending, &matching);
    directory->Visit(EInstanceList::kActivationChanges, 0, CollectPending, &matching);
}
