// Watch expressions: bytecode the debugger compiled, fixed up by name, checked instruction by
// instruction, then run on a bounded budget with errors kept from the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/code/vm_value.h"
#include "engine/debug/debug_wire.h"

// Watch bytecode larger than this is refused unseen.
inline constexpr uint32_t kWatchCodeMax = 64 * 1024;
// Instructions a watch may run, those of the scripts it calls included.
inline constexpr int64_t kWatchInstructionBudget = 1000000;

// Empty when every instruction is known, whole inside the code, and every branch lands on an
// instruction; else what is wrong.
std::string Debug_VerifyWatchCode(const uint8_t* code, size_t size);

// Command 9: reads the watches and writes n, then per watch its id and the result's value.
void Debug_EvaluateWatches(CUnitReader& r, CReplyWriter& w);

// The instance watches run on when the game is not stopped in bytecode; freed with the link.
void Debug_FreeWatchInstance();
