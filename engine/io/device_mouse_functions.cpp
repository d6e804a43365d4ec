// The per-device mouse builtins of the maker group: mouse buttons by device, the device
// position scaled to the GUI layer, and the application surface's rectangle in the window.
#include "engine/io/device_mouse_functions.h"

#include <cmath>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/graphics/window_state.h"
#include "engine/io/io_state.h"
#include "engine/room/application_surface.h"
#include "engine/room/room_draw.h"

namespace {

// Provides the script functions for mouse buttons, GUI-scaled mouse positions and the application
// surface's place in the window. Each function checks its arguments before touching result, and a
// mismatch reports an error and leaves result alone. The two position functions share ToGui and
// insist on one argument of real kind; the button functions are instances of one template that
// converts its arguments to numbers. DeviceMouse_RegisterFunctions ties them to their script names
// and argument counts.
bool OneReal(int argc, VMValue* args) {
    return argc == 1 && args[0].Kind() == KIND_REAL;
}

// floor(gui / client × raw) in 32-bit floats; a device outside 0..9 leaves the result as the
// caller made it.
void ToGui(VMValue* result, VMValue* args, bool vertical) {
    const int device = Real_ToInt32(args[0].real);
    if (device < 0 || device >= kIOMouseDevices) return;
    const SIOStepState& step = IO_State().step;
    const int client = vertical ? Window_GetClientHeight() : Window_GetClientWidth();
    int gui = vertical ? GUI_GetHeight() : GUI_GetWidth();
    // A negative GUI size falls back to the client size, which makes the scale 1.
    if (gui < 0) gui = client;
    const float raw = float(vertical ? step.deviceY[device] : step.deviceX[device]);
    // A window reduced to nothing has no scale: the raw position stands.
    const float scaled = client > 0 ? float(gui) / float(client) * raw : raw;
    // Freed only after the device check, so the early return above keeps the caller's value
    // intact.
    VMValue_Free(result);
    // With gui 400, client 800 and raw 301 the scaled value is 150.5 and the result 150. Floor
    // goes down for negatives too: raw -1 gives -0.5 and then -1.
    VMValue_SetReal(result, std::floor(scaled));
}

CODE_BUILTIN(F_DeviceMouseXToGui) {
    if (!OneReal(argc, args)) {
        Code_Error_Show("Too few arguments to device_mouse_x_to_gui()", false);
        return;
    }
    ToGui(result, args, false);
}
CODE_BUILTIN(F_DeviceMouseYToGui) {
    if (!OneReal(argc, args)) {
        Code_Error_Report("Illegal argument count", false);
        return;
    }
    ToGui(result, args, true);
}

// (device, button), both rounded.
template <bool (*Test)(int, int)>
CODE_BUILTIN(F_DeviceMouseButton) {
    if (argc != 2) {
        Code_Error_Report("Illegal argument count", false);
        return;
    }
    const int device = Real_RoundToInt32(VMValue_AsNumber(&args[0], 0));
    const int button = Real_RoundToInt32(VMValue_AsNumber(&args[1], 0));
    VMValue_Free(result);
    // Test takes the button first, the reverse of the script's argument order.
    VMValue_SetReal(result, Test(button, device) ? 1 : 0);
}

CODE_BUILTIN(F_ApplicationGetPosition) {
    if (argc != 0) {
        Code_Error_Report("Illegal argument count", false);
        return;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    Display_GetAppSurfaceRect(&left, &top, &right, &bottom);
    // Scripts receive the elements in this order: left, top, right, bottom.
    const double values[4] = {double(left), double(top), double(right), double(bottom)};
    Graphics_ReturnRealArray(result, 4, values);
}

}  // namespace

void DeviceMouse_RegisterFunctions() {
    // Registered for 0 arguments as well, so an empty call reaches the function and gets the error
    // from its own check.
    Code_Function_Register("device_mouse_x_to_gui", F_DeviceMouseXToGui, 0);
    Code_Function_Register("device_mouse_x_to_gui", F_DeviceMouseXToGui, 1);
    Code_Function_Register("device_mouse_y_to_gui", F_DeviceMouseYToGui, 0);
    Code_Function_Register("device_mouse_y_to_gui", F_DeviceMouseYToGui, 1);
    Code_Function_Register("device_mouse_check_button", F_DeviceMouseButton<IO_MouseCheckButton>,
                           2);
    Code_Function_Register("device_mouse_check_button_pressed",
                           F_DeviceMouseButton<IO_MouseCheckButtonPressed>, 2);
    Code_Function_Register("device_mouse_check_button_released",
                           F_DeviceMouseButton<IO_MouseCheckButtonReleased>, 2);
    Code_Function_Register("application_get_position", F_ApplicationGetPosition, 0);
}
