// Where the gamepad slots read their pads: four users, each answering a state query with a
// button word, two trigger bytes and four signed 16-bit thumb values, taking vibration
// strengths and naming its device kind. SDL's game controllers by default; tests replace it.
#pragma once

#include <cstdint>

inline constexpr int kGamepadUsers = 4;

// Device kinds of a pad's capabilities.
enum EGamepadKind : int {
    kGamepadKindUnknown = 0,
    kGamepadKindGamepad = 1,
    kGamepadKindWheel = 2,
    kGamepadKindArcadeStick = 3,
    kGamepadKindFlightStick = 4,
    kGamepadKindDancePad = 5,
    kGamepadKindGuitar = 6,
    kGamepadKindDrumKit = 8,
};

struct SGamepadState {
    uint16_t buttons = 0;  // kPad* bits of engine/io/gamepad.h
    uint8_t leftTrigger = 0, rightTrigger = 0;
    int16_t thumbLX = 0, thumbLY = 0, thumbRX = 0, thumbRY = 0;  // stick up is positive
};

class IGamepadSource {
public:
    virtual ~IGamepadSource() = default;
    // Starts the source; false when pads cannot be read at all on this system.
    virtual bool Load() = 0;
    virtual void Unload() = 0;
    // Brings the devices' values up to date before a scan or an update.
    virtual void Poll() {}
    // False when no pad answers for that user (0..3).
    virtual bool GetState(int user, SGamepadState* out) = 0;
    virtual bool GetKind(int user, int* kind) = 0;
    // Motor strengths 0..65535; a pad without motors ignores them.
    virtual void SetVibration(int user, uint16_t left, uint16_t right) = 0;
    // True once after devices were added or removed.
    virtual bool TakeDeviceChange() = 0;
};

// The source in use (SDL's game controllers unless replaced); returns the previous one.
// Null puts SDL's back.
IGamepadSource* Gamepad_SetSource(IGamepadSource* source);
IGamepadSource& Gamepad_Source();
// SDL's game controllers, whichever source is in use.
IGamepadSource& Gamepad_SdlSource();
