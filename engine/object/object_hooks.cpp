// Runner hooks filled by instances and objects.
#include "engine/object/object_hooks.h"

#include <bit>
#include <cstdint>

#include "engine/base/profile_markers.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/value_rules.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_prefetch.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"

namespace {
template <typename Act>
void ForEachRoomInstance(Act act) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    CListWalkAhead ahead(&room->active, false, kInstanceLine0 | kInstanceLine1);
    for (CObjectInstance* at = room->active.first; at;) {
        ahead.Met(at);
        CObjectInstance* next = at->next;
        act(at);
        at = next;
    }
}

// The frame counts of the sprites one pass has met, by sprite, until an event's code runs
// (which may change a sprite): a room's instances share a few dozen sprites between them.
class CFrameCounts {
public:
    void Forget() { ++generation_; }
    int32_t Of(const CObjectInstance* instance) {
        SEntry& entry = entries_[static_cast<uint32_t>(instance->spriteIndex) % kEntries];
        if (entry.generation != generation_ || entry.sprite != instance->spriteIndex)
            entry = {generation_, instance->spriteIndex, instance->GetImageNumber()};
        return entry.frames;
    }

private:
    struct SEntry {
        uint64_t generation = 0;
        int32_t sprite = 0, frames = 0;
    };
    static constexpr uint32_t kEntries = 64;
    SEntry entries_[kEntries];
    uint64_t generation_ = 1;
};

// A field written only where its bits change: the image advance meets every instance each
// step, and most of a room rests, so most of its lines stay clean and need no writing back.
void StoreChanged(float& field, float value) {
    if (std::bit_cast<uint32_t>(field) != std::bit_cast<uint32_t>(value)) field = value;
}

}  // namespace

void Instance_AdvanceImages(bool* anyTimeline, bool* anyPath) {
    *anyTimeline = false;
    *anyPath = false;
    static CFrameCounts counts;
    counts.Forget();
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
        counts.Forget();
        eventlessHeld = false;
        PerformInstanceEvent(instance, instance, kEventOther, kOtherAnimationEnd);
    };
    ForEachRoomInstance([&](CObjectInstance* instance) {
        StoreChanged(instance->xprevious, instance->x);
        StoreChanged(instance->yprevious, instance->y);
        StoreChanged(instance->pathPositionPrevious, instance->pathPosition);
        float index = instance->imageIndex + instance->imageSpeed;
        const int32_t frames = instance->skeleton || instance->spriteIndex < 0
                                   ? instance->GetImageNumber()
                                   : counts.Of(instance);
        bool wrapped = true;
        if (Real_ToInt32(index) >= frames)
            index -= static_cast<float>(frames);
        else if (index < 0.0f)
            index += static_cast<float>(frames);
        else
            wrapped = false;
        // Stored before the event, which may read or change it.
        StoreChanged(instance->imageIndex, index);
        if (wrapped) ended(instance);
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
