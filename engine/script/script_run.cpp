// Running a script by index with the argument globals saved, filled and restored.
#include <cstring>
#include <string>

#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_object.h"
#include "engine/code/code_run.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "engine/variable/script_arguments.h"

namespace {
// Runs one script inside a swap of the argument globals: the new arguments are copied, the old
// globals set aside, the code object or compiled entry run, and the old globals put back. The swap
// is what lets scripts call each other, as each nested run restores its caller's arguments. A
// failed run takes the same way out, with the script's name put before the error text.
constexpr size_t kScriptErrorTextLimit = 1023;
}  // namespace

bool Script_Run(int index, CObjectInstance* self, CObjectInstance* other, int argc, VMValue* result,
                VMValue* args) {
    CScript* script = Script_Get(index);
    if (!script) return false;
    // The argument globals hold sixteen values; a longer call cannot be served.
    if (argc < 0 || argc > kScriptArgumentCount || (argc > 0 && !args)) return false;
    CCode* code = script->GetCode();
    // Empty bytecode counts as success: the globals stay as they were and result is not written.
    if (code && code->bytecode && code->bytecode->Size() == 0) return true;

    // All arguments are copied before any global changes: they may be argument globals.
    VMValue filled[kScriptArgumentCount] = {};
    for (int i = 0; i < argc; ++i)
        VMValue_Copy(&filled[i], &args[i]);
    VMValue saved[kScriptArgumentCount];
    // These raw copies move ownership instead of adding a reference. The old values now belong to
    // saved and the new ones to the globals, so neither local array is freed here; doing so would
    // release the values twice.
    std::memcpy(static_cast<void*>(saved), Argument_Values, sizeof(saved));
    std::memcpy(static_cast<void*>(Argument_Values), filled, sizeof(filled));

    bool ok = true;
    if (code) {
        ok = Code_RunForResult(self, other, code, result);
        if (!ok) {
            const char* name = script->GetName();
            // Nested failures stack up from the outside in: when a calls b and b fails, the text
            // reads "In script a:", then "In script b:", then the error itself.
            std::string text = std::string("In script ") + (*name ? name : "<undefined>") + ":\n" +
                               CodeErrorState.errorText;
            // Cutting keeps the front, so the outermost script names survive and the end of a long
            // text is lost.
            if (text.size() > kScriptErrorTextLimit) text.resize(kScriptErrorTextLimit);
            CodeErrorState.errorText = text;
        }
    } else if (const SCompiledCodeEntry* entry = script->GetCompiledEntry();
               entry && entry->script) {
        // All sixteen slots get a pointer whatever argc is, so compiled code can address an
        // argument that was not passed and finds real 0 there.
        VMValue* pointers[kScriptArgumentCount];
        for (int i = 0; i < kScriptArgumentCount; ++i)
            pointers[i] = &Argument_Values[i];
        entry->script(self, other, result, argc, pointers);
    }

    // Frees what the globals hold now, including anything the script assigned to them, before the
    // saved values overwrite them.
    for (VMValue& value : Argument_Values)
        VMValue_Free(&value);
    std::memcpy(static_cast<void*>(Argument_Values), saved, sizeof(saved));
    return ok;
}
