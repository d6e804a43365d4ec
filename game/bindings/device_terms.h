// Device terms of the binding language resolved from their words: which key, mouse reading,
// gamepad control or joystick control a word names. Reading the devices is the caller's.
#pragma once

#include <string>

enum class ETermKind {
    kUnknown,      // not recognised: the term's error text
    kNothing,      // a single character that names no key: reads 0
    kKey,          // code: keyboard_check, 0 while a chat line is open
    kMouseButton,  // code: button 1..3 of mouse 0
    kWheelUp,
    kWheelDown,
    kWheel,   // down - up
    kMouseX,  // the tracked x - the value handed in, while the mouse moved
    kMouseY,
    kVectorX,  // the pointer vector, measured afresh
    kVectorY,
    kZero,       // a gamepad's "u" and "v"
    kPadButton,  // device, first: gamepad_button_check
    kPadDiff,    // device, first - second
    kPadAxis,    // device, first: gamepad_axis_value
    kJoyButton,  // device (joystick id), first: joystick_check_button
    kJoyDiff,    // first - second
    kJoyAxis,    // first: 0 x, 1 y, 2 z, 3 r, 4 u, 5 v
    kHatUp,
    kHatDown,
    kHatLeft,
    kHatRight,
    kHatAcross,  // -1 left, 1 right
    kHatUpDown,  // -1 up, 1 down
};

struct SDeviceTerm {
    ETermKind kind = ETermKind::kUnknown;
    double device = 0;  // key code, gamepad index or joystick id
    int first = 0, second = 0;
};

SDeviceTerm DeviceTerms_Resolve(const std::string& term);

// The hat's sectors for a direction in degrees (-1 centred).
bool DeviceTerms_HatUp(double h);
bool DeviceTerms_HatRight(double h);
bool DeviceTerms_HatDown(double h);
bool DeviceTerms_HatLeft(double h);

// "Input " + term + " is not recognized."
std::string DeviceTerms_Unrecognised(const std::string& term);
