// Loading and binding one script.
#include "engine/script/script.h"

#include <cstdio>

#include "engine/code/code_compiled.h"
#include "engine/code/code_object.h"
#include "engine/script/script_table.h"

// Keeps one script's name, source text and code in step with the way the game carries its code.
// Load records either a code index or an owned copy of the text, and Bind later turns that into a
// compiled entry or a code object, so Load has to come first. Loading, binding and deleting also
// move Script_TableGeneration on, which tells callers that code they looked up earlier may be
// gone.
CScript::CScript(const char* name) : name_(name ? name : "") {}

CScript::~CScript() {
    ++Script_TableGeneration;
    delete code_;
    VM_Free(source_);
}

bool CScript::Load(const SScriptRecord& record) {
    // Only the pointer is kept, so the record's name text has to outlive this script.
    name_ = record.name ? record.name : "";
    ++Script_TableGeneration;
    delete code_;
    // Bind deletes code_ again before replacing it, so a stale pointer left here would be deleted
    // twice.
    code_ = nullptr;
    VM_Free(source_);
    source_ = nullptr;
    if (Code_Source() != ECodeSource::kText)
        codeIndex_ = static_cast<int>(record.code);
    else
        source_ = VM_DuplicateString(record.source);
    return true;
}

bool CScript::Bind() {
    switch (Code_Source()) {
        case ECodeSource::kCompiled:
            ++Script_TableGeneration;
            compiledEntry_ = Code_CompiledEntry(codeIndex_);
            return true;
        case ECodeSource::kBytecode:
            ++Script_TableGeneration;
            delete code_;
            code_ = new CCode(codeIndex_, false);
            return true;
        case ECodeSource::kText:
        default: {
            ++Script_TableGeneration;
            delete code_;
            code_ = new CCode(source_ ? source_ : "", false);
            char name[256];
            std::snprintf(name, sizeof(name), "Script.%s", name_);
            return code_->Compile(name);
        }
    }
}
