// The window-input handlers and the step copy of the window-side input state.
#include "engine/io/window_input.h"

#include <cstring>
#include <functional>
#include <utility>

#include "engine/base/command_line.h"
#include "engine/base/game_options.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/window_state.h"
#include "engine/host/window.h"
#include "engine/io/dialog_box_screen.h"
#include "engine/io/io_state.h"
#include "engine/io/joystick.h"
#include "engine/room/instance_commands.h"

namespace {

// What a deactivation towards another application raises (the maker group's pause event).
std::function<void()> g_pauseEvent;

constexpr uint16_t kBackspace = 8;
constexpr uint32_t kTouchLeftButton = kIOTouchDown | 3u;

bool ValidButton(int button) {
    return button >= 1 && button <= kIOMouseButtons;
}

void SetPointer(uint32_t flags, int x, int y) {
    STouchPoint& point = IO_State().windowTouch[0];
    point.flags = flags;
    point.x = x;
    point.y = y;
    point.extra = 0;
}

// The first copy takes the window side from the step side, so what was set before the first
// step (keyboard_string, io_clear ...) is not undone by the window's zeroed copy.
void TakeWindowFromStep() {
    SIOState& io = IO_State();
    const SIOStepState& s = io.step;
    SIOWindowState& w = io.window;
    std::memcpy(w.typed, s.typed, sizeof w.typed);
    w.lastKey = s.lastKey;
    w.lastChar = s.lastChar;
    w.currentKey = s.currentKey;
    std::memcpy(w.keyHeld, s.keyHeld, sizeof w.keyHeld);
    std::memcpy(w.keyPressed, s.keyPressed, sizeof w.keyPressed);
    std::memcpy(w.keyReleased, s.keyReleased, sizeof w.keyReleased);
    w.lastButton = s.lastButton[0];
    w.currentButton = s.currentButton[0];
    std::memcpy(w.buttonHeld, s.buttonHeld, sizeof w.buttonHeld);
    std::memcpy(w.buttonPressed, s.buttonPressed, sizeof w.buttonPressed);
    std::memcpy(w.buttonReleased, s.buttonReleased, sizeof w.buttonReleased);
    w.wheelUp = s.wheelUp[0];
    w.wheelDown = s.wheelDown[0];
    w.firstCopy = false;
}

// The system cursor in screen coordinates: the window's corner plus the client position.
void ReadCursorScreenPosition() {
    SIOState& io = IO_State();
    int left = 0, top = 0;
    if (const host::Window* window = Window_Get()) window->GetPosition(&left, &top);
    io.step.cursorScreenX = left + io.window.mouseX;
    io.step.cursorScreenY = top + io.window.mouseY;
}

}  // namespace

// A box in the window is offered the input first; what it takes never reaches the game.
void IO_OnKeyDown(int key, bool repeat) {
    if (DialogBox_TakeKeyDown(key)) return;
    const int k = IO_MapKey(key);
    if (k < 0 || k >= kIOKeyCount) return;
    SIOWindowState& w = IO_State().window;
    w.lastKey = k;
    w.currentKey = k;
    if (w.keyHeld[k] != 1 && !repeat) w.keyPressed[k] = 1;
    w.keyHeld[k] = 1;
}

void IO_OnKeyUp(int key) {
    if (DialogBox_TakeKeyUp(key)) return;
    const int k = IO_MapKey(key);
    if (k < 0 || k >= kIOKeyCount) return;
    SIOWindowState& w = IO_State().window;
    if (k == w.currentKey) w.currentKey = 0;
    // Pressed stays: a tap between two steps is seen as pressed and released, not held.
    w.keyHeld[k] = 0;
    w.keyReleased[k] = 1;
}

void IO_OnChar(uint16_t unit) {
    if (DialogBox_TakeCharacter(unit)) return;
    SIOState& io = IO_State();
    uint16_t* typed = io.window.typed;
    io.window.lastChar = unit;
    if (io.typedLength >= kIOTypedLimit - 1) {
        // A full text starts again from its last unit.
        typed[0] = typed[io.typedLength - 1];
        io.typedLength = 1;
    }
    if (unit == kBackspace && typed[0] != 0) {
        if (io.typedLength > 0) --io.typedLength;
        typed[io.typedLength] = 0;
        return;
    }
    if (unit < 32) {
        typed[io.typedLength] = 0;
        return;
    }
    typed[io.typedLength++] = unit;
    typed[io.typedLength] = 0;
}

void IO_OnMouseMove(int x, int y) {
    if (DialogBox_TakeMouseMove(x, y)) return;
    SIOWindowState& w = IO_State().window;
    w.mouseX = x;
    w.mouseY = y;
}

