// Room transitions: the kinds a room change may name, the steps they would take, and the
// kinds scripts define. Transitions are kept but not drawn: a room change happens at the
// end of the frame that asked for it, whatever the kind.
#pragma once

#include <cstdint>
#include <string>

// True for the built-in kinds 1..21; any other logs "TransFunctionExists()".
bool TransFunctionExists(int32_t kind);
// Stores kind -> the function of that name; false (nothing stored) when no script or
// builtin has the name.
bool Transition_Define(int32_t kind, const char* name);
// Kinds below 1 or above 999,999 are ignored; a null name clears the entry's name.
void TransitionTable_Set(int32_t kind, const char* name, int32_t functionId);
void Transition_SetSteps(int32_t steps);  // values below 1 become 1
int32_t Transition_GetSteps();

// The defined kinds as stored (tests; the runner reads none of them).
int32_t TransitionTable_Size();
int32_t TransitionTable_Function(int32_t kind);         // -1 for none
const std::string* TransitionTable_Name(int32_t kind);  // null for none
// Back to no defined kinds and 80 steps (shut-down, tests).
void Transition_Reset();
