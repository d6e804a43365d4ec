// The four gamepad slots: start-up and shut-down, the device scan, the step update and the
// descriptions of the device kinds.
#include "engine/io/gamepad_slots.h"

#include <memory>
#include <vector>

#include "engine/io/gamepad.h"
#include "engine/io/gamepad_source.h"
#include "engine/io/io_main.h"
#include "engine/io/joystick.h"
#include "engine/loader/game_data.h"
#include "engine/platform/console_log.h"

namespace {

constexpr int kDefaultSlots = 4;
// The header's function-class bit that says the game uses gamepads.
constexpr int64_t kGamepadFunctionClass = 4;

std::vector<std::unique_ptr<CGamepad>> g_slots;
bool g_loaded = false;
bool g_warned = false;

// Scans and updates run only for a game that uses gamepads, on a system that has them.
bool Enabled() {
    return g_loaded && (GameData().header.functionClasses & kGamepadFunctionClass) != 0;
}

const char* KindDescription(int kind) {
    switch (kind) {
        case kGamepadKindGamepad:
            return "Xbox 360 Controller (XInput STANDARD GAMEPAD)";
        case kGamepadKindWheel:
            return "Xbox 360 Controller (XInput WHEEL)";
        case kGamepadKindArcadeStick:
            return "Xbox 360 Controller (XInput ARCADE STICK)";
        case kGamepadKindFlightStick:
            return "Xbox 360 Controller (XInput FLIGHT STICK)";
        case kGamepadKindDancePad:
            return "Xbox 360 Controller (XInput DANCE PAD)";
        case kGamepadKindGuitar:
            return "Xbox 360 Controller (XInput GUITAR)";
        case kGamepadKindDrumKit:
            return "Xbox 360 Controller (XInput DRUM KIT)";
        default:
            return nullptr;
    }
}

// An unknown kind leaves the description as it was.
void ReadDescription(CGamepad& pad) {
    int kind = kGamepadKindUnknown;
    if (!Gamepad_Source().GetKind(pad.Slot(), &kind)) return;
    if (const char* text = KindDescription(kind)) pad.SetDescription(text);
}

// A disconnected slot has no description (a slot never connected has none either).
void Disconnect(CGamepad& pad) {
    pad.SetDescription("");
    pad.SetConnected(false);
}

void ApplyState(CGamepad& pad, const SGamepadState& state) {
    float buttons[kGamepadButtons];
    for (int j = 0; j < kGamepadButtons; ++j)
        buttons[j] = (state.buttons & (1u << j)) ? 1.0f : 0.0f;
    buttons[kGamepadLeftTrigger] = state.leftTrigger / 256.0f;
    buttons[kGamepadRightTrigger] = state.rightTrigger / 256.0f;
    constexpr float kThumbScale = 1.0f / 32768.0f;
    const float axes[kGamepadAxes] = {state.thumbLX * kThumbScale, state.thumbLY * kThumbScale,
                                      state.thumbRX * kThumbScale, state.thumbRY * kThumbScale};
    pad.Update(buttons, axes);
}

// A strength 0..1 as a motor word, truncated.
uint16_t MotorWord(float strength) {
    return static_cast<uint16_t>(strength * 65535.0f);
}

}  // namespace

void Gamepad_Init() {
    Gamepad_Shutdown();
    g_warned = false;
    g_loaded = Gamepad_Source().Load();
    Gamepad_SetCount(kDefaultSlots);
    for (int slot = 0; slot < kDefaultSlots; ++slot)
        g_slots[slot] = std::make_unique<CGamepad>(slot, kGamepadButtons, kGamepadAxes);
    XInput_ScanDevices();
    IO_SetGamepadUpdate(Gamepad_StepUpdate);
}

void Gamepad_Shutdown() {
    IO_SetGamepadUpdate(nullptr);
    g_slots.clear();
    if (g_loaded) Gamepad_Source().Unload();
    g_loaded = false;
}

void Gamepad_SetCount(int count) {
    g_slots.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

int Gamepad_Count() {
    return static_cast<int>(g_slots.size());
}

CGamepad* Gamepad_Get(int slot) {
    if (slot < 0 || slot >= Gamepad_Count()) return nullptr;
    return g_slots[static_cast<size_t>(slot)].get();
}

bool Gamepad_IsSupported() {
    return g_loaded;
}

void XInput_ScanDevices() {
    if (!Enabled()) return;
    IGamepadSource& source = Gamepad_Source();
    source.Poll();
    for (int user = 0; user < kGamepadUsers; ++user) {
        CGamepad* pad = Gamepad_Get(user);
        if (!pad) continue;
        SGamepadState state;
        if (!source.GetState(user, &state)) {
            Disconnect(*pad);
        } else if (!pad->Connected()) {
            pad->SetConnected(true);
            ReadDescription(*pad);
        }
    }
}

void XInput_Update() {
    if (!Enabled()) return;
    IGamepadSource& source = Gamepad_Source();
    source.Poll();
    for (int user = 0; user < kGamepadUsers; ++user) {
        CGamepad* pad = Gamepad_Get(user);
        if (!pad || !pad->Connected()) continue;
        SGamepadState state;
        if (!source.GetState(user, &state)) {
            Disconnect(*pad);
            continue;
        }
        ApplyState(*pad, state);
        source.SetVibration(user, MotorWord(pad->VibrationLeft()),
                            MotorWord(pad->VibrationRight()));
    }
}

void XInput_WarnMissing() {
    if (g_loaded || g_warned) return;
    g_warned = true;
    RunnerConsole().Output("!!!!! xinput1_3.dll not found. Gamepad support disabled");
}

void Gamepad_OnDeviceChange() {
    IO_RequestJoystickDetection();
    XInput_ScanDevices();
}

void Gamepad_StepUpdate() {
    if (g_loaded && Gamepad_Source().TakeDeviceChange()) Gamepad_OnDeviceChange();
    XInput_Update();
}
