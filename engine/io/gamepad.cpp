// A gamepad slot's values, edges and dead zone, and the gp_* constant translation.
#include "engine/io/gamepad.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/platform/console_log.h"
#include "engine/platform/memory_manager.h"

namespace {

// Keeps two snapshots of a pad's buttons and axes as floats and derives presses, releases and axis
// values from them. Update moves the current snapshot into the previous one, so an edge lasts from
// one Update to the next. Script words go through Gamepad_MapButton or Gamepad_MapAxis first,
// because the readers treat high bits as flags. One connection listener serves all the slots.
TGamepadConnectionListener g_listener;

// The arrays come from the memory manager, so the destructor must give them back through
// MemoryManager_Release, not delete.
float* NewValues(int count) {
    return static_cast<float*>(MemoryManager_Allocate(sizeof(float) * static_cast<size_t>(count),
                                                      __FILE__, __LINE__, true));
}

// gp_face1 .. gp_padr in order: the masks of their controls in a pad's button word; the
// triggers, which have no bit of their own, are placed at their fixed indices.
constexpr uint32_t kButtonConstantMasks[] = {
    kPadA,  kPadB,    kPadX,    kPadY,     kPadLeftShoulder, kPadRightShoulder,
    0,      0,        kPadBack, kPadStart, kPadLeftStick,    kPadRightStick,
    kPadUp, kPadDown, kPadLeft, kPadRight,
};
constexpr int kFirstButtonConstant = 32769;  // gp_face1
constexpr int kLeftTriggerConstant = 32775;  // gp_shoulderlb
constexpr int kRightTriggerConstant = 32776;
constexpr int kFirstAxisConstant = 32785;  // gp_axislh, gp_axislv, gp_axisrh, gp_axisrv

}  // namespace

CGamepad::CGamepad(int slot, int buttons, int axes)
    : slot_(slot),
      buttonCount_(buttons),
      axisCount_(axes),
      previousButtons_(NewValues(buttons)),
      currentButtons_(NewValues(buttons)),
      currentAxes_(NewValues(axes)),
      previousAxes_(NewValues(axes)) {
    RunnerConsole().Output("GAMEPAD: %d axis values (last) at 0x%x\n", axes,
                           static_cast<unsigned>(reinterpret_cast<uintptr_t>(previousAxes_)));
}

CGamepad::~CGamepad() {
    MemoryManager_Release(previousButtons_);
    MemoryManager_Release(currentButtons_);
    MemoryManager_Release(currentAxes_);
    MemoryManager_Release(previousAxes_);
}

void CGamepad::SetConnected(bool connected) {
    const bool changed = connected != connected_;
    connected_ = connected;
    // The listener runs after the flag is stored but before the values are cleared, so it sees the
    // new state and the last readings.
    if (changed && g_listener) g_listener(slot_, connected);
    if (!connected_) {
        // Clearing both snapshots means a button held at disconnection gives no release edge at
        // the default threshold.
        std::memset(previousButtons_, 0, sizeof(float) * static_cast<size_t>(buttonCount_));
        std::memset(currentButtons_, 0, sizeof(float) * static_cast<size_t>(buttonCount_));
        std::memset(currentAxes_, 0, sizeof(float) * static_cast<size_t>(axisCount_));
        std::memset(previousAxes_, 0, sizeof(float) * static_cast<size_t>(axisCount_));
    }
}

void CGamepad::SetDescription(const std::string& text) {
    // One byte less than the buffer, so the terminator copied below fits.
    const std::string kept = text.substr(0, kGamepadDescriptionSize - 1);
    if (kept == description_) return;
    std::memcpy(description_, kept.c_str(), kept.size() + 1);
}

void CGamepad::Update(const float* buttons, const float* axes) {
    const size_t buttonBytes = sizeof(float) * static_cast<size_t>(buttonCount_);
    const size_t axisBytes = sizeof(float) * static_cast<size_t>(axisCount_);
    // The old values must be saved before the new ones overwrite them, or both snapshots would
    // match and no edge would show.
    std::memcpy(previousButtons_, currentButtons_, buttonBytes);
    std::memcpy(previousAxes_, currentAxes_, axisBytes);
    std::memcpy(currentButtons_, buttons, buttonBytes);
    std::memcpy(currentAxes_, axes, axisBytes);
}

void CGamepad::SetVibration(float left, float right) {
    const auto clamp = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
    vibrationLeft_ = clamp(left);
    vibrationRight_ = clamp(right);
}

