// The pending instance changes applied.
#include "engine/run/active_lists.h"

#include <vector>

#include "engine/base/runner_hooks.h"
#include "engine/object/instance_changes.h"

void ApplyObjectChanges() {
    const SRunnerHooks& hooks = Runner_Hooks();
    for (CObjectInstance* instance : Run_ObjectChanges().Items())
        Hook_Call(hooks.relinkToNewObject, instance);
    Run_ObjectChanges().Clear();
}

void ApplyDepthChanges() {
    const SRunnerHooks& hooks = Runner_Hooks();
    // All leave the room's list before any is put back, so each finds its place among
    // instances whose depths are already final.
    std::vector<CObjectInstance*> moving;
    for (CObjectInstance* instance : Run_DepthChanges().Items()) {
        if (hooks.isDeactivated && hooks.isDeactivated(instance)) continue;
        moving.push_back(instance);
        Hook_Call(hooks.unlinkFromRoom, instance);
    }
    for (CObjectInstance* instance : moving)
        Hook_Call(hooks.insertSorted, instance);
    Run_DepthChanges().Clear();
}

void UpdateActiveLists() {
    const SRunnerHooks& hooks = Runner_Hooks();
    Hook_Call(hooks.profilerBeginMarker, "UpdateActiveLists");
    if (!Run_ObjectChanges().Empty()) ApplyObjectChanges();
    if (!Run_DepthChanges().Empty()) ApplyDepthChanges();
    if (!Run_ActivationChanges().Empty()) {
        Hook_Call(hooks.updateActivation);
        Run_ActivationChanges().Clear();
    }
    Hook_Call(hooks.profilerEndMarker);
}
