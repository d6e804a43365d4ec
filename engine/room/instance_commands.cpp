// Instance population commands and room gotos.
#include "engine/room/instance_commands.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/game_loop_state.h"
#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_prefetch.h"
#include "engine/object/instance_resources.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/room/collision.h"
#include "engine/room/family_version.h"
#include "engine/room/room_definitions.h"
#include "engine/variable/variable_access.h"

namespace {

constexpr int32_t kFirstInstanceId = 100000;

bool Active(const CObjectInstance* instance) {
    return !instance->markedDestroyed && !instance->deactivated;
}

// The instances of both room lists (active, then deactivated) that pass, collected first:
// the flags change while walking, and the lists hold instances whose flags changed during
// the running stage on the side they came from.
template <class Pass>
std::vector<CObjectInstance*> Collect(const SRoomInstanceLists& room, Pass&& pass) {
    std::vector<CObjectInstance*> found;
    for (const SInstanceList* list : {&room.active, &room.deactivated})
        for (CObjectInstance* at = list->first; at; at = at->next)
            if (pass(at)) found.push_back(at);
    return found;
}

bool Deactivated(const CObjectInstance* instance) {
    return instance->deactivated && !instance->markedDestroyed;
}

// The flag and the pending change, with the change list already in hand (a loop over a
// room takes it once).
void SetDeactivated(CInstanceChangeList& changes, CObjectInstance* instance, bool deactivated) {
    changes.AddMarked(instance);
    changes.CountWrite();
    instance->deactivated = deactivated;
}

// An instance wakes, if it sleeps and stays.
void Wake(CInstanceChangeList& changes, CObjectInstance* one) {
    if (one && one->deactivated && !one->markedDestroyed) SetDeactivated(changes, one, false);
}

// An instance named by its id wakes, if it sleeps and stays.
void ActivateId(CInstanceChangeList& changes, int32_t id) {
    Wake(changes, Instance_Lookup(id));
}

// The instances whose ids the last freeze gave, in their order, with those ids, and the table's
// risky changes and removals then: a world woken by those ids finds them there without a lookup
// apiece. The id of a place whose instance may have left the table since is no number.
struct SFrozenGathered {
    std::vector<CObjectInstance*> instances;
    std::vector<double> ids;
    uint64_t riskyChanges = 0;
    uint64_t removals = 0;  // those before this one are seen to in `ids`
    uint64_t serial = 0;    // the freeze's, counted from 1
    bool valid = false;
};
SFrozenGathered g_gathered;

// How many of the first places the gathered instances answer for: none once a lookup may find
// another instance for an id that no removal named, or the removals since are no longer known.
// The places of the ids removed since stop answering.
size_t GatheredPlacesHeld() {
    SFrozenGathered& gathered = g_gathered;
    if (!gathered.valid || gathered.riskyChanges != InstanceTable_RiskyChanges()) return 0;
    const uint64_t removals = InstanceTable_Removals();
    for (; gathered.removals < removals; ++gathered.removals) {
        int32_t id = 0;
        if (!InstanceTable_RemovedId(gathered.removals, &id)) {
            gathered.valid = false;
            return 0;
        }
        const auto at = std::find(gathered.ids.begin(), gathered.ids.end(), double(id));
        if (at != gathered.ids.end()) *at = std::numeric_limits<double>::quiet_NaN();
    }
    return gathered.instances.size();
}

bool OfObject(const CObjectInstance* instance, int32_t object) {
    return instance->objectIndex == object ||
           (instance->object && instance->object->HasAncestor(object));
}

// Region sides in float arithmetic.
struct SRegion {
    float left, top, right, bottom;
};

// An instance whose sprite or mask exists is outside when its box misses the region; one
// with neither when its position does.
bool OutsideRegion(CObjectInstance* instance, const SRegion& region) {
    SSpriteFacts facts;
    if (Instance_SpriteFacts(instance->spriteIndex, &facts) ||
        Instance_SpriteFacts(instance->maskIndex, &facts)) {
        instance->RefreshBoundingBox();
        return region.left > instance->bboxRight || instance->bboxLeft > region.right ||
               region.top > instance->bboxBottom || instance->bboxTop > region.bottom;
    }
    return region.left > instance->x || instance->x > region.right || region.top > instance->y ||
           instance->y > region.bottom;
}

constexpr const char* kChangeMissing = "Asking to change into non-existing object: ";

void FatalRoomError(const std::string& message) {
    Code_Error_Report(message, true);
    g_GameLoop.pendingRoom = kRoomEndRun;
}

}  // namespace

