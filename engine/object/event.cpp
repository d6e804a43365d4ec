// CEvent: loading a handler from its event record, compiling text code, running it.
#include "engine/object/event.h"

#include <cstdio>
#include <string>

#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_object.h"
#include "engine/code/code_run.h"
#include "engine/code/event_context.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/event_run.h"
#include "engine/object/object_table.h"
#include "engine/variable/script_arguments.h"

namespace {
// Turns an event record of the game data into a code object and runs it. Load follows the record
// to its first action and gives SetCode a code index or a text; Compile later names and compiles
// text code, and Run passes the handler to Event_RunCode. SetCode also tells the dispatch tables
// that their kept answers are out of date.
const char kSharedEmptyText[] = "";
TEventShortName g_shortName = nullptr;

// Offsets inside an action record.
constexpr uint32_t kActionCodeIndex = 32;
constexpr uint32_t kActionText = 60;
}  // namespace

void Event_SetShortNameHook(TEventShortName hook) {
    g_shortName = hook;
}

CEvent::~CEvent() {
    delete code_;
}

// Takes ownership of code and deletes the object held before, so the pointer already held must not
// be passed in again.
void CEvent::SetCode(CCode* code, const char* text) {
    delete code_;
    code_ = code;
    text_ = text;
    Object_EventTablesChanged();  // a handler without text counts as none
}

bool CEvent::Load(const uint8_t* form, size_t formSize, uint32_t recordOffset) {
    // Cleared first, so a record that cannot be read or has no actions leaves no handler behind.
    SetCode(nullptr, nullptr);
    uint32_t actionCount = 0;
    if (!GameData_ReadWord(form, formSize, static_cast<size_t>(recordOffset) + 4, &actionCount))
        return false;
    if (actionCount == 0) return true;
    uint32_t action = 0;
    if (!GameData_ReadWord(form, formSize, static_cast<size_t>(recordOffset) + 8, &action))
        return false;
    if (Code_Source() != ECodeSource::kText) {
        uint32_t codeIndex = 0;
        if (!GameData_ReadWord(form, formSize, static_cast<size_t>(action) + kActionCodeIndex,
                               &codeIndex))
            return false;
        // The shared text only has to be non-null: it marks the slot as a handler though the code
        // has no text here.
        SetCode(new CCode(static_cast<int>(codeIndex), false), kSharedEmptyText);
        return true;
    }
    uint32_t textOffset = 0;
    if (!GameData_ReadWord(form, formSize, static_cast<size_t>(action) + kActionText, &textOffset))
        return false;
    const char* text = GameData_TextAt(form, formSize, textOffset);
    // A null text still gets a code object, built from the empty text, but text_ stays null and
    // the slot counts as no handler.
    SetCode(new CCode(text ? text : kSharedEmptyText, false), text);
    return true;
}

// The name comes from the Event_Current globals, so they must describe this handler before the
// call.
bool CEvent::Compile() {
    if (!code_ || !code_->madeFromText || code_->compiled) return true;
    std::string shortName;
    if (g_shortName) {
        shortName = g_shortName(Event_CurrentType, Event_CurrentNumber);
    } else {
        shortName =
            "Event" + std::to_string(Event_CurrentType) + "_" + std::to_string(Event_CurrentNumber);
    }
    char name[256];
    std::snprintf(name, sizeof name, "Object.%s.%s.%d", Object_GetName(Event_CurrentObject),
                  shortName.c_str(), 0);
    if (code_->Compile(name)) return true;
    char message[1024];
    std::snprintf(message, sizeof message, "COMPILATION ERROR in code action\n%s",
                  CodeErrorState.errorText.c_str());
    VM_RuntimeError("%s", message);
    return false;
}

bool CEvent::Run(CObjectInstance* self, CObjectInstance* other) {
    return Event_RunCode(*this, self, other);
}
