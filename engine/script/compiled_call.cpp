// Direct script calls of compiled code.
#include "engine/script/compiled_call.h"

#include "engine/code/code_compiled.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"

VMValue* VM_CallScript(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                       int scriptIndex, VMValue** args) {
    const CScript* script = Script_Get(scriptIndex);
    const SCompiledCodeEntry* entry = script ? script->GetCompiledEntry() : nullptr;
    if (!entry || !entry->script) return result;
    return entry->script(self, other, result, argc, args);
}
