// event_inherited, event_perform, event_user and event_perform_object.
#include "engine/object/event_functions.h"

#include <cstdint>

#include "engine/code/code_function.h"
#include "engine/code/event_context.h"

namespace {

// Replaced whole by Event_SetFunctionHooks. Until that call every pointer is null, and the
// builtins below then end without dispatching anything.
SEventFunctionHooks g_hooks;

constexpr int kEventOther = 7;
constexpr int kFirstUserEvent = 10;

bool IsDefined(int object) {
    return g_hooks.objectIsDefined && g_hooks.objectIsDefined(object);
}

void PerformInstance(CObjectInstance* self, CObjectInstance* other, int type, int number) {
    if (g_hooks.performInstanceEvent) g_hooks.performInstanceEvent(self, other, type, number);
}

void PerformObject(CObjectInstance* self, CObjectInstance* other, int object, int type,
                   int number) {
    if (g_hooks.performObjectEvent) g_hooks.performObjectEvent(self, other, object, type, number);
}

// Compiled code calls by index without checking the count: a short call does nothing.

void F_EventPerform(VMValue*, CObjectInstance* self, CObjectInstance* other, int argc,
                    VMValue* args) {
    if (argc < 2) return;
    const int type = Code_GetArgRoundedInt(args, 0);
    const int number = Code_GetArgRoundedInt(args, 1);
    PerformInstance(self, other, type, number);
}

void F_EventUser(VMValue*, CObjectInstance* self, CObjectInstance* other, int argc, VMValue* args) {
    if (argc < 1) return;
    const int64_t user = Code_GetArgRoundedInt(args, 0);
    // User events are numbered from 10 within type 7: argument 0 performs (7, 10) and argument 3
    // performs (7, 13). The sum is taken in 64 bits, so a large argument cannot overflow an int in
    // the addition.
    PerformInstance(self, other, kEventOther, static_cast<int>(user + kFirstUserEvent));
}

// The object given only says where the handler search starts; self and other stay those of the
// calling code.
void F_EventPerformObject(VMValue*, CObjectInstance* self, CObjectInstance* other, int argc,
                          VMValue* args) {
    if (argc < 3) return;
    const int object = Code_GetArgRoundedInt(args, 0);
    const int type = Code_GetArgRoundedInt(args, 1);
    const int number = Code_GetArgRoundedInt(args, 2);
    PerformObject(self, other, object, type, number);
}

void F_EventInherited(VMValue*, CObjectInstance* self, CObjectInstance* other, int, VMValue*) {
    Event_PerformInherited(self, other);
}

}  // namespace

// The dispatcher searches on from the parent, so a chain of these calls walks up one
// defining object at a time.
void Event_PerformInherited(CObjectInstance* self, CObjectInstance* other) {
    // The search goes on from the object in the event context, not from self's own object. If an
    // instance of A runs a handler found on its parent B, the next one is sought from B's parent;
    // starting from A again would find B's handler once more.
    const int object = Event_CurrentObject;
    if (!IsDefined(object) || !g_hooks.objectParent) return;
    const int parent = g_hooks.objectParent(object);
    // The hook answers -1 for an object without a parent, so the top of a chain ends here quietly.
    if (!IsDefined(parent)) return;
    PerformObject(self, other, parent, Event_CurrentType, Event_CurrentNumber);
}

// The struct is copied, so the caller's need not outlive the call. A member left null switches off
// just the paths that use it.
void Event_SetFunctionHooks(const SEventFunctionHooks& hooks) {
    g_hooks = hooks;
}

// The counts given here agree with the argc tests in the functions above; change both together.
void Event_RegisterFunctions() {
    Code_Function_Register("event_inherited", F_EventInherited, 0);
    Code_Function_Register("event_perform", F_EventPerform, 2);
    Code_Function_Register("event_user", F_EventUser, 1);
    Code_Function_Register("event_perform_object", F_EventPerformObject, 3);
}