CObjectInstance* Command_InstanceCreate(int32_t object, float x, float y) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!Object_IsDefined(object) || !room) {
        Code_Error_Report("Creating instance for non-existing object: " + std::to_string(object),
                          false);
        return nullptr;
    }
    CObjectInstance* instance = Room_AddInstance(room, x, y, object);
    PerformInstanceEvent(instance, instance, kEventCreate, 0);
    return instance;
}

void Command_InstanceDestroy(CObjectInstance* instance) {
    if (!instance || instance->destroyUnderWay) return;
    instance->destroyUnderWay = true;
    PerformInstanceEvent(instance, instance, kEventDestroy, 0);
    instance->markedDestroyed = true;
    FamilyVersion_Changed(instance);  // the tests pass over it from now
}

void Command_InstanceChange(CObjectInstance* instance, int32_t object, bool perform) {
    if (!Object_IsDefined(object)) {
        Code_Error_Report(std::string(kChangeMissing) + std::to_string(object), false);
        return;
    }
    if (!instance || object == instance->objectIndex) return;
    if (perform && !instance->destroyUnderWay)
        PerformInstanceEvent(instance, instance, kEventDestroy, 0);
    instance->ChangeObject(object);
    if (perform) PerformInstanceEvent(instance, instance, kEventCreate, 0);
}

int32_t Command_InstanceCopy(CObjectInstance* self, bool perform) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room || !self) return kTargetNoone;
    CObjectInstance* copy = Room_AddInstance(room, self->x, self->y, self->objectIndex);
    const int32_t id = copy->id;
    copy->CopyFrom(*self, true);
    copy->id = id;
    if (copy->deactivated) Room_NoteStrayActivation();
    Run_DepthChanges().AddUnique(copy);
    if (perform) PerformInstanceEvent(copy, copy, kEventCreate, 0);
    return id;
}

void Instance_Deactivate(CObjectInstance* instance) {
    SetDeactivated(Run_ActivationChanges(), instance, true);
}

void Instance_Activate(CObjectInstance* instance) {
    SetDeactivated(Run_ActivationChanges(), instance, false);
}

namespace {
// Every active instance of the room deactivated, `met` told of each just before, in the active
// list's order, then those of the deactivated list; and `self` active again where `notSelf`.
template <typename Met>
void DeactivateAllIn(SRoomInstanceLists* room, CObjectInstance* self, bool notSelf, Met&& met) {
    // Without collecting first: a test reads only its own instance's flags, and nothing here
    // moves an instance between the lists.
    CInstanceChangeList& changes = Run_ActivationChanges();
    uint64_t writes = 0;
    changes.AddMarkedEach(static_cast<size_t>(room->active.count), [&](auto&& add) {
        CListWalkAhead ahead(&room->active, false, kInstanceLine0 | kInstanceLine2);
        for (CObjectInstance* at = room->active.first; at; at = at->next) {
            ahead.Met(at);
            if (!Active(at)) continue;
            met(at);
            add(at);
            at->deactivated = true;
            ++writes;
        }
    });
    changes.CountWrites(writes);
    for (CObjectInstance* at = room->deactivated.first; at; at = at->next)
        if (Active(at)) SetDeactivated(changes, at, true);
    if (notSelf && self && !self->markedDestroyed) Instance_Activate(self);
}
}  // namespace

void Command_DeactivateAll(CObjectInstance* self, bool notSelf) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    DeactivateAllIn(room, self, notSelf, [](CObjectInstance*) {});
}

void Command_ActivateAll() {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    for (CObjectInstance* instance : Collect(*room, Deactivated))
        Instance_Activate(instance);
}

void Command_DeactivateObject(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    if (target == kTargetSelf || target == kTargetOther) {
        if (CObjectInstance* one = target == kTargetSelf ? self : other) Instance_Deactivate(one);
        return;
    }
    if (target >= kFirstInstanceId) {
        CObjectInstance* one = Instance_Lookup(target);
        if (one && Active(one)) Instance_Deactivate(one);
        return;
    }
    if (target != kTargetAll && !Object_IsDefined(target)) return;
    for (CObjectInstance* instance : Collect(*room, [&](CObjectInstance* at) {
             return Active(at) && (target == kTargetAll || OfObject(at, target));
         }))
        Instance_Deactivate(instance);
}

