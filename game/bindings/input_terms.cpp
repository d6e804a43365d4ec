// Device terms read from the devices (keys, mouse, gamepads, joysticks), the key-name
// scripts, and the mouse measured in game pixels with its per-frame tracking.
#include <algorithm>
#include <cmath>

#include "engine/code/vm_array.h"
#include "engine/io/interaction_functions.h"
#include "game/bindings/device_terms.h"
#include "game/bindings/input_language.h"
#include "game/bindings/input_terms.h"
#include "game/bindings/key_names.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Answers what a device term reads at this moment and keeps the pointer's position on the
// controller instance. Bindings_InputRaw resolves a term's text to a kind with its device and
// parameters, then asks the matching builtin and wraps the number or the error. OnCreate stores a
// first position, and Bindings_InputOnFrame then replaces it once a frame and derives the distance
// moved. Plain mouse terms read those stored variables, so they depend on that frame pass; vector
// terms measure the pointer anew through MouseAxis. The remaining functions are thin script
// wrappers that unpack arguments and hand the result back.
double Element(gm::Value& array, int index) {
    gm::Value out;
    Code_ReadIndexed(out.Raw(), array.Raw(), index);
    return out.Real();
}

// (raw GUI position - drawn edge) / drawn extent × game extent; a drawn area without extent
// keeps the last measured position. Each name is written out where it is used, which keeps its
// site's binding: a name chosen between two is looked up at every use.
double MouseAxis(CObjectInstance* dp, bool vertical) {
    gm::Value area = gm::Call(dp, dp, "application_get_position");
    const double from = Element(area, vertical ? 1 : 0), to = Element(area, vertical ? 3 : 2);
    // Tested before the division below. Falling back to the stored coordinate makes
    // Bindings_InputOnFrame see no movement on that axis.
    if (Real_CompiledEq(to - from, 0))
        return vertical ? gm::GetReal(dp, "input_mouse_y") : gm::GetReal(dp, "input_mouse_x");
    const double raw = (vertical ? gm::Call(dp, dp, "device_mouse_y_to_gui", {0.0})
                                 : gm::Call(dp, dp, "device_mouse_x_to_gui", {0.0}))
                           .Real();
    const double extent = vertical ? gm::GetReal(dp, "game_height") : gm::GetReal(dp, "game_width");
    // With drawn edges 240 and 1680 and a game width of 320, raw 960 gives (960 - 240) / 1440 *
    // 320 = 160. The result is not clamped: raw 0, left of the drawn area, gives about -53.3.
    return (raw - from) / (to - from) * extent;
}

// Reduces a builtin's answer to exactly 1 or 0, which the difference terms need to stay within -1,
// 0 and 1.
double Flag(const gm::Value& v) {
    return v.Truth() ? 1 : 0;
}

// Reads the hat once and tests that angle for the kind asked. The two axis kinds give -1 for left
// or up, 1 for right or down and 0 otherwise, testing the negative side first. The vertical axis
// sits in the default, so every kind without a case here is read as one.
double Hat(CObjectInstance* dp, ETermKind kind, double joystick) {
    const double h = gm::Call(dp, dp, "joystick_pov", {joystick}).Real();
    switch (kind) {
        case ETermKind::kHatUp:
            return DeviceTerms_HatUp(h) ? 1 : 0;
        case ETermKind::kHatDown:
            return DeviceTerms_HatDown(h) ? 1 : 0;
        case ETermKind::kHatLeft:
            return DeviceTerms_HatLeft(h) ? 1 : 0;
        case ETermKind::kHatRight:
            return DeviceTerms_HatRight(h) ? 1 : 0;
        case ETermKind::kHatAcross:
            return DeviceTerms_HatLeft(h) ? -1 : (DeviceTerms_HatRight(h) ? 1 : 0);
        default:
            return DeviceTerms_HatUp(h) ? -1 : (DeviceTerms_HatDown(h) ? 1 : 0);
    }
}

