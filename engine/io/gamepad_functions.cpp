// The gamepad builtins over the four slots. A slot outside the table answers 0 (an empty
// description) without an error; the button, axis, vibration and colour builtins first
// warn, once, when gamepads cannot be read at all.
#include "engine/io/gamepad_functions.h"

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/io/gamepad.h"
#include "engine/io/gamepad_slots.h"
#include "engine/platform/console_log.h"

namespace {

// Connects script calls to the pads: a builtin converts its arguments, finds the pad through its
// slot number and writes the answer into result. Slot and DrivenSlot do the shared opening work,
// and EnoughArguments sets result to 0 first, so a builtin that stops early still leaves an
// answer. Button and axis words are mapped before they reach the pad. InitGamepadFunctions
// registers the table and then initialises the slots.
double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
int Rounded(VMValue* args, int i) {
    return Real_RoundToInt32(Real(args, i));
}

// Every builtin answers 0 when called with fewer arguments than it takes.
bool EnoughArguments(VMValue* result, int argc, int wanted) {
    VMValue_SetReal(result, 0);
    if (argc >= wanted) return true;
    Code_Error_Report("Wrong number of arguments to function or script.", false);
    return false;
}

// The slot named by the first argument; null (result 0) when there is none.
CGamepad* Slot(VMValue* result, int argc, VMValue* args, int wanted) {
    // The count is checked before the first argument is read, since args may hold nothing when
    // argc is 0.
    if (!EnoughArguments(result, argc, wanted)) return nullptr;
    return Gamepad_Get(Rounded(args, 0));
}

// The same, after the one-time warning of the builtins that read or drive a pad.
CGamepad* DrivenSlot(VMValue* result, int argc, VMValue* args, int wanted) {
    if (!EnoughArguments(result, argc, wanted)) return nullptr;
    // Comes before the lookup, so even a call with a bad slot number can trigger the warning.
    XInput_WarnMissing();
    return Gamepad_Get(Rounded(args, 0));
}

void Bool(VMValue* result, bool value) {
    VMValue_SetReal(result, value ? 1.0 : 0.0);
}

// A value of 0..1 for a setter; others raise `error` and change nothing.
bool InUnitRange(double value, const char* error) {
    // Written as an acceptance test so that NaN, which fails both comparisons, is rejected as
    // well.
    if (value >= 0 && value <= 1) return true;
    Code_Error_Report(error, false);
    return false;
}

CODE_BUILTIN(F_GamepadIsSupported) {
    Bool(result, Gamepad_IsSupported());
}
CODE_BUILTIN(F_GamepadGetDeviceCount) {
    VMValue_SetReal(result, Gamepad_Count());
}
CODE_BUILTIN(F_GamepadIsConnected) {
    if (CGamepad* pad = Slot(result, argc, args, 1)) Bool(result, pad->Connected());
}
CODE_BUILTIN(F_GamepadGetDescription) {
    // Slot is not used here because a missing pad must answer with an empty string, not 0. Too few
    // arguments still leave the number 0.
    if (!EnoughArguments(result, argc, 1)) return;
    CGamepad* pad = Gamepad_Get(Rounded(args, 0));
    VMValue_SetString(result, pad ? pad->Description() : "");
}
CODE_BUILTIN(F_GamepadGetButtonThreshold) {
    if (CGamepad* pad = Slot(result, argc, args, 1))
        VMValue_SetReal(result, pad->ButtonThreshold());
}
CODE_BUILTIN(F_GamepadSetButtonThreshold) {
    CGamepad* pad = Slot(result, argc, args, 2);
    // The pad is tested first, so a bad slot stays silent even when the threshold is out of range.
    // The check uses the full double, before it is narrowed to float.
    if (pad && InUnitRange(Real(args, 1), "Button threshold is outside the accepted range"))
        pad->SetButtonThreshold(static_cast<float>(Real(args, 1)));
}
CODE_BUILTIN(F_GamepadGetAxisDeadzone) {
    if (CGamepad* pad = Slot(result, argc, args, 1)) VMValue_SetReal(result, pad->AxisDeadZone());
}
CODE_BUILTIN(F_GamepadSetAxisDeadzone) {
    CGamepad* pad = Slot(result, argc, args, 2);
    if (pad && InUnitRange(Real(args, 1), "Axis dead zone is outside the accepted range"))
        pad->SetAxisDeadZone(static_cast<float>(Real(args, 1)));
}
CODE_BUILTIN(F_GamepadButtonCount) {
    CGamepad* pad = Slot(result, argc, args, 1);
    // The pad object keeps its counts while disconnected, so the connection is tested to make an
    // empty slot answer 0.
    if (pad && pad->Connected()) VMValue_SetReal(result, pad->ButtonCount());
}
CODE_BUILTIN(F_GamepadAxisCount) {
    CGamepad* pad = Slot(result, argc, args, 1);
    if (pad && pad->Connected()) VMValue_SetReal(result, pad->AxisCount());
}
CODE_BUILTIN(F_GamepadButtonCheck) {
    // For example, word 32769 is mapped to button index 12, which ButtonDown compares with the
    // pad's threshold.
    if (CGamepad* pad = DrivenSlot(result, argc, args, 2))
        Bool(result, pad->ButtonDown(Gamepad_MapButton(Rounded(args, 1))));
}
CODE_BUILTIN(F_GamepadButtonCheckPressed) {
    if (CGamepad* pad = DrivenSlot(result, argc, args, 2))
        Bool(result, pad->ButtonPressed(Gamepad_MapButton(Rounded(args, 1))));
}
CODE_BUILTIN(F_GamepadButtonCheckReleased) {
    if (CGamepad* pad = DrivenSlot(result, argc, args, 2))
        Bool(result, pad->ButtonReleased(Gamepad_MapButton(Rounded(args, 1))));
}
CODE_BUILTIN(F_GamepadButtonValue) {
    // Gives the stored strength itself, so a half-pulled trigger can be read even when it is below
    // the threshold.
    if (CGamepad* pad = DrivenSlot(result, argc, args, 2))
        VMValue_SetReal(result, pad->ButtonValue(Gamepad_MapButton(Rounded(args, 1))));
}
CODE_BUILTIN(F_GamepadAxisValue) {
    if (CGamepad* pad = DrivenSlot(result, argc, args, 2))
        VMValue_SetReal(result, pad->AxisValue(Gamepad_MapAxis(Rounded(args, 1))));
}
CODE_BUILTIN(F_GamepadSetVibration) {
    // Strengths outside 0..1 are clamped by the pad without an error, unlike the threshold and
    // dead zone setters. The result stays 0.
    if (CGamepad* pad = DrivenSlot(result, argc, args, 3))
        pad->SetVibration(static_cast<float>(Real(args, 1)), static_cast<float>(Real(args, 2)));
}
// Script colours are 0xBBGGRR; the log shows 0x01RRGGBB.
CODE_BUILTIN(F_GamepadSetColour) {
    CGamepad* pad = DrivenSlot(result, argc, args, 2);
    if (!pad) return;
    const uint32_t c = static_cast<uint32_t>(Rounded(args, 1));
    // Swaps red and blue and sets the leading 1. Example: 0x332211 gives 0x1110000 from red, 0x33
    // from blue and 0x2200 from green, together 0x1112233.
    const uint32_t shown = ((c & 0xFF) | 0x100) << 16 | ((c >> 16) & 0xFF) | (c & 0xFF00);
    RunnerConsole().Output("setting pad color to 0x%x\n", shown);
    pad->SetColour(c);
}

// One row of the registration table. Its argc should agree with the count that the function passes
// to EnoughArguments, Slot or DrivenSlot, as that check is made separately at each call.
struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

// A function may appear under several names, as the two spellings of the colour builtin do.
constexpr SEntry kGroup[] = {
    {"gamepad_is_supported", F_GamepadIsSupported, 0},
    {"gamepad_get_device_count", F_GamepadGetDeviceCount, 0},
    {"gamepad_is_connected", F_GamepadIsConnected, 1},
    {"gamepad_get_description", F_GamepadGetDescription, 1},
    {"gamepad_get_button_threshold", F_GamepadGetButtonThreshold, 1},
    {"gamepad_set_button_threshold", F_GamepadSetButtonThreshold, 2},
    {"gamepad_get_axis_deadzone", F_GamepadGetAxisDeadzone, 1},
    {"gamepad_set_axis_deadzone", F_GamepadSetAxisDeadzone, 2},
    {"gamepad_button_count", F_GamepadButtonCount, 1},
    {"gamepad_axis_count", F_GamepadAxisCount, 1},
    {"gamepad_button_check", F_GamepadButtonCheck, 2},
    {"gamepad_button_check_pressed", F_GamepadButtonCheckPressed, 2},
    {"gamepad_button_check_released", F_GamepadButtonCheckReleased, 2},
    {"gamepad_button_value", F_GamepadButtonValue, 2},
    {"gamepad_axis_value", F_GamepadAxisValue, 2},
    {"gamepad_set_vibration", F_GamepadSetVibration, 3},
    {"gamepad_set_colour", F_GamepadSetColour, 2},
    {"gamepad_set_color", F_GamepadSetColour, 2},
};

}  // namespace

void InitGamepadFunctions() {
    for (const SEntry& e : kGroup)
        Code_Function_Register(e.name, e.function, e.argc);
    Gamepad_Init();
}