void Command_ActivateObject(CObjectInstance* self, CObjectInstance* other, int32_t target) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    if (target == kTargetSelf || target == kTargetOther) {
        CObjectInstance* one = target == kTargetSelf ? self : other;
        if (one && !one->markedDestroyed) Instance_Activate(one);
        return;
    }
    if (target >= kFirstInstanceId) {
        ActivateId(Run_ActivationChanges(), target);
        return;
    }
    if (target != kTargetAll && !Object_IsDefined(target)) return;
    for (CObjectInstance* instance : Collect(*room, [&](CObjectInstance* at) {
             return Deactivated(at) && (target == kTargetAll || OfObject(at, target));
         }))
        Instance_Activate(instance);
}

void Command_FreezeAllBut(CObjectInstance* keeper, std::vector<double>* ids) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) {
        ids->clear();
        return;
    }
    const int32_t kept = keeper ? keeper->id : kTargetNoone;
    // Into no other pending change, with the keeper in the active list, the freeze leaves a
    // change the update can tell without reading it.
    const bool plain =
        Run_ActivationChanges().Empty() && (!keeper || room->active.Contains(keeper));
    // Those the deactivation meets in the active list are what `with (all)` visits: in the
    // list's order from its end, so gathered as the deactivation meets them and then turned
    // round. Written in place, into storage as long as the last freeze left it, so that only
    // the places it did not reach are made.
    std::vector<CObjectInstance*>& gathered = g_gathered.instances;
    std::vector<double>& gatheredIds = g_gathered.ids;
    const auto most = static_cast<size_t>(room->active.count);
    gathered.resize(most);
    gatheredIds.resize(most);
    ids->resize(most);
    CObjectInstance** const toInstance = gathered.data();
    double* const toId = ids->data();
    double* const toKeptId = gatheredIds.data();
    size_t count = 0;
    bool others = false;
    DeactivateAllIn(room, keeper, true, [&](CObjectInstance* at) {
        others |= at != keeper;
        if (at->id == kept) return;
        toInstance[count] = at;
        toId[count] = toKeptId[count] = at->id;
        ++count;
    });
    std::reverse(toInstance, toInstance + count);
    std::reverse(toId, toId + count);
    std::reverse(toKeptId, toKeptId + count);
    gathered.resize(count);
    gatheredIds.resize(count);
    ids->resize(count);
    ++g_gathered.serial;
    if (plain) Room_NoteFreezeAllBut(room, others, count, g_gathered.serial);
    // The room's instances are all in the table, so each is what its id finds while the ids
    // are unique.
    g_gathered.valid = InstanceTable_IdsUnique();
    g_gathered.riskyChanges = InstanceTable_RiskyChanges();
    g_gathered.removals = InstanceTable_Removals();
}

bool Command_ActivateEach(CObjectInstance* self, CObjectInstance* other, const VMValue* values,
                          int count) {
    const bool room = Room_CurrentInstanceLists() != nullptr;
    // While no lookup can answer otherwise than at the last freeze, the instance it gathered
    // for a place is the one that place's id finds, if it still has that id.
    const std::vector<CObjectInstance*>& gathered = g_gathered.instances;
    const std::vector<double>& gatheredIds = g_gathered.ids;
    const size_t held = room ? std::min(GatheredPlacesHeld(), static_cast<size_t>(count)) : 0;
    // The first places holding the id gathered there, numbers all: a real equal to an id (a
    // whole number of the ids' range) is that id as the plain reading below finds it.
    size_t matched = 0;
    while (matched < held && values[matched].Kind() == KIND_REAL &&
           values[matched].real == gatheredIds[matched])
        ++matched;
    for (int k = static_cast<int>(matched); k < count; ++k) {
        const int kind = values[k].Kind();
        if (kind != KIND_REAL && kind != KIND_INT64 && kind != KIND_INT32) return false;
    }
    if (!room) return true;
    auto* args = const_cast<VMValue*>(values);  // read only
    CInstanceChangeList& changes = Run_ActivationChanges();
    const bool fresh = changes.Empty();
    uint64_t writes = 0;
    changes.AddMarkedEach(matched, [&](auto&& add) {
        for (size_t place = 0; place < matched; ++place) {
            Instance_PrefetchAhead(gathered.data(), place, matched,
                                   [](CObjectInstance* at) { return &at->activationListed; });
            Instance_PrefetchAhead(gathered.data(), place, matched,
                                   [](CObjectInstance* at) { return at; });
            CObjectInstance* one = gathered[place];
            if (!one || !one->deactivated || one->markedDestroyed) continue;
            add(one);
            one->deactivated = false;
            ++writes;
        }
    });
    changes.CountWrites(writes);
    // Each place of the freeze's ids woken, each a sleeping one there: the changes hold
    // exactly what the freeze gathered.
    if (fresh && matched == gathered.size() && static_cast<int>(matched) == count &&
        changes.Items().size() == matched && writes == matched)
        Room_NoteWakeOfGathered(Room_CurrentInstanceLists(), g_gathered.serial);
    for (int k = static_cast<int>(matched); k < count; ++k) {
        // An instance id is a whole real: read as it stands, without the argument call.
        const double real = values[k].Kind() == KIND_REAL ? values[k].real : 0.0;
        const bool plainId = real >= kFirstInstanceId && real < 2147483648.0 &&
                             static_cast<double>(static_cast<int32_t>(real)) == real;
        const int32_t target =
            plainId ? static_cast<int32_t>(real) : Code_GetArgRoundedInt(args, k);
        const auto place = static_cast<size_t>(k);
        if (place < held && gatheredIds[place] == static_cast<double>(target))
            Wake(changes, gathered[place]);
        else if (target >= kFirstInstanceId)
            ActivateId(changes, target);
        else
            Command_ActivateObject(self, other, target);
    }
    return true;
}

