// Event dispatch: handler search, the dispatcher with its nesting limit, the room-change
// gate, and timeline moments.
#include "engine/object/event_dispatch.h"

#include "engine/base/game_loop_state.h"
#include "engine/code/code_error.h"
#include "engine/code/event_context.h"
#include "engine/code/vm_value.h"
#include "engine/object/event.h"
#include "engine/object/event_run.h"
#include "engine/object/instance_list.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/script/script_table.h"

namespace {
// Finds the handler for an object's event and runs it with the Event_Current globals set for it.
// The Perform functions check the room-change gate where they have one, look the handler up
// through the parents, and meet in RunHandler, which counts the nesting and restores the globals.
// Lookups are kept in tables stamped with Object_TablesEpoch, so a change to the event tables must
// go through Object_EventTablesChanged or old answers stay in use. Timeline moments take their own
// path: they set the same globals but do not pass through RunHandler.
int g_depth = 0;
ITimelineMoments* g_moments = nullptr;

// Walks from the object up through its parents for a handler of (type, subtype). The walk
// takes at most as many steps as there are objects, so no parent chain can hold it.
CEvent* WalkForHandler(int objectIndex, int type, int subtype, int* defining) {
    // With a parent loop such as 3 to 5 to 3 the step count runs out and the answer is null.
    // defining is written only when a handler is found.
    int index = objectIndex;
    for (int steps = Object_Count() + 1; steps > 0; --steps) {
        const CObjectType* object = Object_Lookup(index);
        if (!object) return nullptr;
        if (CEvent* event = object->GetEvent(type, subtype)) {
            *defining = index;
            return event;
        }
        if (object->parentIndex < 0) return nullptr;
        index = object->parentIndex;
    }
    return nullptr;
}

// While a room change is pending, only the create event of a persistent instance passes.
bool GateAllows(const CObjectInstance* instance, int type) {
    return g_GameLoop.pendingRoom == kRoomNothingPending ||
           (instance && instance->persistent && type == kEventCreate);
}

// The member initialisers copy the globals, so the object must be constructed before they are
// overwritten; its destructor puts them back on leaving the scope, which lets events nest.
struct SSavedEvent {
    int object = Event_CurrentObject;
    int type = Event_CurrentType;
    int number = Event_CurrentNumber;
    ~SSavedEvent() {
        Event_CurrentObject = object;
        Event_CurrentType = type;
        Event_CurrentNumber = number;
    }
};
CEvent* LookUpUncached(int objectIndex, int type, int subtype, int* defining);

// The room draw asks every instance for each of its draw events every frame, and the step
// stages ask for theirs: a walk up the parents each time. Answers, none found included, are
// kept until the next change to the tables.
struct SCachedHandler {
    uint32_t epoch = 0;  // 0: empty
    int objectIndex = 0, type = 0, subtype = 0;
    CEvent* event = nullptr;
    int defining = 0;
};
// Tied to the shift in HandlerSlot: 64 - 52 leaves 12 bits, and 2^12 is 4096. A larger table would
// need a smaller shift to use its new slots, and the mask needs a power of two.
constexpr size_t kHandlerCacheSize = 4096;
SCachedHandler g_handlers[kHandlerCacheSize];

// The objects that handle each type and subtype, for the epoch they were found in.
constexpr int kKeptSubtypes = 256;
struct SAnyHandler {
    uint32_t epoch = 0;
    std::vector<int> objects;
};
SAnyHandler g_anyHandlers[kEventTypeCount][kKeptSubtypes];

// Different keys may land in the same slot, so the reader must compare the whole key and not just
// the slot.
size_t HandlerSlot(int objectIndex, int type, int subtype) {
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(objectIndex)) << 32) ^
                   (static_cast<uint64_t>(static_cast<uint32_t>(type)) << 24) ^
                   static_cast<uint32_t>(subtype);
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(key >> 52) & (kHandlerCacheSize - 1);
}
}  // namespace

uint32_t Object_TablesEpoch = 1;

