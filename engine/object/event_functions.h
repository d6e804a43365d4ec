// The event builtins of the misc group: event_inherited, event_perform, event_user and
// event_perform_object. They add no dispatch of their own: every path ends in the event
// dispatcher, reached through the hooks below.
#pragma once

class CObjectInstance;

struct SEventFunctionHooks {
    // PerformInstanceEvent: nothing for a null instance, and while a room change is pending
    // only a persistent instance's Create event.
    void (*performInstanceEvent)(CObjectInstance* self, CObjectInstance* other, int type,
                                 int number) = nullptr;
    // PerformObjectEvent: the event of that object (or its nearest ancestor defining it),
    // under the same pending-room rule.
    void (*performObjectEvent)(CObjectInstance* self, CObjectInstance* other, int object, int type,
                               int number) = nullptr;
    bool (*objectIsDefined)(int object) = nullptr;
    int (*objectParent)(int object) = nullptr;  // -1 without a parent
};
void Event_SetFunctionHooks(const SEventFunctionHooks& hooks);

// The parent's version of the running event (event_inherited, action_inherited).
void Event_PerformInherited(CObjectInstance* self, CObjectInstance* other);

// Registers event_inherited (0 arguments), event_perform (2), event_user (1) and
// event_perform_object (3), in that order.
void Event_RegisterFunctions();
