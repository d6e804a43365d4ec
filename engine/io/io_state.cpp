// The step state's accessors, the key map, the typed text and the clears of both sides.
#include "engine/io/io_state.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/code/utf8.h"

namespace {

// The one input state of the program. The step side is what the accessors below read; the window
// side is filled between steps.
SIOState g_io;

bool ValidKey(int key) {
    return key >= 0 && key < kIOKeyCount;
}
bool ValidDevice(int device) {
    return device >= 0 && device < kIOMouseDevices;
}
bool ValidButton(int button) {
    return button >= 1 && button <= kIOMouseButtons;
}
// Buttons are stored device by device: with three buttons each, button 1 of device 1 is at 3. Both
// arguments must be checked before this is used.
int ButtonIndex(int button, int device) {
    return device * kIOMouseButtons + button - 1;
}

uint8_t ButtonFlag(const uint8_t* flags, int button, int device) {
    if (!ValidButton(button) || !ValidDevice(device)) return 0;
    return flags[ButtonIndex(button, device)];
}

// -1 any of the three, 0 none of them, 1..3 that one.
bool CheckButton(const uint8_t* flags, int button, int device) {
    // A device out of range answers false even for button 0, so "none pressed" is not reported for
    // it.
    if (!ValidDevice(device)) return false;
    const uint8_t* own = flags + device * kIOMouseButtons;
    const bool any = own[0] || own[1] || own[2];
    if (button == -1) return any;
    if (button == 0) return !any;
    // Any other number, such as 4 or -2, answers false.
    return ValidButton(button) && own[button - 1] != 0;
}

}  // namespace

SIOState& IO_State() {
    return g_io;
}

// Goes further than IO_Clear: all mouse devices, the pointer positions, the touch points and the
// key map return to their defaults too.
void IO_ResetState() {
    g_io.step = SIOStepState{};
    g_io.window = SIOWindowState{};
    g_io.typedLength = 0;
    for (auto& point : g_io.touch)
        point = STouchPoint{};
    for (auto& point : g_io.windowTouch)
        point = STouchPoint{};
    IO_UnsetKeyMap();
}

// Both sides are emptied, as keys left on the window side could be published again by the next
// step. The typed text and the mouse stay as they are.
void IO_ClearKeys() {
    SIOStepState& s = g_io.step;
    SIOWindowState& w = g_io.window;
    s.lastKey = s.currentKey = w.lastKey = w.currentKey = 0;
    s.lastChar = w.lastChar = 0;
    std::memset(s.keyHeld, 0, sizeof s.keyHeld);
    std::memset(s.keyPressed, 0, sizeof s.keyPressed);
    std::memset(s.keyReleased, 0, sizeof s.keyReleased);
    std::memset(w.keyHeld, 0, sizeof w.keyHeld);
    std::memset(w.keyPressed, 0, sizeof w.keyPressed);
    std::memset(w.keyReleased, 0, sizeof w.keyReleased);
}

void IO_Clear() {
    SIOStepState& s = g_io.step;
    SIOWindowState& w = g_io.window;
    // A zero in the first unit makes the text empty; the units behind it keep their old values, so
    // readers must stop at the terminator.
    s.typed[0] = w.typed[0] = 0;
    g_io.typedLength = 0;
    IO_ClearKeys();
    s.lastButton[0] = s.currentButton[0] = w.lastButton = w.currentButton = 0;
    s.wheelUp[0] = s.wheelDown[0] = w.wheelUp = w.wheelDown = 0;
    // The first kIOMouseButtons entries of the step arrays belong to device 0, the only device the
    // window arrays cover. Other devices keep their flags.
    for (int b = 0; b < kIOMouseButtons; ++b) {
        s.buttonHeld[b] = s.buttonPressed[b] = s.buttonReleased[b] = 0;
        w.buttonHeld[b] = w.buttonPressed[b] = w.buttonReleased[b] = 0;
    }
}

// ---- keyboard

uint8_t IO_KeyDown(int key) {
    return ValidKey(key) ? g_io.step.keyHeld[key] : 0;
}
uint8_t IO_KeyPressed(int key) {
    return ValidKey(key) ? g_io.step.keyPressed[key] : 0;
}
uint8_t IO_KeyReleased(int key) {
    return ValidKey(key) ? g_io.step.keyReleased[key] : 0;
}

// Finds the first key from "from" to "last" that is held, pressed or released. Both ends are
// clamped to the table, so when nothing is found the result follows the clamped last: a last of
// 300 gives kIOKeyCount, not 301.
int IO_NextActiveKey(int from, int last) {
    const SIOStepState& s = g_io.step;
    int key = std::max(from, 0);
    last = std::min(last, kIOKeyCount - 1);
    // Eight keys at a time: most steps hold no key at all.
    for (; key + 8 <= last + 1; key += 8) {
        // memcpy reads the eight flags without asking for alignment. The words are only tested for
        // non-zero, so byte order does not matter.
        uint64_t held, pressed, released;
        std::memcpy(&held, s.keyHeld + key, 8);
        std::memcpy(&pressed, s.keyPressed + key, 8);
        std::memcpy(&released, s.keyReleased + key, 8);
        if (held | pressed | released) break;
    }
    // Finds the exact key in the block that stopped the loop above, or checks the fewer than eight
    // keys left over.
    for (; key <= last; ++key)
        if (s.keyHeld[key] || s.keyPressed[key] || s.keyReleased[key]) return key;
    return last + 1;
}

