// The reference tables and variable slots the build gathers from the game sources
// (tools/refgather writes their contents): one variable record per name game code uses, with
// its instance and global slot, and one function record per builtin it calls by name.
#pragma once

#include <cstdint>

#include "engine/loader/compiled_game.h"

// -1 where the name is not used that way.
struct SGatheredSlots {
    int32_t instanceSlot;
    int32_t globalSlot;
};

// Each ends with a record whose name is null; the slots line up with the variables.
extern SCompiledVarRef g_gatheredVariables[];
extern const SGatheredSlots g_gatheredSlots[];
extern SCompiledFuncRef g_gatheredFunctions[];
extern const int32_t g_gatheredVariableCount;
extern const int32_t g_gatheredFunctionCount;
extern const int32_t g_gatheredInstanceSlots;
extern const int32_t g_gatheredGlobalSlots;
