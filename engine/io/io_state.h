// The keyboard and mouse state a game step sees, the window-side copy that the window-input
// handlers fill between steps, the key map and the pointer records.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kIOKeyCount = 256;
inline constexpr int kIOMouseDevices = 10;
inline constexpr int kIOMouseButtons = 3;  // 1 left, 2 right, 3 middle
inline constexpr int kIOTypedLimit = 1024;
inline constexpr int kIOTypedUnits = kIOTypedLimit + 1;  // and the terminator
inline constexpr int kIOTouchPoints = 128;
inline constexpr uint32_t kIOTouchDown = 0x80000000u;

// What scripts, events and builtins read during one step. The fields up to deviceX are the
// ones an input recording holds, in its order.
struct SIOStepState {
    uint16_t lastChar = 0;
    uint16_t typed[kIOTypedUnits] = {};
    int32_t lastKey = 0;
    int32_t currentKey = 0;
    uint8_t keyHeld[kIOKeyCount] = {};
    uint8_t keyReleased[kIOKeyCount] = {};
    uint8_t keyPressed[kIOKeyCount] = {};
    int32_t lastButton[kIOMouseDevices] = {};
    int32_t currentButton[kIOMouseDevices] = {};
    // Device-major: index = device * 3 + button - 1.
    uint8_t buttonHeld[kIOMouseDevices * kIOMouseButtons] = {};
    uint8_t buttonReleased[kIOMouseDevices * kIOMouseButtons] = {};
    uint8_t buttonPressed[kIOMouseDevices * kIOMouseButtons] = {};
    uint8_t wheelUp[kIOMouseDevices] = {};
    uint8_t wheelDown[kIOMouseDevices] = {};
    int32_t cursorScreenX = 0, cursorScreenY = 0;
    int32_t mouseX = 0, mouseY = 0;  // device 0 a second time
    // Not recorded: window client pixels of each device.
    int32_t deviceX[kIOMouseDevices] = {};
    int32_t deviceY[kIOMouseDevices] = {};
};

// What the window messages say since the last step copy (mouse device 0 only).
struct SIOWindowState {
    uint8_t keyHeld[kIOKeyCount] = {};
    uint8_t keyPressed[kIOKeyCount] = {};
    uint8_t keyReleased[kIOKeyCount] = {};
    int32_t lastKey = 0;
    int32_t currentKey = 0;
    uint16_t lastChar = 0;
    uint16_t typed[kIOTypedUnits] = {};
    uint8_t buttonHeld[kIOMouseButtons] = {};
    uint8_t buttonPressed[kIOMouseButtons] = {};
    uint8_t buttonReleased[kIOMouseButtons] = {};
    int32_t lastButton = 0;
    int32_t currentButton = 0;
    uint8_t wheelUp = 0, wheelDown = 0;
    int32_t mouseX = 0, mouseY = 0;
    bool firstCopy = true;  // the first step copy takes the window side from the step side
};

struct STouchPoint {
    uint32_t flags = 0;  // kIOTouchDown while the point is down
    int32_t x = 0, y = 0;
    int32_t spare = 0;
    int32_t extra = 0;  // cleared by every step copy
};

struct SIOState {
    SIOStepState step;
    SIOWindowState window;
    int typedLength = 0;  // one counter for both typed-text copies, 0..1,024
    int32_t keyMap[kIOKeyCount] = {};
    STouchPoint touch[kIOTouchPoints];        // what the step reads
    STouchPoint windowTouch[kIOTouchPoints];  // what the window side writes
};

SIOState& IO_State();

// Both sides zeroed, the first-copy flag set, the identity key map, no touch points.
void IO_ResetState();
void IO_Clear();
void IO_ClearKeys();

// ---- keyboard: codes outside 0..255 read 0 and are ignored by setters
uint8_t IO_KeyDown(int key);
// The first key from `from` to `last` held, pressed or released in the step state; last + 1
// when none is.
int IO_NextActiveKey(int from, int last);
uint8_t IO_KeyPressed(int key);
uint8_t IO_KeyReleased(int key);
void IO_KeyClear(int key);
int IO_GetLastKey();
void IO_SetLastKey(int key);
int IO_GetCurrentKey();
void IO_SetCurrentKey(int key);
uint16_t IO_GetLastChar();
void IO_SetLastChar(int character);
std::string IO_GetKeyboardString();           // UTF-8
void IO_SetKeyboardString(const char* text);  // null empties it
int IO_MapKey(int code);
void IO_SetKeyMap(int code, int key);
void IO_UnsetKeyMap();

// ---- mouse: device 0..9, button 1..3
uint8_t IO_ButtonDown(int button, int device);
uint8_t IO_ButtonPressed(int button, int device);
uint8_t IO_ButtonReleased(int button, int device);
uint8_t IO_WheelUp(int device);
uint8_t IO_WheelDown(int device);
int IO_GetLastButton(int device);
int IO_GetCurrentButton(int device);
void IO_SetLastButton(int button, int device);
void IO_SetCurrentButton(int button, int device);
void IO_ButtonClear(int button, int device);
// Button -1 any of 1..3, 0 none of them, 1..3 that one; anything else 0.
bool IO_MouseCheckButton(int button, int device);
bool IO_MouseCheckButtonPressed(int button, int device);
bool IO_MouseCheckButtonReleased(int button, int device);