void IO_OnMouseDown(int button, int x, int y) {
    if (DialogBox_TakeMouseDown(button, x, y) || !ValidButton(button)) return;
    SIOWindowState& w = IO_State().window;
    w.lastButton = w.currentButton = button;
    if (w.buttonHeld[button - 1] == 0) w.buttonPressed[button - 1] = 1;
    w.buttonHeld[button - 1] = 1;
    if (button == 1) SetPointer(kTouchLeftButton, x, y);
}

void IO_OnMouseUp(int button, int x, int y) {
    if (DialogBox_TakeMouseUp(button, x, y) || !ValidButton(button)) return;
    SIOWindowState& w = IO_State().window;
    w.currentButton = 0;
    // Unlike keys, a click between two steps leaves only released.
    w.buttonHeld[button - 1] = 0;
    w.buttonPressed[button - 1] = 0;
    w.buttonReleased[button - 1] = 1;
    if (button == 1) SetPointer(0, x, y);
}

void IO_OnWheelUp(int, int, int, bool& handled) {
    IO_State().window.wheelUp = 1;
    handled = true;
}

void IO_OnWheelDown(int, int, int, bool& handled) {
    IO_State().window.wheelDown = 1;
    handled = true;
}

void IO_PlatformOptionsHook(const IniFile&) {}

int IO_CopyWindowInput() {
    SIOState& io = IO_State();
    SIOWindowState& w = io.window;
    SIOStepState& s = io.step;
    if (w.firstCopy) TakeWindowFromStep();
    ReadCursorScreenPosition();

    s.mouseX = s.deviceX[0] = io.touch[0].x = w.mouseX;
    s.mouseY = s.deviceY[0] = io.touch[0].y = w.mouseY;
    io.touch[0].extra = 0;
    s.lastChar = w.lastChar;
    std::memcpy(s.typed, w.typed, sizeof s.typed);
    s.currentKey = w.currentKey;
    std::memcpy(s.keyHeld, w.keyHeld, sizeof s.keyHeld);
    s.lastKey = w.lastKey;
    s.currentButton[0] = w.currentButton;
    s.lastButton[0] = w.lastButton;
    std::memcpy(s.buttonHeld, w.buttonHeld, sizeof w.buttonHeld);
    // Or'ed like the other edges: the step's clearing already emptied them.
    s.wheelDown[0] |= w.wheelDown;
    s.wheelUp[0] |= w.wheelUp;

    for (int k = 0; k < kIOKeyCount; ++k) {
        s.keyPressed[k] |= w.keyPressed[k];
        s.keyReleased[k] |= w.keyReleased[k];
    }
    for (int b = 0; b < kIOMouseButtons; ++b) {
        s.buttonPressed[b] |= w.buttonPressed[b];
        s.buttonReleased[b] |= w.buttonReleased[b];
    }

    std::memset(w.keyPressed, 0, sizeof w.keyPressed);
    std::memset(w.keyReleased, 0, sizeof w.keyReleased);
    w.wheelUp = w.wheelDown = 0;
    std::memset(w.buttonPressed, 0, sizeof w.buttonPressed);
    std::memset(w.buttonReleased, 0, sizeof w.buttonReleased);
    return 0;
}

void IO_SetWindowPauseEvent(std::function<void()> pauseEvent) {
    g_pauseEvent = std::move(pauseEvent);
}

void IO_InstallWindowHandlers() {
    SWindowHandlers handlers;
    handlers.keyDown = [](int key, int, bool repeat) { IO_OnKeyDown(key, repeat); };
    handlers.keyUp = [](int key, int) { IO_OnKeyUp(key); };
    handlers.character = [](uint32_t character) {
        IO_OnChar(static_cast<uint16_t>(character & 0xFFFF));
    };
    handlers.mouseMove = IO_OnMouseMove;
    handlers.mouseDown = IO_OnMouseDown;
    handlers.mouseUp = IO_OnMouseUp;
    handlers.wheelUp = IO_OnWheelUp;
    handlers.wheelDown = IO_OnWheelDown;
    handlers.detectJoysticks = IO_DetectJoysticks;
    handlers.pauseEvent = [] {
        if (g_pauseEvent) g_pauseEvent();
    };
    // Alt+Enter as the game's options allow it; Alt+F4 ends a game only when another game
    // started it and waits for it to end.
    handlers.setFullscreen = Window_SetFullscreen;
    handlers.altEnterAllowed = [] { return g_GameOptions.AltEnterFullScreen(); };
    handlers.exitTargetSet = [] { return !CommandLine_Options().exitPath.empty(); };
    handlers.gameEnd = F_GameEnd_Direct;
    Window_SetHandlers(std::move(handlers));
}
