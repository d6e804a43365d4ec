// A compiled entry's run in line: what Code_Run does for one, for callers that run many
// (every event handler of a step) and need no result, as a compiled entry never sets one.
#pragma once

#include "engine/base/error_state.h"
#include "engine/base/profile_markers.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_object.h"

// Runs code that is a compiled entry as Code_Run does (the error flag cleared, under the
// code's marker; such a run cannot fail) and answers true; any other code is left unrun.
inline bool Code_RunIfCompiled(CObjectInstance* self, CObjectInstance* other, const CCode* code) {
    if (!code || code->kind == eCode_Constant || !code->compiledEntry) return false;
    CodeErrorState.errorFlag = false;
    const SProfileScope profile(kProfileCode, code->codeIndex);
    if (code->compiledEntry->code) code->compiledEntry->code(self, other);
    return true;
}