void Object_EventTablesChanged() {
    // One increment makes both tables stale at once; entries are then rebuilt only when next asked
    // for. After a wrap the count restarts at 1, since 0 marks an empty entry.
    if (++Object_TablesEpoch == 0) {  // wrapped: no entry may pass for current
        for (SCachedHandler& entry : g_handlers)
            entry.epoch = 0;
        for (auto& row : g_anyHandlers)
            for (SAnyHandler& entry : row)
                entry.epoch = 0;
        Object_ForEach([](CObjectType* object, void*) { object->ForgetAncestors(); }, nullptr);
        Object_TablesEpoch = 1;
    }
}

// Null means that no list is kept for these numbers, not that no object handles them. The list
// holds object indices in ascending order, including objects that only inherit a handler. It
// belongs to the table and is refilled in place by the first call after a table change, so a
// caller must not hold an iterator across that.
const std::vector<int>* Object_Handlers(int type, int subtype) {
    if (type < 0 || type >= kEventTypeCount || subtype < 0 || subtype >= kKeptSubtypes)
        return nullptr;
    SAnyHandler& entry = g_anyHandlers[type][subtype];
    if (entry.epoch != Object_TablesEpoch) {
        entry.epoch = Object_TablesEpoch;
        entry.objects.clear();
        int defining = 0;
        for (int index = 0; index < Object_Count(); ++index)
            if (Object_Lookup(index) && LookUpUncached(index, type, subtype, &defining))
                entry.objects.push_back(index);
    }
    return &entry.objects;
}

bool Object_AnyHandles(int type, int subtype) {
    const std::vector<int>* objects = Object_Handlers(type, subtype);
    // Without a list the answer is yes, so that a caller does not skip an event that may have a
    // handler.
    return !objects || !objects->empty();
}

CEvent* Object_LookupEvent(int objectIndex, int type, int subtype, int* defining) {
    // An argument out of range reports its error on every lookup, so it is not kept.
    if (type < 0 || type >= kEventTypeCount || subtype < 0)
        return LookUpUncached(objectIndex, type, subtype, defining);
    SCachedHandler& entry = g_handlers[HandlerSlot(objectIndex, type, subtype)];
    if (entry.epoch != Object_TablesEpoch || entry.objectIndex != objectIndex ||
        entry.type != type || entry.subtype != subtype) {
        int found = objectIndex;
        CEvent* event = LookUpUncached(objectIndex, type, subtype, &found);
        // Overwrites whatever shared the slot. A null event is stored too, so a repeated search
        // that finds nothing costs no second walk.
        entry = SCachedHandler{Object_TablesEpoch, objectIndex, type, subtype, event, found};
    }
    // When nothing is found, defining keeps the caller's value; it may also be null.
    if (entry.event && defining) *defining = entry.defining;
    return entry.event;
}

namespace {
CEvent* LookUpUncached(int objectIndex, int type, int subtype, int* defining) {
    int found = objectIndex;
    if (CEvent* event = WalkForHandler(objectIndex, type, subtype, &found)) {
        if (defining) *defining = found;
        return event;
    }
    // For a collision the subtype is the other object's index, so a handler for one of its
    // ancestors also fits. If object 5 (parent 2) meets object 9 (parent 7), the order is 5 with
    // 9, 2 with 9, 5 with 7, 2 with 7: an inherited handler for the exact object wins over an own
    // handler for its parent.
    if (type != kEventCollision) return nullptr;
    const CObjectType* other = Object_Lookup(subtype);
    int ancestor = other ? other->parentIndex : -1;
    for (int steps = Object_Count() + 1; ancestor >= 0 && steps > 0; --steps) {
        const CObjectType* up = Object_Lookup(ancestor);
        if (!up) break;
        if (CEvent* event = WalkForHandler(objectIndex, kEventCollision, ancestor, &found)) {
            if (defining) *defining = found;
            return event;
        }
        ancestor = up->parentIndex;
    }
    return nullptr;
}

}  // namespace

namespace {

int RunHandler(CObjectInstance* self, CObjectInstance* other, CEvent* event, int defining, int type,
               int subtype) {
    // Each way out must undo this increment, or later events would reach the limit too early.
    if (++g_depth > kEventNestingLimit) {
        VM_RuntimeError(
            "PerformEvent recursion depth failure - check for infinite loops, check objects "
            "for parenting");
        --g_depth;
        return 0;
    }
    int result = 0;
    {
        SSavedEvent saved;
        // This is the object whose handler was found, which may be a parent of the instance's own
        // object.
        Event_CurrentObject = defining;
        Event_CurrentType = type;
        Event_CurrentNumber = subtype;
        result = Event_RunCode(*event, self, other) ? 1 : 0;
    }
    --g_depth;
    return result;
}

}  // namespace

