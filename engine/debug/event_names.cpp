// Event display names and short names, and the key, mouse, other and asynchronous names.
#include "engine/debug/event_names.h"

#include "engine/object/object_table.h"

namespace {

const char kUnknown[] = "<unknown>";
const char kUnknownEvent[] = "<Unknown Event>";

std::string Numbered(const char* text, int number) {
    return text + std::to_string(number);
}

const char* NamedKey(int key) {
    switch (key) {
        case 0:
            return "<no key>";
        case 1:
            return "<any key>";
        case 8:
            return "<Backspace>";
        case 9:
            return "<Tab>";
        case 13:
            return "<Enter>";
        case 16:
            return "<Shift>";
        case 17:
            return "<Ctrl>";
        case 18:
            return "<Alt>";
        case 27:
            return "<Escape>";
        case 32:
            return "<Space>";
        case 33:
            return "<Page Up>";
        case 34:
            return "<Page Down>";
        case 35:
            return "<End>";
        case 36:
            return "<Home>";
        case 37:
            return "<Left>";
        case 38:
            return "<Up>";
        case 39:
            return "<Right>";
        case 40:
            return "<Down>";
        case 45:
            return "<Insert>";
        case 46:
            return "<Delete>";
        case 106:
            return "Keypad *";
        case 107:
            return "Keypad +";
        case 109:
            return "Keypad -";
        case 110:
            return "Keypad .";
        case 111:
            return "Keypad /";
        default:
            return kUnknown;
    }
}

// The joystick names of the mouse table: directions at base + 0..3, buttons at base + 5..12.
std::string JoystickName(int joystick, int offset) {
    static const char* const kDirections[] = {"Left", "Right", "Up", "Down"};
    const std::string prefix = "Joystick " + std::to_string(joystick) + " ";
    if (offset >= 0 && offset < 4) return prefix + kDirections[offset];
    if (offset >= 5 && offset <= 12) return prefix + Numbered("Button ", offset - 4);
    return kUnknown;
}

}  // namespace

std::string Event_KeyName(int key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key)) + "-key";
    if (key >= 96 && key <= 105) return Numbered("Keypad-", key - 96);
    if (key >= 112 && key <= 123) return Numbered("F", key - 111);
    return NamedKey(key);
}

std::string Event_MouseName(int subtype) {
    static const char* const kButtons[] = {"Left Button",     "Right Button",  "Middle Button",
                                           "No Button",       "Left Pressed",  "Right Pressed",
                                           "Middle Pressed",  "Left Released", "Right Released",
                                           "Middle Released", "Mouse Enter",   "Mouse Leave"};
    static const char* const kGlobal[] = {
        "Glob Left Button",   "Glob Right Button",   "Glob Middle Button",
        "Glob Left Pressed",  "Glob Right Pressed",  "Glob Middle Pressed",
        "Glob Left Released", "Glob Right Released", "Glob Middle Released"};
    if (subtype >= 0 && subtype <= 11) return kButtons[subtype];
    if (subtype >= 16 && subtype <= 28) return JoystickName(1, subtype - 16);
    if (subtype >= 31 && subtype <= 43) return JoystickName(2, subtype - 31);
    if (subtype >= 50 && subtype <= 58) return kGlobal[subtype - 50];
    if (subtype == 60) return "Mouse Wheel Up";
    if (subtype == 61) return "Mouse Wheel Down";
    return kUnknown;
}

std::string Event_OtherName(int subtype) {
    static const char* const kFirst[] = {
        "Outside Room", "Intersect Boundary", "Game Start",    "Game End",    "Room Start",
        "Room End",     "No More Lives",      "Animation End", "End Of Path", "No More Health"};
    if (subtype >= 0 && subtype <= 9) return kFirst[subtype];
    if (subtype >= 10 && subtype <= 25) return Numbered("User Defined ", subtype - 10);
    if (subtype == 30) return "Close Button";
    if (subtype >= 40 && subtype <= 47) return Numbered("Outside View ", subtype - 40);
    if (subtype >= 50 && subtype <= 57) return Numbered("Boundary View ", subtype - 50);
    if (subtype == 58) return "Animation Update";
    return kUnknown;
}

std::string Event_AsyncName(int subtype) {
    switch (subtype) {
        case 60:
            return "Image Loaded";
        case 61:
            return "Sound Loaded";
        case 62:
            return "HTTP";
        case 63:
            return "Dialog";
        case 67:
            return "Cloud";
        case 68:
            return "Networking";
        case 69:
            return "Steam";
        case 70:
            return "Social";
        case 71:
            return "Push";
        case 72:
            return "Save-Load";
        case 73:
            return "Audio Recording";
        case 74:
            return "Audio Playback";
        case 75:
            return "System Event";
        default:
            return kUnknown;
    }
}

std::string Event_StepPrefix(int subtype) {
    if (subtype == 1) return "Begin";
    if (subtype == 2) return "End";
    return std::string();
}

std::string Event_GetDisplayName(int type, int subtype) {
    switch (type) {
        case 0:
            return "Create Event";
        case 1:
            return "Destroy Event";
        case 2:
            return Numbered("Alarm Event for alarm ", subtype);
        case 3:
            return Numbered(" Step Event", subtype);
        case 4:
            return std::string(" Step Event") + Object_GetName(subtype);
        case 5:
            return "Keyboard Event for " + Event_KeyName(subtype) + " Key";
        case 6:
            return "Mouse Event for " + Event_MouseName(subtype);
        case 7:
            if (subtype < 60) return "Other Event: " + Event_OtherName(subtype);
            return "Async Event: " + Event_AsyncName(subtype);
        case 8:
            return "Draw Event";
        case 9:
            return "Key Press Event for " + Event_KeyName(subtype) + " Key";
        case 10:
            return "Key Release Event for " + Event_KeyName(subtype) + " Key";
        default:
            return kUnknownEvent;
    }
}

std::string Event_GetShortName(int type, int subtype) {
    switch (type) {
        case 0:
            return "Create";
        case 1:
            return "Destroy";
        case 2:
            return Numbered("Alarm ", subtype);
        case 3:
            return Event_StepPrefix(subtype) + "Step";
        case 4:
            return Object_GetName(subtype);
        case 5:
            return Event_KeyName(subtype);
        case 6:
            return Event_MouseName(subtype);
        case 7:
            return subtype > 59 ? Event_AsyncName(subtype) : Event_OtherName(subtype);
        case 8:
            return "Draw";
        case 9:
            return "press " + Event_KeyName(subtype);
        case 10:
            return "release " + Event_KeyName(subtype);
        default:
            return kUnknownEvent;
    }
}
