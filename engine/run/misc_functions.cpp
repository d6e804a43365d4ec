// The misc builtin group, in registration order.
#include "engine/run/misc_functions.h"

#include "engine/debug/debug_functions.h"
#include "engine/run/event_functions.h"
#include "engine/run/named_variable_functions.h"

void InitMiscFunctions() {
    Event_RegisterFunctions();
    Debug_RegisterFunctions();
    NamedVariable_RegisterFunctions();
}
