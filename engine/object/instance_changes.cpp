// The pending change lists and the creation counter.
#include "engine/object/instance_changes.h"

#include <algorithm>

#include "engine/run/runner_hooks.h"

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

void ApplyObjectChanges() {
    const SRunnerHooks& hooks = Runner_Hooks();
    for (CObjectInstance* instance : g_objectChanges.Items())
        Hook_Call(hooks.relinkToNewObject, instance);
    g_objectChanges.Clear();
}

void ApplyDepthChanges() {
    const SRunnerHooks& hooks = Runner_Hooks();
    // All leave the room's list before any is put back, so each finds its place among
    // instances whose depths are already final.
    std::vector<CObjectInstance*> moving;
    for (CObjectInstance* instance : g_depthChanges.Items()) {
        if (hooks.isDeactivated && hooks.isDeactivated(instance)) continue;
        moving.push_back(instance);
        Hook_Call(hooks.unlinkFromRoom, instance);
    }
    for (CObjectInstance* instance : moving)
        Hook_Call(hooks.insertSorted, instance);
    g_depthChanges.Clear();
}

void UpdateActiveLists() {
    const SRunnerHooks& hooks = Runner_Hooks();
    Hook_Call(hooks.profilerBeginMarker, "UpdateActiveLists");
    if (!g_objectChanges.Empty()) ApplyObjectChanges();
    if (!g_depthChanges.Empty()) ApplyDepthChanges();
    if (!g_activationChanges.Empty()) {
        Hook_Call(hooks.updateActivation);
        g_activationChanges.Clear();
    }
    Hook_Call(hooks.profilerEndMarker);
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
