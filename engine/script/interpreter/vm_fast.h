// Fast forms of the interpreter's commonest instructions, and fused forms of the commonest
// instruction sequences, recognised on the stored words as they run.
#pragma once

#include <cstdint>

struct SVMContext;

// Runs the instruction whose word was just fetched (the program counter is past the word,
// at its operand) when a fast form applies, and any instructions fused with it; false, with
// nothing changed, when the general handlers must run it. The fast forms never fail: every
// case that could report an error is left to the general handlers.
bool VM_FastStep(SVMContext* context, uint32_t word);

// Moves the program counter to the branch target of the word just fetched and counts the
// branch; false after reporting a target outside the code.
bool VM_Branch(SVMContext* context, uint32_t word);
// Counts a branch that was not taken (every branch instruction counts one).
void VM_CountBranch();