// Does not check the room-change gate; callers that need it do so first. 1 means the handler ran;
// 0 covers no handler, a failed run and too deep a nesting.
int PerformEvent(CObjectInstance* self, CObjectInstance* other, int objectIndex, int type,
                 int subtype) {
    int defining = objectIndex;
    CEvent* event = Object_LookupEvent(objectIndex, type, subtype, &defining);
    if (!event) return 0;
    return RunHandler(self, other, event, defining, type, subtype);
}

int PerformObjectEvent(CObjectInstance* self, CObjectInstance* other, int objectIndex, int type,
                       int subtype) {
    if (!GateAllows(self, type)) return 0;
    return PerformEvent(self, other, objectIndex, type, subtype);
}

int PerformInstanceEvent(CObjectInstance* instance, CObjectInstance* other, int type, int subtype) {
    if (!instance || !GateAllows(instance, type)) return 0;
    return PerformEvent(instance, other, instance->objectIndex, type, subtype);
}

// Only the epoch and the object index are compared, so a caller must use each kept record for one
// type and subtype alone; sharing it between events would run the wrong handler.
int PerformInstanceEventKept(CObjectInstance* instance, int type, int subtype, SKeptHandler* kept) {
    if (!instance || !GateAllows(instance, type)) return 0;
    // A type or subtype out of range reports its error at every lookup.
    if (type < 0 || type >= kEventTypeCount || subtype < 0)
        return PerformEvent(instance, instance, instance->objectIndex, type, subtype);
    if (kept->epoch != Object_TablesEpoch || kept->objectIndex != instance->objectIndex) {
        // Read before the lookup: if the tables changed during it, the record would carry the old
        // epoch and be looked up again next time.
        const uint32_t epoch = Object_TablesEpoch;
        int defining = instance->objectIndex;
        CEvent* event = Object_LookupEvent(instance->objectIndex, type, subtype, &defining);
        *kept = {epoch, instance->objectIndex, event, defining};
    }
    if (!kept->event) return 0;
    return RunHandler(instance, instance, kept->event, kept->defining, type, subtype);
}

void PerformEventAll(int type, int subtype) {
    if (g_GameLoop.pendingRoom != kRoomNothingPending) return;
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    for (CObjectInstance* at = room->active.first; at;) {
        // Read before the handler runs, so the walk does not depend on this instance's link
        // afterwards. The gate is asked again for each instance, because a handler may have
        // requested a room change.
        CObjectInstance* next = at->next;
        if (!at->markedDestroyed && !at->deactivated && GateAllows(at, type))
            PerformEvent(at, at, at->objectIndex, type, subtype);
        at = next;
    }
}

int Event_NestingDepth() {
    return g_depth;
}

// Returns the previous source so that the caller can put it back; null turns timeline moments off.
ITimelineMoments* TimeLine_SetMoments(ITimelineMoments* moments) {
    ITimelineMoments* previous = g_moments;
    g_moments = moments;
    return previous;
}

void TimeLine_PerformMoment(CObjectInstance* self, CObjectInstance* other, int32_t timeline,
                            int32_t moment) {
    if (g_GameLoop.pendingRoom != kRoomNothingPending || !g_moments) return;
    STimelineMoment found;
    if (!g_moments->Moment(timeline, moment, &found)) return;
    SSavedEvent saved;
    // For a moment the object number holds the timeline index, and the event number is the step
    // reported by the source, not the moment argument. A script takes precedence over an event.
    Event_CurrentObject = timeline;
    Event_CurrentType = kEventTypeTimeline;
    Event_CurrentNumber = found.step;
    if (found.script >= 0) {
        VMValue result{};
        VMValue_SetUndefined(&result);
        Script_Run(found.script, self, other, 0, &result, nullptr);
        VMValue_Free(&result);
    } else if (found.event) {
        found.event->Run(self, other);
    }
}
