// One gamepad slot: the previous and current values of its buttons and axes, the button
// threshold, the axis dead zone, the vibration strengths and the description, with the
// edge tests the gamepad builtins read; and the translation of the gp_* constants.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

inline constexpr int kGamepadButtons = 16;
inline constexpr int kGamepadAxes = 4;
inline constexpr int kGamepadDescriptionSize = 512;  // with the terminator

// Index words of the button and axis builtins.
inline constexpr int kGamepadAxisAsButton = 0x1000;  // button word: read an axis
inline constexpr int kGamepadAxisNegative = 0x2000;  // ... in its negative direction
inline constexpr int kGamepadAxisIgnored = 0x4000;   // ... a bit that is dropped
inline constexpr int kGamepadButtonAsAxis = 0x1000;  // axis word: read a button's value
inline constexpr int kGamepadAxisInverted = 0x8000;  // mapped axis word: invert the axis
inline constexpr int kGamepadConstantBase = 32768;   // gp_* constants lie above it

// Button word bits of a pad's state; bits 10 and 11 are free and carry the triggers.
inline constexpr uint16_t kPadUp = 0x0001, kPadDown = 0x0002, kPadLeft = 0x0004, kPadRight = 0x0008,
                          kPadStart = 0x0010, kPadBack = 0x0020, kPadLeftStick = 0x0040,
                          kPadRightStick = 0x0080, kPadLeftShoulder = 0x0100,
                          kPadRightShoulder = 0x0200, kPadA = 0x1000, kPadB = 0x2000,
                          kPadX = 0x4000, kPadY = 0x8000;
inline constexpr int kGamepadLeftTrigger = 10;
inline constexpr int kGamepadRightTrigger = 11;

// Told of every change of a slot's connection (slot index, now connected). Scripts learn of
// it as a System Event (Async_PostGamepadChange).
using TGamepadConnectionListener = std::function<void(int slot, bool connected)>;

class CGamepad {
public:
    CGamepad(int slot, int buttons, int axes);
    ~CGamepad();
    CGamepad(const CGamepad&) = delete;
    CGamepad& operator=(const CGamepad&) = delete;

    int Slot() const { return slot_; }
    bool Connected() const { return connected_; }
    // Stores the flag, tells the listener when it changed; a disconnected slot reads zero.
    void SetConnected(bool connected);
    const char* Description() const { return description_; }
    // At most 511 characters; written only when it differs.
    void SetDescription(const std::string& text);

    // The latest values become the previous ones; arrays of the slot's counts.
    void Update(const float* buttons, const float* axes);

    float ButtonThreshold() const { return threshold_; }
    void SetButtonThreshold(float threshold) { threshold_ = threshold; }
    float AxisDeadZone() const { return deadZone_; }
    void SetAxisDeadZone(float deadZone) { deadZone_ = deadZone; }
    float VibrationLeft() const { return vibrationLeft_; }
    float VibrationRight() const { return vibrationRight_; }
    // Each strength kept within 0..1.
    void SetVibration(float left, float right);
    // Pads here have no light to colour.
    void SetColour(uint32_t) {}

    // Mapped button words (see Gamepad_MapButton).
    bool ButtonDown(int button) const;
    bool ButtonPressed(int button) const;
    bool ButtonReleased(int button) const;
    float ButtonValue(int button) const;
    // A mapped axis word (see Gamepad_MapAxis), with the dead zone applied.
    float AxisValue(int axis) const;
    int ButtonCount() const { return buttonCount_; }
    int AxisCount() const { return axisCount_; }

private:
    // Current and previous values of the tested control; false when it does not exist.
    bool Values(int button, float* current, float* previous) const;
    float AxisButtonValue(int word, const float* axes) const;

    int slot_;
    bool connected_ = false;
    int buttonCount_, axisCount_;
    float* previousButtons_;
    float* currentButtons_;
    float* currentAxes_;
    float* previousAxes_;
    float threshold_ = 0.5f;
    float deadZone_ = 0.0f;
    float vibrationLeft_ = 0.0f, vibrationRight_ = 0.0f;
    char description_[kGamepadDescriptionSize] = {};
};

// Where connection changes go; empty: nowhere.
void Gamepad_SetConnectionListener(TGamepadConnectionListener listener);

// The index of the lowest set bit of a mask, 0 for an empty mask.
int Gamepad_LowestBit(uint32_t mask);
// Script index words to the words CGamepad reads: below 32768 unchanged, the gp_* button
// constants to button indices, the gp_* axis constants to axes (vertical ones inverted);
// any other word of 32768 or more to 0.
int Gamepad_MapButton(int word);
int Gamepad_MapAxis(int word);
