// The bytecode interpreter: runs a code object's bytecode for a self and an other
// instance; scripts called from bytecode run in the same machine through call frames.
#pragma once

#include <string>
#include <vector>

#include "engine/code/vm_value.h"

class CCode;
class CObjectInstance;
class CVariableList;
class VMBuffer;
struct SVMContext;

// What the interpreter needs from modules built elsewhere; every hook is optional.
struct SVMHooks {
    // Calls extension function `index` into result (zeroed); false leaves real 0.
    bool (*callExtension)(int index, int argc, VMValue* args, VMValue* result) = nullptr;
    // The tree's path, which also runs extension functions written as script code for self
    // and other; without it the tree calls through callExtension.
    bool (*callExtensionFor)(int index, CObjectInstance* self, CObjectInstance* other, int argc,
                             VMValue* args, VMValue* result) = nullptr;
    // Keeps the window responsive during long loops (every 4,096th branch).
    void (*pumpMessages)() = nullptr;
};
void VM_SetHooks(const SVMHooks& hooks);
// Calls extension function `index` through the hook, for both interpreters; result stays
// real 0 without a hook or when the call fails. False when it failed or could not be made.
bool VM_CallExtension(int index, int argc, VMValue* args, VMValue* result);
bool VM_CallExtensionFor(int index, CObjectInstance* self, CObjectInstance* other, int argc,
                         VMValue* args, VMValue* result);
// script_execute's own call form (id 499999): the first argument, taken as an integer, is the
// index of the script to run and is dropped from the arguments. False, nothing changed, when
// there is no argument.
bool VM_TakeScriptExecuteTarget(int* script, VMValue** args, int* argc);
// "-trace": logs script runs, builtin calls and script calls on the runner console.
void VM_SetTrace(bool on);
extern bool VM_TraceOn;
// On by default: the translation and the fast steps run what they can. Off, the general step
// runs every instruction (tests compare both ways).
extern bool VM_Accelerated;

// Bounds of a run: script calls nested within it, and runs nested in one another through the
// builtins and events they call (each on the native stack). Past either the run ends with the
// "Stack overflow..." box and its caller goes on.
inline constexpr int kVMCallDepthLimit = 1 << 16;
inline constexpr int kVMRunNestingLimit = 256;

// Runs the bytecode; the value left on top of the stack goes to result (when not null).
// False when the run stopped on an error (only possible while errors are suppressed).
bool VM_Execute(const char* name, CObjectInstance* self, CObjectInstance* other,
                const VMBuffer* bytecode, VMValue* result, const VMBuffer* debugLines,
                const char* debugSource, const std::vector<std::string>* strings);
// The loop over a prepared context.
void VM_Interpret(SVMContext* context, VMValue* result);
// Runs a runtime-compiled code object's bytecode (the code-execution hook).
bool VM_ExecuteCode(CCode* code, CObjectInstance* self, CObjectInstance* other, VMValue* result);

// The pool of local-variable lists: one per running call, reused emptied.
CVariableList* VM_AllocLocals();
void VM_ReleaseLocals(CVariableList* list);
void VM_FreeLocalsPool();
