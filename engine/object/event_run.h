// Running an event handler's code, in line for the dispatcher, which runs every handler of a
// step: CEvent::Run is this.
#pragma once

#include "engine/code/code_run.h"
#include "engine/code/code_run_compiled.h"
#include "engine/object/event.h"
#include "engine/variable/script_arguments.h"

// The code run with the drag-and-drop relative flag cleared; false when the run failed. A
// compiled handler, as nearly every handler of a step is, sets no result and cannot fail: it
// runs without the result and the checked run around it.
inline bool Event_RunCode(const CEvent& event, CObjectInstance* self, CObjectInstance* other) {
    const bool relative = Argument_Relative;
    Argument_Relative = false;
    bool ok = true;
    if (!Code_RunIfCompiled(self, other, event.GetCode())) {
        VMValue result{};
        VMValue_SetUndefined(&result);
        ok = Code_RunChecked(self, other, event.GetCode(), &result);
        VMValue_Free(&result);
    }
    Argument_Relative = relative;
    return ok;
}