void Command_DeactivateRegion(CObjectInstance* self, float left, float top, float width,
                              float height, bool inside, bool notSelf) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    const SRegion region{left, top, left + width, top + height};
    for (CObjectInstance* instance : Collect(*room, [&](CObjectInstance* at) {
             return Active(at) && OutsideRegion(at, region) != inside;
         }))
        Instance_Deactivate(instance);
    if (notSelf && self && !self->markedDestroyed && self->deactivated) Instance_Activate(self);
}

void Command_ActivateRegion(float left, float top, float width, float height, bool inside) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    const SRegion region{left, top, left + width, top + height};
    for (CObjectInstance* instance : Collect(*room, [&](CObjectInstance* at) {
             return Deactivated(at) && OutsideRegion(at, region) != inside;
         }))
        Instance_Activate(instance);
}

void Command_PositionDestroy(float x, float y) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    for (CObjectInstance* at = room->active.first; at;) {
        CObjectInstance* next = at->next;  // taken before the Destroy event runs
        if (at->CollisionPoint(x, y, true) && !at->destroyUnderWay) Command_InstanceDestroy(at);
        at = next;
    }
}

void Command_PositionChange(float x, float y, int32_t object, bool perform) {
    if (!Object_IsDefined(object)) {
        Code_Error_Report(std::string(kChangeMissing) + std::to_string(object), false);
        return;
    }
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    for (CObjectInstance* at = room->active.first; at;) {
        CObjectInstance* next = at->next;
        if (at->CollisionPoint(x, y, true)) Command_InstanceChange(at, object, perform);
        at = next;
    }
}

void Command_InstanceSetSprite(CObjectInstance* instance, int32_t sprite) {
    SSpriteFacts facts;
    if (!Instance_SpriteFacts(sprite, &facts)) {
        Code_Error_Report("Setting instance to non-existing sprite: " + std::to_string(sprite),
                          false);
        return;
    }
    if (instance) instance->SetSpriteIndex(sprite);
}

int32_t F_InstanceCreate_Direct(float x, float y, int32_t object) {
    CObjectInstance* made = Command_InstanceCreate(object, x, y);
    return made ? made->id : -1;
}

void F_InstanceDestroy_Direct(CObjectInstance* self) {
    Command_InstanceDestroy(self);
}

void Command_RoomGoto(int32_t room) {
    g_GameLoop.pendingRoom = room;
    g_RunGlobals.transitionKind = 0;
    if (!Room_Definition(room)) FatalRoomError("Unexisting room number: " + std::to_string(room));
}

// A room outside the order (one made by room_add) has no neighbour there: the goto names -1,
// which no room has.
void Command_RoomGotoNext() {
    const std::vector<int32_t>& order = Room_Order();
    const int32_t room = g_GameLoop.currentRoomIndex;
    if (!order.empty() && room == Room_Last())
        return FatalRoomError("Moving to next room after the last room.");
    Command_RoomGoto(Room_Next(room));
}

void F_RoomGotoNext_Direct() {
    Command_RoomGotoNext();
}

void Command_RoomGotoPrevious() {
    const std::vector<int32_t>& order = Room_Order();
    const int32_t room = g_GameLoop.currentRoomIndex;
    if (!order.empty() && room == Room_First())
        return FatalRoomError("Moving to previous room before the first room.");
    Command_RoomGoto(Room_Previous(room));
}

void Command_RoomRestart() {
    Command_RoomGoto(g_GameLoop.currentRoomIndex);
}

void F_GameEnd_Direct() {
    g_GameLoop.pendingRoom = kRoomEndGame;
}

void F_GameRestart_Direct() {
    g_GameLoop.pendingRoom = kRoomRestartGame;
}
