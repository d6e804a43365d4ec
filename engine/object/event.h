// CEvent: one handler of an object event or a timeline moment, holding the code object
// that runs when the event is performed.
#pragma once

#include <cstddef>
#include <cstdint>

class CCode;
class CObjectInstance;

// Event types of the object tables.
inline constexpr int kEventCreate = 0;
inline constexpr int kEventDestroy = 1;
inline constexpr int kEventAlarm = 2;
inline constexpr int kEventStep = 3;
inline constexpr int kEventCollision = 4;
inline constexpr int kEventKeyboard = 5;
inline constexpr int kEventMouse = 6;
inline constexpr int kEventOther = 7;
inline constexpr int kEventDraw = 8;
inline constexpr int kEventKeyPress = 9;
inline constexpr int kEventKeyRelease = 10;
inline constexpr int kEventTypeCount = 12;

// Other subtypes the engine itself performs.
inline constexpr int kOtherAnimationEnd = 7;
inline constexpr int kOtherEndOfPath = 8;

class CEvent {
public:
    CEvent() = default;
    virtual ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Reads the event record at the offset of the game data: the code of its first action
    // (a code index when the code is compiled or bytecode, else the action's text). False
    // when the record or its first action lies outside the data; an event without actions
    // loads as no handler.
    bool Load(const uint8_t* form, size_t formSize, uint32_t recordOffset);
    // Compiles text code under "Object.<object>.<event>.0"; code by index is ready already.
    bool Compile();
    // Runs the code with the drag-and-drop relative flag cleared; false when the run failed.
    bool Run(CObjectInstance* self, CObjectInstance* other);

    // Takes a code object (tests, run-time additions); the text marks it as a handler.
    void SetCode(CCode* code, const char* text);
    CCode* GetCode() const { return code_; }
    // Null means the slot holds no handler.
    const char* GetText() const { return text_; }

private:
    CCode* code_ = nullptr;       // owned
    const char* text_ = nullptr;  // not owned: inside the game data, or the shared ""
};

// The short event name used in compile names ("Create", "Step" ...); installed by the
// module that names events. Without one the name is "Event<type>_<number>".
using TEventShortName = const char* (*)(int type, int number);
void Event_SetShortNameHook(TEventShortName hook);