// An axis read as a button: its positive or (with the direction bit) negative side beyond
// the dead zone, as a magnitude.
float CGamepad::AxisButtonValue(int word, const float* axes) const {
    // Example: 0x3001 loses 0x1000 and leaves 0x2001, the negative side of axis 1. With a dead
    // zone of 0.2, a reading of -0.8 gives 0.8 and -0.2 gives 0. Unlike AxisValue, the result is
    // not rescaled.
    word &= ~(kGamepadAxisAsButton | kGamepadAxisIgnored);
    const bool negative = (word & kGamepadAxisNegative) != 0;
    const int axis = word & ~kGamepadAxisNegative;
    if (axis >= axisCount_) return 0;
    const float a = axes[axis];
    if (negative) return a < -deadZone_ ? std::fabs(a) : 0.0f;
    return a > deadZone_ ? a : 0.0f;
}

// On false the outputs are left unwritten, so callers must test the result before reading them, as
// the && chains below do.
bool CGamepad::Values(int button, float* current, float* previous) const {
    if (button < 0) return false;
    if (button & kGamepadAxisAsButton) {
        *current = AxisButtonValue(button, currentAxes_);
        *previous = AxisButtonValue(button, previousAxes_);
        return true;
    }
    if (button >= buttonCount_) return false;
    *current = currentButtons_[button];
    *previous = previousButtons_[button];
    return true;
}

bool CGamepad::ButtonDown(int button) const {
    float c, p;
    return Values(button, &c, &p) && c >= threshold_;
}

bool CGamepad::ButtonPressed(int button) const {
    float c, p;
    // With a threshold of 0.5, going from 0.3 to 0.7 is a press; a value of exactly 0.5 already
    // counts as down.
    return Values(button, &c, &p) && c >= threshold_ && p < threshold_;
}

bool CGamepad::ButtonReleased(int button) const {
    float c, p;
    return Values(button, &c, &p) && c < threshold_ && p >= threshold_;
}

float CGamepad::ButtonValue(int button) const {
    if (button < 0) return 0;
    if (button & kGamepadAxisAsButton) return AxisButtonValue(button, currentAxes_);
    return button < buttonCount_ ? currentButtons_[button] : 0.0f;
}

float CGamepad::AxisValue(int word) const {
    if (word < 0) return 0;
    // Word 0x1002 reads button 2. The value is returned as it is, with neither dead zone nor
    // inversion.
    if (word & kGamepadButtonAsAxis) {
        const int button = word - kGamepadButtonAsAxis;
        return button < buttonCount_ ? currentButtons_[button] : 0.0f;
    }
    float sign = 1;
    // This bit equals kGamepadConstantBase, so a plain script word below 32768 cannot carry it;
    // Gamepad_MapAxis sets it for the vertical axes.
    if (word & kGamepadAxisInverted) {
        sign = -1;
        word &= ~kGamepadAxisInverted;
    }
    if (word >= axisCount_) return 0;
    float v = currentAxes_[word];
    if (deadZone_ > 0) {
        const float magnitude = std::fabs(v);
        // A dead zone of 1 covers the whole range, the stick's end included.
        if (magnitude < deadZone_ || deadZone_ >= 1) return 0;
        // Stretches the rest of the range back to 0..1, so the value does not jump at the edge of
        // the dead zone. With a dead zone of 0.2, 0.6 gives 0.4 / 0.8 = 0.5 and 1 still gives 1.
        const float scaled = (magnitude - deadZone_) / (1 - deadZone_);
        v = v >= 0 ? scaled : -scaled;
    }
    return v * sign;
}

void Gamepad_SetConnectionListener(TGamepadConnectionListener listener) {
    g_listener = std::move(listener);
}

int Gamepad_LowestBit(uint32_t mask) {
    for (int bit = 0; bit < 32; ++bit)
        if (mask & (1u << bit)) return bit;
    return 0;
}

int Gamepad_MapButton(int word) {
    if (word < kGamepadConstantBase) return word;
    // The triggers must be caught before the table lookup: their entries there are 0, which would
    // yield index 0, the up button.
    if (word == kLeftTriggerConstant) return kGamepadLeftTrigger;
    if (word == kRightTriggerConstant) return kGamepadRightTrigger;
    // Example: 32769 gives n = 0, mask 0x1000 and so button index 12.
    const int n = word - kFirstButtonConstant;
    if (n >= 0 && n < static_cast<int>(std::size(kButtonConstantMasks)))
        return Gamepad_LowestBit(kButtonConstantMasks[n]);
    return 0;
}

int Gamepad_MapAxis(int word) {
    // Negative words pass through here too; AxisValue turns them into 0.
    if (word < kGamepadConstantBase) return word;
    switch (word - kFirstAxisConstant) {
        case 0:
            return 0;
        case 1:
            return 1 | kGamepadAxisInverted;
        case 2:
            return 2;
        case 3:
            return 3 | kGamepadAxisInverted;
        default:
            // An unknown constant therefore reads axis 0 instead of failing.
            return 0;
    }
}
