// Priority through the calling thread's nice value, the main window's title, the clipboard.
#include "engine/io/system_functions.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/clipboard.h"
#include "engine/host/window.h"

namespace {

// The classes of the priority table as nice values of the main thread; raising above normal
// needs the right to, and is silently not done without it.
int NiceValueFor(int priority) {
    switch (priority) {
        case 1:
            return -5;
        case 2:
            return -10;
        case 3:
            return -20;
        case -1:
            return 5;
        case -2:
            return 10;
        case -3:
            return 19;
        default:
            return 0;
    }
}

// The handles are tokens, not addresses: scripts get no pointer into the runner. Each is
// null while its object does not exist.
CODE_BUILTIN(F_WindowHandle) {
    VMValue_SetPointer(result, reinterpret_cast<void*>(Window_Get() ? uintptr_t{1} : 0));
}

CODE_BUILTIN(F_WindowDevice) {
    VMValue_SetPointer(result, reinterpret_cast<void*>(GR_D3D_Device() ? uintptr_t{2} : 0));
}

CODE_BUILTIN(F_SetProgramPriority) {
    if (argc < 1 || args[0].Kind() != KIND_REAL) return;
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, thread, NiceValueFor(Real_RoundToInt32(args[0].real)));
}

CODE_BUILTIN(F_SetApplicationTitle) {
    if (argc < 1 || args[0].Kind() != KIND_STRING) return;
    if (host::Window* window = Window_Get()) window->SetTitle(args[0].str ? args[0].str : "");
}

CODE_BUILTIN(F_ClipboardHasText) {
    VMValue_SetReal(result, host::ClipboardHasText() ? 1 : 0);
}

CODE_BUILTIN(F_ClipboardSetText) {
    const bool text = argc >= 1 && args[0].Kind() == KIND_STRING && args[0].str;
    host::SetClipboardText(text ? args[0].str : "");
}

CODE_BUILTIN(F_ClipboardGetText) {
    VMValue_SetString(result, host::ClipboardText().c_str());
}

}  // namespace

void IO_RegisterWindowHandleFunctions() {
    Code_Function_Register("window_handle", F_WindowHandle, 0);
    Code_Function_Register("window_device", F_WindowDevice, 0);
}

void IO_RegisterPriorityFunctions() {
    Code_Function_Register("set_program_priority", F_SetProgramPriority, 1);
    Code_Function_Register("set_application_title", F_SetApplicationTitle, 1);
}

void IO_RegisterClipboardFunctions() {
    Code_Function_Register("clipboard_has_text", F_ClipboardHasText, 0);
    Code_Function_Register("clipboard_set_text", F_ClipboardSetText, 1);
    Code_Function_Register("clipboard_get_text", F_ClipboardGetText, 0);
}
