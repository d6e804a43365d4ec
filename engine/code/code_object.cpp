// Code objects: construction by text and by index, compilation through the compiler's
// hooks, and release of everything an object owns.
#include "engine/code/code_object.h"

#include <cstring>

#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_run.h"
#include "engine/platform/memory_manager.h"

namespace {
CCode* g_indexedHead = nullptr;
int g_indexedCount = 0;

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

VMBuffer::~VMBuffer() {
    if (owned_) VM_Free(const_cast<uint8_t*>(data_));
}

CCode::CCode(const char* sourceText, bool expression)
    : kind(expression ? eCode_Expression : eCode_Statements),
      constant{},
      madeFromText(true),
      sourceText_(sourceText) {}

CCode::CCode(int index, bool expression)
    : kind(expression ? eCode_Expression : eCode_Statements),
      compiled(true),
      constant{},
      codeIndex(index),
      madeFromText(false),
      sourceText_("") {
    if (Code_Source() == ECodeSource::kCompiled) {
        compiledEntry = Code_CompiledEntry(index);
        if (compiledEntry) name = VM_DuplicateString(compiledEntry->name);
        debugSource = const_cast<char*>(sourceText_);  // the game's empty text, never freed
    } else if (Code_Source() == ECodeSource::kBytecode) {
        const char* recordName = nullptr;
        const uint8_t* code = nullptr;
        uint32_t length = 0;
        if (Code_BytecodeRecord(index, &recordName, &code, &length)) {
            name = VM_DuplicateString(recordName);
            bytecode = new VMBuffer(code, static_cast<int32_t>(length), false);
            // The side file's text and line table serve error reports and the debugger; the
            // text stays "" without one, so no reader meets a null text.
            if (const char* text = Code_DebugText(index)) sourceText_ = text;
            debugSource = const_cast<char*>(Code_DebugText(index));
            const uint8_t* words = nullptr;
            uint32_t bytes = 0;
            if (Code_DebugLines(index, &words, &bytes))
                debugLines = new VMBuffer(words, static_cast<int32_t>(bytes), false);
        } else {
            // No record: no name, no bytecode, and the empty text is its debug text too.
            debugSource = const_cast<char*>(sourceText_);
        }
    }
    if (index >= 0) {
        next = g_indexedHead;
        g_indexedHead = this;
        ++g_indexedCount;
    }
}

CCode::~CCode() {
    if (!madeFromText && codeIndex >= 0) {
        for (CCode** link = &g_indexedHead; *link; link = &(*link)->next) {
            if (*link == this) {
                *link = next;
                --g_indexedCount;
                break;
            }
        }
    }
    Code_FreeTreeOf(this);
    VMValue_Free(&constant);
    delete bytecode;
    delete debugLines;
    if (madeFromText) VM_Free(debugSource);  // else it points into the debug side file
    VM_Free(name);
}

bool CCode::Compile(const char* newName) {
    VM_Free(name);
    name = VM_DuplicateString(newName ? newName : "");
    for (char* c = name; c && *c; ++c)
        if (IsWhiteSpace(*c)) *c = '_';
    if (compiled) {
        Code_Error_SetCompileError(sourceText_, kind, 0,
                                   "Internal Error: Recompiling compiled code.");
        return false;
    }
    if (!Code_CompileWithHooks(this)) return false;
    compiled = true;
    return true;
}

CCode* Code_IndexedList() {
    return g_indexedHead;
}
int Code_IndexedCount() {
    return g_indexedCount;
}

void* Code_Alloc(size_t size) {
    return MEM_ALLOC(size);
}
void Code_Free(void* block) {
    MemoryManager_Release(block);
}