VMValue* NameToKey(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    return gm::Return(result, KeyNames_NameToKey(gm::Arg(argc, args, 0).Str()));
}
VMValue* CharToKey(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    return gm::Return(result, KeyNames_CharToKey(gm::Arg(argc, args, 0).Str()));
}
VMValue* KeyToName(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    return gm::Return(result, KeyNames_KeyToName(gm::ArgReal(argc, args, 0)));
}

VMValue* InputRaw(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    // A failed term is not raised as an error: the error itself becomes the script's return value,
    // so a caller has to tell it from a number.
    const SBindingValue v = Bindings_InputRaw(self, gm::Arg(argc, args, 0).Str());
    return v.failed ? gm::Return(result, v.error) : gm::Return(result, v.real);
}

VMValue* MouseX(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, MouseAxis(self, false));
}
VMValue* MouseY(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, MouseAxis(self, true));
}

VMValue* OnFrame(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    Bindings_InputOnFrame(self);
    return result;
}

VMValue* OnCreate(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    // The position has to be stored before the frame pass, which takes it as the last one. As both
    // measure in immediate succession, the first distance is 0 unless the pointer moves in
    // between.
    gm::Set(self, "input_mouse_x", MouseAxis(self, false));
    gm::Set(self, "input_mouse_y", MouseAxis(self, true));
    Bindings_InputOnFrame(self);
    return result;
}

}  // namespace

// Meant to run once a frame: a second pass would make the current position the last one too and
// bring the distance down to about 0, silencing the mouse terms for that frame.
void Bindings_InputOnFrame(CObjectInstance* dp) {
    const double lastX = gm::GetReal(dp, "input_mouse_x"), lastY = gm::GetReal(dp, "input_mouse_y");
    gm::Set(dp, "input_last_x", lastX);
    gm::Set(dp, "input_last_y", lastY);
    // Both axes are measured before either is stored, while the variables MouseAxis may fall back
    // on still hold the last position.
    const double x = MouseAxis(dp, false), y = MouseAxis(dp, true);
    gm::Set(dp, "input_mouse_x", x);
    gm::Set(dp, "input_mouse_y", y);
    // Straight-line distance: from (100, 50) to (103, 54) it is 5.
    gm::Set(dp, "input_mouse_d", std::hypot(x - lastX, y - lastY));
}

