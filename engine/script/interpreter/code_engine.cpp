// The hooks Code_Run and CCode::Compile reach the compiler and the interpreters through.
#include "engine/script/interpreter/code_engine.h"

#include "engine/code/code_run.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/interpreter/tree_exec.h"
#include "engine/script/interpreter/vm_exec.h"

void CodeEngine_Install() {
    SCodeEngineHooks hooks;
    hooks.buildTree = Compiler_BuildTree;
    hooks.generateBytecode = Compiler_GenerateBytecode;
    hooks.freeTree = Compiler_FreeTree;
    hooks.executeBytecode = VM_ExecuteCode;
    hooks.runTree = Tree_Run;
    Code_SetEngineHooks(hooks);
}
