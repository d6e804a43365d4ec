// The keyboard, mouse and joystick builtins of the interaction group. The keyboard and mouse
// ones read the state of the current step; the direct, num-lock and joystick ones ask the
// system at the moment of the call.
#include "engine/io/interaction_functions.h"

#include <chrono>
#include <thread>

#include "engine/base/message_pump.h"
#include "engine/base/run_state.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/device/main_window.h"
#include "engine/io/dialog_functions.h"
#include "engine/io/direct_keyboard.h"
#include "engine/io/io_state.h"
#include "engine/io/joystick.h"

namespace {

double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
int Rounded(VMValue* args, int i) {
    return Real_RoundToInt32(Real(args, i));
}
// The direct key check, the -1 test of mouse_clear and the id of joystick_direction convert
// through here; the other integer arguments go through Rounded. The two can disagree on a
// fractional argument, so swapping one for the other changes what a script sees.
int Truncated(VMValue* args, int i) {
    return Real_ToInt32(Real(args, i));
}
void Bool(VMValue* result, bool value) {
    VMValue_SetReal(result, value ? 1.0 : 0.0);
}

// 0 none of the keys has the flag, 1 any has it, 2..255 that key's flag.
bool CheckKeys(uint8_t (*flag)(int), int key) {
    // Codes 0 and 1 share one scan, so the answer for 0 is exactly the negation of the answer for
    // 1.
    if (key == 0 || key == 1) {
        bool any = false;
        // The scan starts at index 0, so a flag stored under 0 or 1 counts here, though neither
        // can be asked for by itself.
        for (int k = 0; k < kIOKeyCount && !any; ++k)
            any = flag(k) != 0;
        return key == 1 ? any : !any;
    }
    // Negative codes and codes of kIOKeyCount or more answer false.
    return key >= 2 && key < kIOKeyCount && flag(key) != 0;
}

// A quit that arrives while a builtin pumps ends the main loop as it would between frames.
void PumpMessages() {
    ProcessMessages();
}

// The waits block the step until the message arrives; they also give up when the game is
// asked to end, or when there is no window that could ever receive one.
template <class Arrived>
void WaitFor(Arrived arrived) {
    // The pump comes before the test, so a message already queued can end the wait with no sleep.
    // Otherwise the three exits are looked at again about every 50 ms, and the caller is not told
    // which of them ended the wait.
    for (;;) {
        PumpMessages();
        if (arrived() || !g_RunGlobals.running || !Window_Get()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

CODE_BUILTIN(F_KeyboardCheck) {
    Bool(result, F_KeyboardCheck_Direct(Rounded(args, 0)));
}
CODE_BUILTIN(F_KeyboardCheckPressed) {
    Bool(result, CheckKeys(IO_KeyPressed, Rounded(args, 0)));
}
CODE_BUILTIN(F_KeyboardCheckReleased) {
    Bool(result, CheckKeys(IO_KeyReleased, Rounded(args, 0)));
}
CODE_BUILTIN(F_KeyboardCheckDirect) {
    Bool(result, IO_DirectKeyDown(Truncated(args, 0)));
}
CODE_BUILTIN(F_KeyboardGetNumlock) {
    Bool(result, IO_NumLockOn());
}
CODE_BUILTIN(F_KeyboardSetNumlock) {
    // Any number from 0.5 up means on. The setter is called only when the current state differs,
    // so asking for the state the lock already has does nothing.
    const bool wanted = Real(args, 0) >= 0.5;
    if (wanted != IO_NumLockOn()) IO_SetNumLock(wanted);
}
CODE_BUILTIN(F_KeyboardKeyPress) {
    IO_SynthesiseKey(Rounded(args, 0), true);
}
CODE_BUILTIN(F_KeyboardKeyRelease) {
    IO_SynthesiseKey(Rounded(args, 0), false);
}
CODE_BUILTIN(F_KeyboardSetMap) {
    // The first argument is the code to translate, the second the key it becomes. IO_SetKeyMap
    // ignores a first argument out of range but stores the second as given.
    IO_SetKeyMap(Rounded(args, 0), Rounded(args, 1));
}
CODE_BUILTIN(F_KeyboardGetMap) {
    // A code outside the table comes back unchanged: 300 answers 300.
    VMValue_SetReal(result, IO_MapKey(Rounded(args, 0)));
}
CODE_BUILTIN(F_KeyboardUnsetMap) {
    IO_UnsetKeyMap();
}
CODE_BUILTIN(F_KeyboardClear) {
    // Queued messages are handled first. The other way round, a key message still waiting could
    // set the flag again after the clear.
    PumpMessages();
    IO_KeyClear(Rounded(args, 0));
}
CODE_BUILTIN(F_KeyboardWait) {
    SIOState& io = IO_State();
    // Both sides are zeroed: a last key left on the window side would end the wait at once, and
    // one left on the step side would still be reported by IO_GetLastKey.
    io.step.lastKey = io.window.lastKey = 0;
    io.window.currentKey = 0;
    // The window side is watched because this loop never runs IO_Update, which is what refreshes
    // the step side.
    WaitFor([&] { return io.window.lastKey != 0; });
}

CODE_BUILTIN(F_MouseCheckButton) {
    Bool(result, IO_MouseCheckButton(Rounded(args, 0), 0));
}
CODE_BUILTIN(F_MouseCheckButtonPressed) {
    Bool(result, IO_MouseCheckButtonPressed(Rounded(args, 0), 0));
}
CODE_BUILTIN(F_MouseCheckButtonReleased) {
    Bool(result, IO_MouseCheckButtonReleased(Rounded(args, 0), 0));
}
CODE_BUILTIN(F_MouseWheelUp) {
    Bool(result, IO_WheelUp(0) != 0);
}
CODE_BUILTIN(F_MouseWheelDown) {
    Bool(result, IO_WheelDown(0) != 0);
}
CODE_BUILTIN(F_MouseClear) {
    PumpMessages();
    // The buttons are cleared one by one because IO_ButtonClear takes only real button numbers and
    // ignores 0 and -1.
    if (Truncated(args, 0) == -1) {
        for (int button = 1; button <= kIOMouseButtons; ++button)
            IO_ButtonClear(button, 0);
    } else {
        IO_ButtonClear(Rounded(args, 0), 0);
    }
}
CODE_BUILTIN(F_MouseWait) {
    SIOState& io = IO_State();
    // The window side keeps a single last button, which pairs with device 0 of the step side.
    io.step.lastButton[0] = io.window.lastButton = 0;
    WaitFor([&] { return io.window.lastButton != 0; });
}
CODE_BUILTIN(F_IoClear) {
    // As in the single-key clear, messages still queued could otherwise refill the state just
    // emptied.
    PumpMessages();
    IO_Clear();
}
CODE_BUILTIN(F_IoHandle) {
    PumpMessages();
}
// The name is registered, but a call changes neither the input state nor the result.
CODE_BUILTIN(F_DeviceMouseDbclickEnable) {}

// ---- joysticks: id 2 is the second joystick, every other id the first

int JoystickSlot(VMValue* args) {
    // The comparison is exact, so an id of 2.4 selects the first joystick, while
    // joystick_direction truncates its id and takes 2.4 as the second.
    return Real(args, 0) == 2.0 ? 1 : 0;
}

bool JoystickPosition(VMValue* args, SJoystickPosition* position) {
    return Joystick_Source().Position(JoystickSlot(args), position);
}

bool JoystickCaps(VMValue* args, SJoystickCaps* caps) {
    return Joystick_Source().Caps(JoystickSlot(args), caps);
}

// -1 at 0, 0 at 32767, about 1.00003 at 65535.
double AxisValue(uint32_t position) {
    // A float holds every integer up to 16777216 exactly, so the cast loses nothing for positions
    // up to 65535.
    return static_cast<double>(static_cast<float>(position)) / 32767.0 - 1.0;
}

// One body serves the six axis builtins, with the template argument as the index into axes. An
// unreadable joystick gives 0, the value of a centred axis, so only joystick_exists tells the two
// apart.
template <int Axis>
CODE_BUILTIN(F_JoystickAxis) {
    SJoystickPosition position;
    VMValue_SetReal(result, JoystickPosition(args, &position) ? AxisValue(position.axes[Axis]) : 0);
}

CODE_BUILTIN(F_JoystickExists) {
    SJoystickPosition position;
    Bool(result, JoystickPosition(args, &position));
}
CODE_BUILTIN(F_JoystickName) {
    SJoystickCaps caps;
    // caps lives to the end of the function, so the c_str() pointer stays valid throughout the
    // VMValue_SetString call.
    VMValue_SetString(result, JoystickCaps(args, &caps) ? caps.name.c_str() : "");
}
CODE_BUILTIN(F_JoystickAxes) {
    SJoystickCaps caps;
    VMValue_SetReal(result, JoystickCaps(args, &caps) ? caps.axes : 0);
}
CODE_BUILTIN(F_JoystickButtons) {
    SJoystickCaps caps;
    VMValue_SetReal(result, JoystickCaps(args, &caps) ? caps.buttons : 0);
}
CODE_BUILTIN(F_JoystickHasPov) {
    SJoystickCaps caps;
    Bool(result, JoystickCaps(args, &caps) && caps.caps != 0);
}
CODE_BUILTIN(F_JoystickCheckButton) {
    SJoystickPosition position;
    const int button = Rounded(args, 1);
    // The range test must stay ahead of the shift: button 3 tests mask 4 and button 32 the top
    // bit, but 0 or 33 would shift by a count that is undefined for 32 bits. It also spares the
    // query for a button that cannot exist.
    Bool(result, button >= 1 && button <= 32 && JoystickPosition(args, &position) &&
                     (position.buttons & (1u << (button - 1))) != 0);
}
CODE_BUILTIN(F_JoystickPov) {
    SJoystickPosition position;
    double angle = -1;
    if (JoystickPosition(args, &position)) {
        // The reading is in hundredths of a degree: 9000 gives 90 and 36000 gives 360, which is
        // kept. 65535 gives 655.35 and so becomes -1, the same answer as for an unreadable
        // joystick.
        angle = position.pov / 100.0;
        if (angle > 360) angle = -1;
    }
    VMValue_SetReal(result, angle);
}
// The numeric-keypad key whose place matches the stick: 103 104 105 / 100 101 102 / 97 98 99.
CODE_BUILTIN(F_JoystickDirection) {
    SJoystickPosition position;
    const int slot = Truncated(args, 0) == 2 ? 1 : 0;
    if (!Joystick_Source().Position(slot, &position)) {
        // 101 is the centre of the keypad, so a joystick that cannot be read looks like one at
        // rest.
        VMValue_SetReal(result, 101);
        return;
    }
    const uint32_t x = position.axes[0], y = position.axes[1];
    // Small y is the top row and both limits belong to the middle band. With x = 32767 and y = 0
    // the row is 6 and the column 98, which gives 104, straight up.
    const int row = y < 20000 ? 6 : (y <= 44000 ? 3 : 0);
    const int column = x < 20000 ? 97 : (x <= 44000 ? 98 : 99);
    VMValue_SetReal(result, row + column);
}

// argc has to cover the highest argument index the function reads, because the bodies index args
// without looking at a count.
struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

constexpr SEntry kGroup[] = {
    {"keyboard_check", F_KeyboardCheck, 1},
    {"keyboard_check_pressed", F_KeyboardCheckPressed, 1},
    {"keyboard_check_released", F_KeyboardCheckReleased, 1},
    {"keyboard_check_direct", F_KeyboardCheckDirect, 1},
    {"keyboard_get_numlock", F_KeyboardGetNumlock, 0},
    {"keyboard_set_numlock", F_KeyboardSetNumlock, 1},
    {"keyboard_key_press", F_KeyboardKeyPress, 1},
    {"keyboard_key_release", F_KeyboardKeyRelease, 1},
    {"keyboard_set_map", F_KeyboardSetMap, 2},
    {"keyboard_get_map", F_KeyboardGetMap, 1},
    {"keyboard_unset_map", F_KeyboardUnsetMap, 0},
    {"keyboard_clear", F_KeyboardClear, 1},
    {"keyboard_wait", F_KeyboardWait, 0},
    {"mouse_check_button", F_MouseCheckButton, 1},
    {"mouse_check_button_pressed", F_MouseCheckButtonPressed, 1},
    {"mouse_check_button_released", F_MouseCheckButtonReleased, 1},
    {"mouse_wheel_up", F_MouseWheelUp, 0},
    {"mouse_wheel_down", F_MouseWheelDown, 0},
    {"mouse_clear", F_MouseClear, 1},
    {"mouse_wait", F_MouseWait, 0},
    {"io_clear", F_IoClear, 0},
    {"io_handle", F_IoHandle, 0},
    {"device_mouse_dbclick_enable", F_DeviceMouseDbclickEnable, 0},
    {"joystick_exists", F_JoystickExists, 1},
    {"joystick_name", F_JoystickName, 1},
    {"joystick_axes", F_JoystickAxes, 1},
    {"joystick_buttons", F_JoystickButtons, 1},
    {"joystick_has_pov", F_JoystickHasPov, 1},
    {"joystick_check_button", F_JoystickCheckButton, 2},
    {"joystick_xpos", F_JoystickAxis<0>, 1},
    {"joystick_ypos", F_JoystickAxis<1>, 1},
    {"joystick_zpos", F_JoystickAxis<2>, 1},
    {"joystick_rpos", F_JoystickAxis<3>, 1},
    {"joystick_upos", F_JoystickAxis<4>, 1},
    {"joystick_vpos", F_JoystickAxis<5>, 1},
    {"joystick_pov", F_JoystickPov, 1},
    {"joystick_direction", F_JoystickDirection, 1},
};

}  // namespace

bool Interaction_ShowVideo(const char*, bool) {
    return true;
}

bool F_KeyboardCheck_Direct(int key) {
    return CheckKeys(IO_KeyDown, key);
}

// The dialog builtins of this group (messages, questions, input boxes, file dialogs) follow
// the keyboard, mouse and joystick ones.
void InitInteractionFunctions() {
    for (const SEntry& e : kGroup)
        Code_Function_Register(e.name, e.function, e.argc);
    InitDialogFunctions();
}
