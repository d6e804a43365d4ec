// Running a code object: the one entry for events, creation code, script bodies and
// extension code. Compiled entries are called directly; runtime-compiled code goes to the
// interpreters through hooks that those modules install.
#pragma once

#include "engine/code/vm_value.h"

class CCode;
class CObjectInstance;
class VMBuffer;

// What the runtime compiler and the two interpreters provide; any hook may be absent, and
// code that needs an absent one fails with an error text saying so.
struct SCodeEngineHooks {
    // Lexer, name resolution, parser and tree pass over code->GetText(); fills code->tree,
    // folds a constant expression into code->constant with kind eCode_Constant. False after
    // recording the compile error.
    bool (*buildTree)(CCode* code) = nullptr;
    // Emits bytecode and its debug line table for the built tree; null for no instructions.
    void (*generateBytecode)(CCode* code, VMBuffer** bytecode, VMBuffer** debugLines) = nullptr;
    void (*freeTree)(CCode* code) = nullptr;
    // The bytecode interpreter; the value left on its stack goes to result.
    bool (*executeBytecode)(CCode* code, CObjectInstance* self, CObjectInstance* other,
                            VMValue* result) = nullptr;
    // The code-tree interpreter ("-oldexec"); false when the run ended with an error.
    bool (*runTree)(CCode* code, CObjectInstance* self, CObjectInstance* other,
                    VMValue* result) = nullptr;
};
void Code_SetEngineHooks(const SCodeEngineHooks& hooks);

// On by default; "-oldexec" turns it off, so runtime-compiled code runs from its tree.
void Code_SetBytecodeGeneration(bool on);
bool Code_BytecodeGeneration();

// True on success, false after an error was recorded. A compiled entry never touches result.
bool Code_Run(CObjectInstance* self, CObjectInstance* other, CCode* code, VMValue* result);
// On failure the recorded error is reported (not fatal) and the error flag cleared.
bool Code_RunChecked(CObjectInstance* self, CObjectInstance* other, CCode* code, VMValue* result);
// On failure result becomes the string "ERROR" and the error text stays recorded.
bool Code_RunForResult(CObjectInstance* self, CObjectInstance* other, CCode* code, VMValue* result);

// Used by CCode: compiles through the hooks, and frees a tree.
bool Code_CompileWithHooks(CCode* code);
void Code_FreeTreeOf(CCode* code);
