// show_debug_message and show_debug_overlay.
#include "engine/debug/debug_functions.h"

#include "engine/base/debug_flags.h"
#include "engine/code/code_function.h"
#include "engine/code/vm_value.h"
#include "engine/platform/console_log.h"
#include "engine/platform/memory_manager.h"

namespace {

constexpr int kMessageBufferSize = 256;

// Strings print unchanged; any other value prints its text form. A call without an
// argument prints nothing.
void F_ShowDebugMessage(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    const VMValue& value = args[0];
    if (value.kind == KIND_STRING) {
        F_ShowDebugMessage_Direct(value.str);
        return;
    }
    int capacity = kMessageBufferSize;
    char* start = static_cast<char*>(MEM_ALLOC(kMessageBufferSize));
    start[0] = '\0';
    char* cursor = start;
    VMValue_AppendText(&cursor, &start, &capacity, &value);
    F_ShowDebugMessage_Direct(start);
    MemoryManager_Release(start);
}

// Only one real argument counts: above 0.5 shows the timing bars, anything else hides them.
void F_ShowDebugOverlay(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc != 1 || args[0].kind != KIND_REAL) return;
    if (args[0].real > 0.5)
        Debug_Flags() |= kDebugFlagTimingBars;
    else
        Debug_Flags() &= ~kDebugFlagTimingBars;
}

}  // namespace

void F_ShowDebugMessage_Direct(const char* text) {
    DebugConsole().Output("%s\n", text ? text : "");
}

void Debug_RegisterFunctions() {
    Code_Function_Register("show_debug_message", F_ShowDebugMessage, 1);
    Code_Function_Register("show_debug_overlay", F_ShowDebugOverlay, 1);
}
