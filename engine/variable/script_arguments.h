// The argument globals argument0 .. argument15, the argument count and the drag-and-drop
// relative flag, with the built-in variables that read and write them.
#pragma once

#include "engine/code/vm_value.h"

inline constexpr int kScriptArgumentCount = 16;

// Filled by every script call the engine makes; real 0 at start.
extern VMValue Argument_Values[kScriptArgumentCount];
// argument_count: set by the bytecode call instruction only.
extern int Argument_Count;
// argument_relative: the relative option of the drag-and-drop action being run.
extern bool Argument_Relative;

// Registers argument_relative, argument, argument0 .. argument15 and argument_count, in
// that order, into the built-in variable table.
void Variable_RegisterArgumentVariables();
// K when the built-in variable of that id is argumentK (which reads Argument_Values[K] as it
// stands), else -1.
int Argument_NumberOfVariable(int32_t id);
// Releases the sixteen argument values (shut-down).
void Code_FreeArgumentValues();
