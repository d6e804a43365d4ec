// The misc builtin group, in registration order.
#include "engine/run/misc_functions.h"

#include "engine/debug/debug_functions.h"
#include "engine/extension/extension_functions.h"
#include "engine/io/system_functions.h"
#include "engine/object/event_functions.h"
#include "engine/run/date_time_functions.h"
#include "engine/run/named_variable_functions.h"

void InitMiscFunctions(bool steamSupport) {
    Event_RegisterFunctions();
    // With Steam support on the external-library builtins do not exist.
    if (!steamSupport) External_RegisterFunctions();
    IO_RegisterWindowHandleFunctions();
    Debug_RegisterFunctions();
    IO_RegisterPriorityFunctions();
    NamedVariable_RegisterFunctions();
    IO_RegisterClipboardFunctions();
    Date_RegisterFunctions();
}
