// The joystick stage: the first stage after start-up detects the first two joysticks, and
// every stage turns their stick directions and first eight buttons into Mouse events.
#include "engine/io/joystick.h"
#include "engine/object/event.h"
#include "engine/room/event_lists.h"

namespace {

constexpr uint32_t kDetectRequest = 0x10000;
constexpr uint32_t kFirstAnswers = 0x1;
constexpr uint32_t kSecondAnswers = 0x2;

uint32_t g_flags = kDetectRequest;

// Events of one joystick: left, right, up, down from `first`, buttons 1..8 after `buttons`.
void PerformJoystick(int slot, int first, int buttons) {
    SJoystickPosition position;
    if (!Joystick_Source().Position(slot, &position)) return;
    const uint32_t x = position.axes[0], y = position.axes[1];
    if (x < 20000) ObjectLists_PerformListed(kEventMouse, first);
    if (x > 44000) ObjectLists_PerformListed(kEventMouse, first + 1);
    if (y < 20000) ObjectLists_PerformListed(kEventMouse, first + 2);
    if (y > 44000) ObjectLists_PerformListed(kEventMouse, first + 3);
    for (int n = 1; n <= 8; ++n)
        if (position.buttons & (1u << (n - 1))) ObjectLists_PerformListed(kEventMouse, buttons + n);
}

}  // namespace

void IO_DetectJoysticks() {
    SJoystickPosition position;
    g_flags &= ~(kFirstAnswers | kSecondAnswers);
    if (Joystick_Source().Position(0, &position)) g_flags |= kFirstAnswers;
    if (Joystick_Source().Position(1, &position)) g_flags |= kSecondAnswers;
}

void IO_RequestJoystickDetection() {
    g_flags = kDetectRequest;
}

void HandleJoysticks() {
    if (g_flags & kDetectRequest) {
        g_flags &= ~kDetectRequest;
        IO_DetectJoysticks();
    }
    if (g_flags & kFirstAnswers) PerformJoystick(0, 16, 20);
    if (g_flags & kSecondAnswers) PerformJoystick(1, 31, 35);
}
