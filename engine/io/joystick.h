// Joysticks as the joystick builtins and the joystick stage read them: positions 0..65535 per
// axis, a button mask and a point-of-view word in hundredths of a degree, from a source that
// tests replace; the default source is SDL's joysticks.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kJoystickSlots = 4;
inline constexpr uint32_t kJoystickPovCentred = 65535;

struct SJoystickPosition {
    uint32_t axes[6] = {32767, 32767, 32767, 32767, 32767, 32767};  // X Y Z R U V
    uint32_t buttons = 0;                                           // bit n-1: button n
    uint32_t pov = kJoystickPovCentred;
};

struct SJoystickCaps {
    std::string name;
    int axes = 0;
    int buttons = 0;
    uint32_t caps = 0;  // has Z 1, R 2, U 4, V 8, point of view 16
};

class IJoystickSource {
public:
    virtual ~IJoystickSource() = default;
    // False when no joystick answers in that slot (0..3).
    virtual bool Position(int slot, SJoystickPosition* out) = 0;
    virtual bool Caps(int slot, SJoystickCaps* out) = 0;
};

// The source in use (SDL's joysticks unless replaced); returns the previous one.
IJoystickSource* Joystick_SetSource(IJoystickSource* source);
IJoystickSource& Joystick_Source();
// Closes SDL's joysticks when the default source opened them.
void Joystick_Shutdown();

// Notes which of the first two joysticks answer; the first joystick stage asks for it.
void IO_DetectJoysticks();
// Forgets the detection, so that the next joystick stage detects again.
void IO_RequestJoystickDetection();
// The joystick stage: stick and button events of joysticks 1 and 2.
void HandleJoysticks();
