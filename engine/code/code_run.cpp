// The code execution entry and the compile step that hands text to the runtime compiler.
#include "engine/code/code_run.h"

#include "engine/base/profile_markers.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_object.h"
#include "engine/code/code_run_compiled.h"
#include "engine/code/vm_array.h"

namespace {
SCodeEngineHooks g_hooks;
// The flag steers both compiling and running of code made from text. An object compiled while it
// is off has a tree but no bytecode; run while it is on, it ends at the empty-bytecode test and
// does nothing.
bool g_bytecodeGeneration = true;

// Always returns false, so a caller can record the error and leave in one statement. The code
// object must not be null, as its text and kind go into the error.
bool Fail(CCode* code, const char* message) {
    Code_Error_SetCompileError(code->GetText(), code->kind, 0, message);
    return false;
}

void CopyConstant(CCode* code, VMValue* result) {
    // The old result is released before it is overwritten. The object keeps its own constant, so
    // it can be run again.
    VMValue_Free(result);
    VMValue_Copy(result, &code->constant);
}
}  // namespace

void Code_SetEngineHooks(const SCodeEngineHooks& hooks) {
    g_hooks = hooks;
}
void Code_SetBytecodeGeneration(bool on) {
    g_bytecodeGeneration = on;
}
bool Code_BytecodeGeneration() {
    return g_bytecodeGeneration;
}

bool Code_CompileWithHooks(CCode* code) {
    if (!g_hooks.buildTree) return Fail(code, "the script compiler is not available");
    if (!g_hooks.buildTree(code)) return false;
    // A folded constant also keeps its debug text; the generator emits nothing for it.
    if (g_bytecodeGeneration && g_hooks.generateBytecode) {
        VM_Free(code->debugSource);
        code->debugSource = VM_DuplicateString(code->GetText());
        VMBuffer* bytecode = nullptr;
        VMBuffer* lines = nullptr;
        g_hooks.generateBytecode(code, &bytecode, &lines);
        // An empty buffer is dropped so that the object holds either runnable bytecode or null.
        if (bytecode && bytecode->Size() == 0) {
            delete bytecode;
            bytecode = nullptr;
        }
        // The code object owns both buffers from here on and deletes them in its destructor.
        code->bytecode = bytecode;
        code->debugLines = lines;
    }
    return true;
}

void Code_FreeTreeOf(CCode* code) {
    if (code->tree && g_hooks.freeTree) g_hooks.freeTree(code);
    // Clearing the pointer keeps a second call from freeing the same tree again.
    code->tree = nullptr;
}

bool Code_Run(CObjectInstance* self, CObjectInstance* other, CCode* code, VMValue* result) {
    // A tree's store may run code (a setter performing an event): that code indexes as its own
    // interpreter does.
    struct SPlainIndexScope {
        // The member initializer saves the flag before the constructor body clears it, and the
        // destructor restores it on every return path.
        bool saved = Code_IndexZeroIsPlain;
        SPlainIndexScope() { Code_IndexZeroIsPlain = false; }
        ~SPlainIndexScope() { Code_IndexZeroIsPlain = saved; }
    } plainIndex;
    // The game's compiled entries run the same way whichever interpreter is chosen.
    if (Code_RunIfCompiled(self, other, code)) return true;
    CodeErrorState.errorFlag = false;
    // True means the code ran or there was nothing to run. The error flag is cleared only after
    // the compiled path has been ruled out, so an entry run there leaves through the return above
    // it.
    if (!code) return true;
    if (code->kind == eCode_Constant) {
        CopyConstant(code, result);
        return true;
    }
    // Constants have already returned, so they open no profile scope.
    const SProfileScope profile(kProfileCode, code->codeIndex);
    // Objects made by index never take the tree path, whatever the flag says.
    if (code->madeFromText && !g_bytecodeGeneration) {
        if (!code->compiled) return Fail(code, "Internal Error: Executing non-compiled code->");
        if (!self || !other) return Fail(code, "Internal Error: Executing code for nil instance.");
        if (!g_hooks.runTree) return Fail(code, "the code-tree interpreter is not available");
        return g_hooks.runTree(code, self, other, result);
    }
    // An object made by index without a record ends here as a success, with the result untouched.
    if (!code->bytecode || code->bytecode->Size() == 0) return true;
    if (!g_hooks.executeBytecode) return Fail(code, "the bytecode interpreter is not available");
    g_hooks.executeBytecode(code, self, other, result);
    return true;
}

bool Code_RunChecked(CObjectInstance* self, CObjectInstance* other, CCode* code, VMValue* result) {
    if (Code_Run(self, other, code, result)) return true;
    Code_Error_Report(CodeErrorState.errorText, false);
    // Clearing the flag after the non-fatal report keeps this failure from being seen by code that
    // runs later.
    CodeErrorState.errorFlag = false;
    return false;
}

bool Code_RunForResult(CObjectInstance* self, CObjectInstance* other, CCode* code,
                       VMValue* result) {
    if (Code_Run(self, other, code, result)) return true;
    // Whatever the failed run left in the result is released before the text replaces it. Nothing
    // is reported here, and the error flag is left as the run set it.
    VMValue_Free(result);
    VMValue_SetString(result, "ERROR");
    return false;
}
