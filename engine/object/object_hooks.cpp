// Runner hooks filled by instances and objects.
#include "engine/object/object_hooks.h"

#include "engine/base/profile_markers.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/value_rules.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"

namespace {
template <typename Act>
void ForEachRoomInstance(Act act) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    for (CObjectInstance* at = room->active.first; at;) {
        CObjectInstance* next = at->next;
        act(at);
        at = next;
    }
}
}  // namespace

void Instance_AdvanceImages(bool* anyTimeline, bool* anyPath) {
    *anyTimeline = false;
    *anyPath = false;
    ForEachRoomInstance([&](CObjectInstance* instance) {
        instance->xprevious = instance->x;
        instance->yprevious = instance->y;
        instance->pathPositionPrevious = instance->pathPosition;
        instance->imageIndex += instance->imageSpeed;
        const int32_t frames = instance->GetImageNumber();
        if (Real_ToInt32(instance->imageIndex) >= frames) {
            instance->imageIndex -= static_cast<float>(frames);
            PerformInstanceEvent(instance, instance, kEventOther, kOtherAnimationEnd);
        } else if (instance->imageIndex < 0.0f) {
            instance->imageIndex += static_cast<float>(frames);
            PerformInstanceEvent(instance, instance, kEventOther, kOtherAnimationEnd);
        }
        if (instance->timelineRunning) *anyTimeline = true;
        if (instance->pathIndex >= 0) *anyPath = true;
    });
}

bool Instance_HandleMovement(bool) {
    const SProfileSection profile(kSectionHandleInstanceMovement);
    const uint64_t snapshot = CreationStamp_BeginStage();
    ForEachRoomInstance([&](CObjectInstance* instance) {
        instance->ApplyFrictionGravity();
        if (instance->AdvancePath() && instance->creationStamp <= snapshot)
            PerformInstanceEvent(instance, instance, kEventOther, kOtherEndOfPath);
        instance->SetPosition(
            static_cast<float>(static_cast<double>(instance->x) + instance->hspeed),
            static_cast<float>(static_cast<double>(instance->y) + instance->vspeed));
    });
    return false;
}

void Object_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.advanceImages = Instance_AdvanceImages;
    hooks.handleInstanceMovement = Instance_HandleMovement;
    hooks.relinkToNewObject = [](CObjectInstance* instance) { instance->ApplyObjectChange(); };
    hooks.isDeactivated = [](CObjectInstance* instance) { return instance->deactivated; };
    hooks.unlinkFromRoom = [](CObjectInstance* instance) {
        if (SRoomInstanceLists* room = Room_CurrentInstanceLists()) room->active.Remove(instance);
    };
    hooks.insertSorted = [](CObjectInstance* instance) {
        if (SRoomInstanceLists* room = Room_CurrentInstanceLists())
            room->active.InsertSorted(instance);
    };
    hooks.updateActivation = [] {
        if (SRoomInstanceLists* room = Room_CurrentInstanceLists())
            Room_ApplyActivationChanges(room);
        else  // the changes are dropped: their flags stay ahead of the lists
            Room_NoteUncheckedActivation();
    };
    hooks.removeDestroyed = [] {
        if (SRoomInstanceLists* room = Room_CurrentInstanceLists()) Room_RemoveDestroyed(room);
    };
    hooks.freeInstances = InstanceTable_FreeAll;
    hooks.freeObjects = Object_FreeAll;
}
