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
    // Neighbours in the list mostly share a sprite: its frame count is kept for the next one
    // until an event's code runs, which may change the sprite.
    int32_t countedSprite = -1, countedFrames = 0;
    // A sprite of one frame ends its animation every step; most objects have no event for it.
    // The last object found without one is kept likewise, until an event's code runs, which may
    // give it one.
    bool eventlessHeld = false;
    int32_t eventlessObject = 0;
    const auto ended = [&](CObjectInstance* instance) {
        if (eventlessHeld && instance->objectIndex == eventlessObject) return;
        if (!Object_LookupEvent(instance->objectIndex, kEventOther, kOtherAnimationEnd, nullptr)) {
            eventlessHeld = true;
            eventlessObject = instance->objectIndex;
            return;
        }
        countedSprite = -1;
        eventlessHeld = false;
        PerformInstanceEvent(instance, instance, kEventOther, kOtherAnimationEnd);
    };
    ForEachRoomInstance([&](CObjectInstance* instance) {
        instance->xprevious = instance->x;
        instance->yprevious = instance->y;
        instance->pathPositionPrevious = instance->pathPosition;
        instance->imageIndex += instance->imageSpeed;
        int32_t frames;
        if (instance->skeleton || instance->spriteIndex < 0) {
            frames = instance->GetImageNumber();
        } else {
            if (instance->spriteIndex != countedSprite) {
                countedSprite = instance->spriteIndex;
                countedFrames = instance->GetImageNumber();
            }
            frames = countedFrames;
        }
        if (Real_ToInt32(instance->imageIndex) >= frames) {
            instance->imageIndex -= static_cast<float>(frames);
            ended(instance);
        } else if (instance->imageIndex < 0.0f) {
            instance->imageIndex += static_cast<float>(frames);
            ended(instance);
        }
        if (instance->timelineRunning) *anyTimeline = true;
        if (instance->pathIndex >= 0) *anyPath = true;
    });
}

bool Instance_HandleMovement(bool) {
    const SProfileSection profile(kSectionHandleInstanceMovement);
    const uint64_t snapshot = CreationStamp_BeginStage();
    ForEachRoomInstance([&](CObjectInstance* instance) {
        // Most of a room stands still: with no speed, friction, gravity or path the step below
        // leaves the instance as it is (but for a position that is not a number, which the
        // move writes again).
        if (instance->hspeed == 0 && instance->vspeed == 0 && instance->friction == 0 &&
            instance->gravity == 0 && instance->pathIndex < 0 && instance->x == instance->x &&
            instance->y == instance->y)
            return;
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
