// What the game-wide built-in variables need from modules built elsewhere: the current
// room with its backgrounds and views, input, the event dispatcher, the game header and
// the display. Each module fills its entries at start-up; an empty entry reads a neutral
// value (0, -1 for indices, no text) and drops writes, as without a room.
#pragma once

#include <functional>
#include <string>

// Numeric fields of the current room, its 8 backgrounds and its 8 views. Values cross as
// doubles already converted to the field's type (rounded ints, 0/1 bytes, floats).
enum class ERoomVariable {
    kWidth,
    kHeight,
    kPersistent,
    kBackgroundColour,  // unsigned
    kBackgroundShowColour,
    kViewsEnabled,
    kBackgroundVisible,
    kBackgroundForeground,
    kBackgroundIndex,
    kBackgroundX,
    kBackgroundY,
    kBackgroundHTiled,
    kBackgroundVTiled,
    kBackgroundXScale,
    kBackgroundYScale,
    kBackgroundHSpeed,
    kBackgroundVSpeed,
    kBackgroundBlend,
    kBackgroundAlpha,
    kViewVisible,
    kViewX,
    kViewY,
    kViewW,
    kViewH,
    kPortX,
    kPortY,
    kPortW,
    kPortH,
    kViewAngle,
    kViewHBorder,
    kViewVBorder,
    kViewHSpeed,
    kViewVSpeed,
    kViewObject,
    kViewSurface,
};

// The mouse (device 0, room coordinates) and keyboard state; the last character is a
// 16-bit code.
enum class EInputVariable {
    kMouseX,
    kMouseY,
    kMouseButton,
    kMouseLastButton,
    kKeyboardKey,
    kKeyboardLastKey,
    kKeyboardLastChar,
};

struct SGameVariableHooks {
    // ---- rooms; element is the background or view (0..7), else 0
    std::function<bool(ERoomVariable field, int element, double* value)> roomValue;
    std::function<void(ERoomVariable field, int element, double value)> setRoomValue;
    std::function<std::string()> roomCaption;
    std::function<void(const char* caption)> setRoomCaption;  // a copy replaces the caption
    std::function<int()> roomFirst;                           // of the room order
    std::function<int()> roomLast;
    // Command_RoomGoto. Empty: the room code is left pending for the end of the step and
    // transition_kind becomes 0, without the room's existence being checked.
    std::function<void(int room)> roomGoto;
    std::function<int()> instanceCount;    // entries of the current room's list
    std::function<int(int n)> instanceId;  // id of entry n, 0 <= n < count
    std::function<bool(int background, int* width, int* height)> backgroundSize;
    std::function<int()> transitionSteps;  // Transition_GetSteps
    std::function<void(int steps)> setTransitionSteps;

    // ---- input
    std::function<double(EInputVariable field)> inputValue;
    std::function<void(EInputVariable field, int value)> setInputValue;
    std::function<std::string()> keyboardString;  // UTF-8
    std::function<void(const char* text)> setKeyboardString;

    // ---- the event dispatcher
    std::function<void(int type, int subtype)> performEventAll;  // PerformEventAll
    std::function<int()> eventAction;  // the action number being performed

    // ---- the game header and files
    std::function<unsigned()> headerFirstWord;   // empty: 0 (before the header is read)
    std::function<std::string()> displayName;    // empty: the name before the header
    std::function<std::string()> projectName;    // empty: ""
    std::function<std::string()> tempDirectory;  // File_GetTempDirectory; "" for none

    // ---- display and asynchronous events
    std::function<int()> displayAa;                           // multisample mode flags
    std::function<bool(int* width, int* height)> windowSize;  // the window's client size
    std::function<int()> asyncLoad;                           // empty: -1, no delivery yet
};

// The table in use; tests install doubles and restore an empty one.
SGameVariableHooks& Variable_GameHooks();
