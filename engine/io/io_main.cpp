// Input start-up, the per-step update, shut-down and the mouse's room position.
#include "engine/io/io_main.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/base/command_line.h"
#include "engine/io/gamepad_slots.h"
#include "engine/io/input_recording.h"
#include "engine/io/io_state.h"
#include "engine/io/joystick.h"
#include "engine/io/virtual_buttons.h"
#include "engine/io/window_input.h"

namespace {

// May be empty, so IO_Update tests it before calling; calling an empty std::function throws.
std::function<void()> g_gamepadUpdate;
TWindowToRoom g_windowToRoom;

// The edges gathered while collecting: step state arrays, or'ed in.
struct SCollectedEdges {
    // Tells a running collection with no edges yet from no collection at all.
    bool on = false;
    uint8_t keyPressed[kIOKeyCount] = {};
    uint8_t keyReleased[kIOKeyCount] = {};
    uint8_t wheelUp[kIOMouseDevices] = {};
    uint8_t wheelDown[kIOMouseDevices] = {};
    uint8_t buttonPressed[kIOMouseDevices * kIOMouseButtons] = {};
    uint8_t buttonReleased[kIOMouseDevices * kIOMouseButtons] = {};
};
SCollectedEdges g_collected;

// Both arrays must have the same length N, so a mismatch between the step state and
// SCollectedEdges fails to compile.
template <size_t N>
void OrInto(uint8_t (&to)[N], const uint8_t (&from)[N]) {
    for (size_t k = 0; k < N; ++k)
        to[k] |= from[k];
}

// The step's edges of one side or'ed into the other's: both sides name them alike.
template <class To, class From>
void OrEdges(To& to, const From& from) {
    OrInto(to.keyPressed, from.keyPressed);
    OrInto(to.keyReleased, from.keyReleased);
    OrInto(to.wheelUp, from.wheelUp);
    OrInto(to.wheelDown, from.wheelDown);
    OrInto(to.buttonPressed, from.buttonPressed);
    OrInto(to.buttonReleased, from.buttonReleased);
}

// Held flags, last and current keys and the pointer position are left alone, since they carry over
// from step to step.
void ClearStepEdges() {
    SIOStepState& s = IO_State().step;
    std::memset(s.keyPressed, 0, sizeof s.keyPressed);
    std::memset(s.keyReleased, 0, sizeof s.keyReleased);
    std::memset(s.wheelUp, 0, sizeof s.wheelUp);
    std::memset(s.wheelDown, 0, sizeof s.wheelDown);
    std::memset(s.buttonPressed, 0, sizeof s.buttonPressed);
    std::memset(s.buttonReleased, 0, sizeof s.buttonReleased);
}

}  // namespace

void IO_Init() {
    // Drops a collection still open from before, so its edges cannot reach the first steps after
    // start-up.
    g_collected = SCollectedEdges{};
    IO_ResetState();
    IO_Clear();
    const SCommandLineOptions& options = CommandLine_Options();
    IO_OpenRecording(options.recordFile, options.record, options.playback);
    IO_RequestJoystickDetection();
    IO_InitVirtualButtons();
}

void IO_Update() {
    // Cleared before the source is chosen: a playback that ends or meets a damaged record leaves
    // the step state alone, and the previous step's edges would otherwise fire again.
    ClearStepEdges();
    if (IO_PlayingBack()) {
        IO_PlaybackStep();
    } else {
        // The copy comes first because the gamepads and the virtual buttons work on top of the
        // step it publishes.
        IO_CopyWindowInput();
        if (g_gamepadUpdate) g_gamepadUpdate();
        IO_UpdateVirtualButtons();
    }
    // Recording comes last so that the record holds what the gamepads and virtual buttons added,
    // and a replay needs neither.
    if (IO_Recording()) IO_RecordStep();
    if (g_collected.on) OrEdges(g_collected, IO_State().step);
}

void IO_CollectEdges() {
    // A second call must not restart the collection, or the edges gathered so far would be lost.
    if (g_collected.on) return;
    g_collected = SCollectedEdges{};
    g_collected.on = true;
    // The world freezes after this step's update: its edges are the first the world misses.
    OrEdges(g_collected, IO_State().step);
}

void IO_ApplyCollectedEdges() {
    if (!g_collected.on) return;
    // Key 32 pressed in the second of three frozen steps is set in keyPressed[32] again here, for
    // this step only, because the next IO_Update clears it. Held flags are not touched.
    OrEdges(IO_State().step, g_collected);
    g_collected = SCollectedEdges{};
}

void IO_Shutdown() {
    Gamepad_Shutdown();
    Joystick_Shutdown();
    IO_CloseRecording();
    IO_FreeVirtualButtons();
}

void IO_CopyTouchPoints() {
    SIOState& io = IO_State();
    std::memcpy(io.touch, io.windowTouch, sizeof io.touch);
}

void IO_SetGamepadUpdate(std::function<void()> update) {
    g_gamepadUpdate = std::move(update);
}

void IO_SetWindowToRoom(TWindowToRoom mapping) {
    g_windowToRoom = std::move(mapping);
}

void IO_MouseToRoom(double* x, double* y, int device) {
    *x = *y = 0;
    // The zeros already written are the answer for a device out of range.
    if (device < 0 || device >= kIOMouseDevices) return;
    const SIOStepState& s = IO_State().step;
    const int windowX = s.deviceX[device], windowY = s.deviceY[device];
    // When the mapping returns false, the lines below overwrite whatever it put into x and y.
    if (g_windowToRoom && g_windowToRoom(windowX, windowY, x, y)) return;
    *x = windowX;
    *y = windowY;
}

double IO_MouseRoomX(int device) {
    // Left unset on purpose: IO_MouseToRoom writes both values on every path.
    double x, y;
    IO_MouseToRoom(&x, &y, device);
    return x;
}

double IO_MouseRoomY(int device) {
    double x, y;
    IO_MouseToRoom(&x, &y, device);
    return y;
}
