// The one event dispatcher: the handler search through parents, the current-event globals,
// the nesting limit, the room-change gate of the wrappers, and timeline moments.
#pragma once

#include <cstdint>
#include <vector>

class CEvent;
class CObjectInstance;

inline constexpr int kEventNestingLimit = 32;

// The handler of (type, subtype) for the object: its own, or its nearest ancestor's; for a
// collision with an object, then the handlers for that object's ancestors, nearest first.
// *defining is the object whose table held it.
CEvent* Object_LookupEvent(int objectIndex, int type, int subtype, int* defining);
// The answers of Object_LookupEvent are remembered; whatever changes an object's handlers,
// its parent or the object table calls this after the change.
void Object_EventTablesChanged();
// Whether the lookup above finds a handler of (type, subtype) for any object of the table,
// remembered as its answers are; true for a type or subtype it does not keep.
bool Object_AnyHandles(int type, int subtype);
// The objects of the table for which the lookup finds a handler of (type, subtype), in index
// order, remembered as its answers are; null for a type or subtype it does not keep.
const std::vector<int>* Object_Handlers(int type, int subtype);
// Moves on with every change to the tables, so a caller can tell its answers still hold; never
// 0. Read inline: the ancestor answers check it on every ask.
extern uint32_t Object_TablesEpoch;
inline uint32_t Object_HandlerEpoch() {
    return Object_TablesEpoch;
}
// Runs the handler with self and other; 0 when there is none, else 1 for a run that
// succeeded and 0 for one that failed.
int PerformEvent(CObjectInstance* self, CObjectInstance* other, int objectIndex, int type,
                 int subtype);
// The same while no room change is pending (a persistent instance's Create always runs).
int PerformObjectEvent(CObjectInstance* self, CObjectInstance* other, int objectIndex, int type,
                       int subtype);
// The instance's own object's event, gated as above; nothing for a null instance.
int PerformInstanceEvent(CObjectInstance* instance, CObjectInstance* other, int type, int subtype);
// The handler a walk's instances last took for one event, with the object and the tables it
// was found for: a walk meets one object's instances in a row.
struct SKeptHandler {
    uint32_t epoch = 0;  // 0: none kept
    int objectIndex = 0;
    CEvent* event = nullptr;
    int defining = 0;
};
// PerformInstanceEvent(instance, instance, type, subtype), the handler asked only when the
// instance's object or the tables differ from what `kept` holds.
int PerformInstanceEventKept(CObjectInstance* instance, int type, int subtype, SKeptHandler* kept);
// For every live instance of the current room, each its own other; nothing when a room
// change is pending at the start, and the gate is tested before each instance.
void PerformEventAll(int type, int subtype);
// Events in progress through PerformEvent.
int Event_NestingDepth();

// What timeline moments need of the timeline table, which another module owns.
struct STimelineMoment {
    int32_t step = 0;
    int32_t script = -1;      // a script moment: the script's index
    CEvent* event = nullptr;  // else the moment's handler
};
class ITimelineMoments {
public:
    virtual ~ITimelineMoments() = default;
    // False when the timeline or the moment does not exist.
    virtual bool Moment(int32_t timeline, int32_t moment, STimelineMoment* out) = 0;
};
ITimelineMoments* TimeLine_SetMoments(ITimelineMoments* moments);
// Runs one moment with event type 100000 and the moment's step as the event number; not
// while a room change is pending. Moments do not count toward the nesting depth.
void TimeLine_PerformMoment(CObjectInstance* self, CObjectInstance* other, int32_t timeline,
                            int32_t moment);
