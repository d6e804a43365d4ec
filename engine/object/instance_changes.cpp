// The pending change lists and the creation counter.
#include "engine/object/instance_changes.h"

#include <algorithm>

namespace {
CInstanceChangeList g_objectChanges;
CInstanceChangeList g_depthChanges;
CInstanceChangeList g_activationChanges;
uint64_t g_creationCounter = 0;
}  // namespace

void CInstanceChangeList::AddUnique(CObjectInstance* instance) {
    if (!Contains(instance)) items_.push_back(instance);
}

bool CInstanceChangeList::Contains(const CObjectInstance* instance) const {
    return std::find(items_.begin(), items_.end(), instance) != items_.end();
}

void CInstanceChangeList::Remove(const CObjectInstance* instance) {
    items_.erase(std::remove(items_.begin(), items_.end(), instance), items_.end());
}

CInstanceChangeList& Run_ObjectChanges() {
    return g_objectChanges;
}
CInstanceChangeList& Run_DepthChanges() {
    return g_depthChanges;
}
CInstanceChangeList& Run_ActivationChanges() {
    return g_activationChanges;
}

uint64_t CreationStamp_Current() {
    return g_creationCounter;
}

uint64_t CreationStamp_BeginStage() {
    return g_creationCounter++;
}

void Run_ForgetInstance(const CObjectInstance* instance) {
    Run_ObjectChanges().Remove(instance);
    Run_DepthChanges().Remove(instance);
    Run_ActivationChanges().Remove(instance);
}
