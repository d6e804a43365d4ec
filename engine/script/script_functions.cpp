// The script_ builtins: script queries by index and running a script chosen at run time.
#include "engine/script/script_functions.h"

#include <algorithm>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "engine/variable/script_arguments.h"

namespace {

// script_execute passes at most this many arguments after the script index.
constexpr int kPassedArgumentLimit = kScriptArgumentCount - 1;

// With no arguments the test stops at argc and gives 0.0, so args is not read.
void F_ScriptExists(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetReal(result, argc >= 1 && Script_IsValid(Code_GetArgInt(args, 0)) ? 1.0 : 0.0);
}

void F_ScriptGetName(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // A missing argument becomes index -1, which the table answers with "<undefined>".
    VMValue_SetString(result, Script_GetName(argc >= 1 ? Code_GetArgRoundedInt(args, 0) : -1));
}

void F_ScriptGetText(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    const CScript* script = argc >= 1 ? Script_Get(Code_GetArgRoundedInt(args, 0)) : nullptr;
    // Null for a bad index and also for a script whose code is not carried as text; both give the
    // empty string.
    const char* text = script ? script->GetSource() : nullptr;
    VMValue_SetString(result, text ? text : "");
}

void F_ScriptExecute(VMValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                     VMValue* args) {
    // The kind is tested before the number is read, since the real field only means something for
    // a real value. On this early return the result is left as the caller set it.
    if (argc < 1 || args[0].Kind() != KIND_REAL ||
        !Script_IsValid(Real_RoundToInt32(args[0].real))) {
        Code_Error_Report("Trying to execute non-existing script.", false);
        return;
    }
    const int index = Real_RoundToInt32(args[0].real);
    // The script index itself is not passed on. With sixteen argument slots the limit is 15: a
    // call with 4 arguments passes 3, one with 20 passes 15 and drops the rest.
    const int passed = std::clamp(argc - 1, 0, kPassedArgumentLimit);
    // Script_Run saves the argument values but not their count, so the count is kept here;
    // otherwise a calling script would see the inner call's count afterwards.
    const int savedCount = Argument_Count;
    Argument_Count = passed;
    // The script writes into a local value that starts undefined, so a script that returns
    // nothing, or has empty bytecode, yields undefined.
    VMValue scriptResult{};
    VMValue_SetUndefined(&scriptResult);
    const bool ran = Script_Run(index, self, other, passed, &scriptResult, args + 1);
    Argument_Count = savedCount;
    if (!ran) Code_Error_Report(CodeErrorState.errorText, false);
    VMValue_Copy(result, &scriptResult);
    // The copy above gives the caller its own value, so the local one is released separately.
    VMValue_Free(&scriptResult);
}

}  // namespace

void Script_RegisterFunctions() {
    Code_Function_Register("script_exists", F_ScriptExists, 1);
    Code_Function_Register("script_get_name", F_ScriptGetName, 1);
    Code_Function_Register("script_name", F_ScriptGetName, 1);
    Code_Function_Register("script_get_text", F_ScriptGetText, 1);
    Code_Function_Register("script_execute", F_ScriptExecute, -1);
}