void IO_KeyClear(int key) {
    if (!ValidKey(key)) return;
    SIOStepState& s = g_io.step;
    SIOWindowState& w = g_io.window;
    s.keyHeld[key] = s.keyPressed[key] = s.keyReleased[key] = 0;
    w.keyHeld[key] = w.keyPressed[key] = w.keyReleased[key] = 0;
}

int IO_GetLastKey() {
    return g_io.step.lastKey;
}
void IO_SetLastKey(int key) {
    g_io.step.lastKey = g_io.window.lastKey = key;
    // Only the window side's current key is reset; IO_GetCurrentKey still returns the step's.
    g_io.window.currentKey = 0;
}
int IO_GetCurrentKey() {
    return g_io.step.currentKey;
}
void IO_SetCurrentKey(int key) {
    // Changes the current step alone, and a key out of range leaves the old value standing.
    if (ValidKey(key)) g_io.step.currentKey = key;
}

uint16_t IO_GetLastChar() {
    return g_io.step.lastChar;
}
void IO_SetLastChar(int character) {
    // The low byte, sign-extended.
    const auto unit = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(character)));
    // A character of 65 stays 65, but 200 has its top bit set and is stored as 0xFFC8, read back
    // as 65480.
    g_io.step.lastChar = g_io.window.lastChar = unit;
}

std::string IO_GetKeyboardString() {
    std::string text;
    // The length is capped at kIOTypedLimit, so the scan for the terminator stays bounded.
    const size_t length = Utf16_Length(g_io.step.typed, kIOTypedLimit);
    for (size_t i = 0; i < length; ++i)
        UTF8_EncodeChar(text, g_io.step.typed[i]);
    return text;
}

void IO_SetKeyboardString(const char* text) {
    uint16_t* typed = g_io.step.typed;
    int length = 0;
    // A null pointer is treated as empty text.
    if (text) {
        const std::string_view view(text);
        size_t pos = 0;
        // Text beyond kIOTypedLimit units is dropped, which keeps the entry at that index free for
        // the terminator.
        while (pos < view.size() && length < kIOTypedLimit)
            typed[length++] = UTF8_DecodeChar(view, pos);
    }
    typed[length] = 0;
    // typedLength has to match the terminator's place, so every change of the text sets both.
    g_io.typedLength = length;
    // The window side gets the same text, or the two sides would disagree about what has been
    // typed.
    std::memcpy(g_io.window.typed, typed, sizeof g_io.window.typed);
}

int IO_MapKey(int code) {
    return ValidKey(code) ? g_io.keyMap[code] : code;
}
void IO_SetKeyMap(int code, int key) {
    // The target key is not checked; a code mapped outside the table reads as not held in
    // IO_KeyDown.
    if (ValidKey(code)) g_io.keyMap[code] = key;
}
void IO_UnsetKeyMap() {
    for (int code = 0; code < kIOKeyCount; ++code)
        g_io.keyMap[code] = code;
}

// ---- mouse

uint8_t IO_ButtonDown(int button, int device) {
    return ButtonFlag(g_io.step.buttonHeld, button, device);
}
uint8_t IO_ButtonPressed(int button, int device) {
    return ButtonFlag(g_io.step.buttonPressed, button, device);
}
uint8_t IO_ButtonReleased(int button, int device) {
    return ButtonFlag(g_io.step.buttonReleased, button, device);
}
uint8_t IO_WheelUp(int device) {
    return ValidDevice(device) ? g_io.step.wheelUp[device] : 0;
}
uint8_t IO_WheelDown(int device) {
    return ValidDevice(device) ? g_io.step.wheelDown[device] : 0;
}

int IO_GetLastButton(int device) {
    return ValidDevice(device) ? g_io.step.lastButton[device] : 0;
}
int IO_GetCurrentButton(int device) {
    return ValidDevice(device) ? g_io.step.currentButton[device] : 0;
}
// Writes the step side alone, where IO_SetLastKey writes both.
void IO_SetLastButton(int button, int device) {
    if (ValidButton(button) && ValidDevice(device)) g_io.step.lastButton[device] = button;
}
void IO_SetCurrentButton(int button, int device) {
    if (ValidButton(button) && ValidDevice(device)) g_io.step.currentButton[device] = button;
}

void IO_ButtonClear(int button, int device) {
    if (!ValidButton(button) || !ValidDevice(device)) return;
    SIOStepState& s = g_io.step;
    const int i = ButtonIndex(button, device);
    s.buttonHeld[i] = s.buttonPressed[i] = s.buttonReleased[i] = 0;
    // The window side has flags for device 0 only, which is why it is indexed by the button alone
    // below.
    if (device != 0) return;
    SIOWindowState& w = g_io.window;
    w.buttonHeld[button - 1] = w.buttonPressed[button - 1] = w.buttonReleased[button - 1] = 0;
}

// Unlike IO_ButtonDown, this and the two checks below also take -1 for any button and 0 for none.
bool IO_MouseCheckButton(int button, int device) {
    return CheckButton(g_io.step.buttonHeld, button, device);
}
bool IO_MouseCheckButtonPressed(int button, int device) {
    return CheckButton(g_io.step.buttonPressed, button, device);
}
bool IO_MouseCheckButtonReleased(int button, int device) {
    return CheckButton(g_io.step.buttonReleased, button, device);
}
