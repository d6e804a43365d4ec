// The code-tree interpreter ("-oldexec"): runs a compiled code object by walking its tree.
// Errors are recorded with their position, never thrown; a run fails only on an error.
#pragma once

#include "engine/code/vm_value.h"

class CCode;
class CObjectInstance;

// Result codes of tree statements.
enum ETreeResult : int {
    kTreeDone = 0,
    kTreeError = -1,
    kTreeExit = -2,  // also return
    kTreeBreak = -3,
    kTreeContinue = -4,
};

// Runs nested deeper than this (scripts calling scripts) fail with kTreeNestingMessage.
inline constexpr int kTreeRunNestingLimit = 200;
inline constexpr const char* kTreeNestingMessage = "Stack overflow...: scripts nested too deeply.";

// Runs the tree of a compiled code object into result; false after recording an error.
bool Tree_Run(CCode* code, CObjectInstance* self, CObjectInstance* other, VMValue* result);