// Reads one term for the controller `dp`, which serves as both self and other in each builtin
// call. Only an unknown term fails; a term that stands for nothing reads 0.
SBindingValue Bindings_InputRaw(CObjectInstance* dp, const std::string& term) {
    const SDeviceTerm t = DeviceTerms_Resolve(term);
    const double d = t.device;
    auto real = [](double x) { return SBindingValue::Real(x); };
    // A literal name handed in keeps the site it is written at.
    auto call = [dp](gm::Name builtin, std::initializer_list<gm::Value> args) {
        return gm::Call(dp, dp, builtin, args);
    };
    switch (t.kind) {
        case ETermKind::kUnknown:
            return SBindingValue::Error(DeviceTerms_Unrecognised(term));
        case ETermKind::kNothing:
        case ETermKind::kZero:
            return real(0);
        // Only key terms fall silent while chatting; mouse, wheel, gamepad and joystick terms go
        // on reading.
        case ETermKind::kKey:
            // An open chat line (also the step it closes in) takes the keys.
            if (Real_CompiledGt(gm::GetReal(dp, "chatting"), 0.5)) return real(0);
            {
                // A local player's every key term asks it every frame: asked without the
                // table's call, as the builtin reads its number.
                const gm::DirectBuiltin builtin("keyboard_check");
                // Both paths drop the fraction first, so 65.9 asks for key 65 either way. An
                // unbound builtin goes through the ordinary call below, with the same 1 or 0.
                if (builtin.Bound())
                    return real(F_KeyboardCheck_Direct(Real_RoundToInt32(std::trunc(d))) ? 1 : 0);
            }
            return real(Flag(call("keyboard_check", {std::trunc(d)})));
        case ETermKind::kMouseButton:
            return real(Flag(call("device_mouse_check_button", {0.0, t.first})));
        case ETermKind::kWheelUp:
            return real(Flag(call("mouse_wheel_up", {})));
        case ETermKind::kWheelDown:
            return real(Flag(call("mouse_wheel_down", {})));
        // Down counts as positive: 1 for down alone, -1 for up alone, 0 for neither or both.
        case ETermKind::kWheel: {
            const double down = Flag(call("mouse_wheel_down", {}));
            return real(down - Flag(call("mouse_wheel_up", {})));
        }
        case ETermKind::kMouseX:
        case ETermKind::kMouseY: {
            // Without movement in the last frame pass the term reads 0, however far the pointer is
            // from `input_value`. Otherwise it gives the offset from that value: tracked at 120
            // with `input_value` 100, it reads 20.
            if (!Real_CompiledGt(gm::GetReal(dp, "input_mouse_d"), 0)) return real(0);
            const char* tracked = t.kind == ETermKind::kMouseX ? "input_mouse_x" : "input_mouse_y";
            return real(gm::GetReal(dp, tracked) - gm::GetReal(dp, "input_value"));
        }
        case ETermKind::kVectorX:
        case ETermKind::kVectorY: {
            const double cx = gm::GetReal(dp, "game_width") * 0.5;
            const double cy = gm::GetReal(dp, "game_height") * 0.5;
            // Half the shorter side is the unit for both axes, so equal pixel distances give equal
            // values. In a 320 by 240 game the unit is 120: mouse x 280 gives (280 - 160) / 120 =
            // 1, while x 0 gives about -1.33, beyond the unit range.
            const double m = std::min(cx, cy);
            const bool y = t.kind == ETermKind::kVectorY;
            const double mouse = MouseAxis(dp, y);
            // A game area without extent has no vector.
            if (Real_CompiledEq(m, 0)) return real(0);
            return real((mouse - (y ? cy : cx)) / m);
        }
        case ETermKind::kPadButton:
            return real(Flag(call("gamepad_button_check", {d, t.first})));
        // The first button counts up and the second down, so holding both cancels to 0. Joystick
        // pairs work the same way.
        case ETermKind::kPadDiff: {
            const double a = Flag(call("gamepad_button_check", {d, t.first}));
            return real(a - Flag(call("gamepad_button_check", {d, t.second})));
        }
        // The builtin's value passes through unchanged; no dead zone is applied at this level.
        case ETermKind::kPadAxis:
            return real(call("gamepad_axis_value", {d, t.first}).Real());
        case ETermKind::kJoyButton:
            return real(Flag(call("joystick_check_button", {d, t.first})));
        case ETermKind::kJoyDiff: {
            const double a = Flag(call("joystick_check_button", {d, t.first}));
            return real(a - Flag(call("joystick_check_button", {d, t.second})));
        }
        case ETermKind::kJoyAxis: {
            // Indexed by t.first, which must lie between 0 and 5: index 2, for example, reads
            // joystick_zpos. The order of the names is therefore part of what a resolved term
            // means.
            static const char* const kAxes[] = {"joystick_xpos", "joystick_ypos", "joystick_zpos",
                                                "joystick_rpos", "joystick_upos", "joystick_vpos"};
            return real(call(kAxes[t.first], {d}).Real());
        }
        // The hat kinds arrive here, and so would a new kind without a case of its own, which Hat
        // would then read as the vertical axis.
        default:
            return real(Hat(dp, t.kind, d));
    }
}

void Bindings_RegisterTerms(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_input_name_to_key", NameToKey);
    table.AddScript("qvs_Script_dp_input_char_to_key", CharToKey);
    table.AddScript("qvs_Script_dp_input_key_to_name", KeyToName);
    table.AddScript("qvs_Script_dp_input_raw", InputRaw);
    table.AddScript("qvs_Script_dp_input_mouse_x", MouseX);
    table.AddScript("qvs_Script_dp_input_mouse_y", MouseY);
    table.AddScript("qvs_Script_dp_input_oncreate", OnCreate);
    table.AddScript("qvs_Script_dp_input_onframe", OnFrame);
}
