// Handles the debugger sends back are trusted only once found among the live objects: an
// array reachable from game state, a code object of the code list.
#pragma once

#include <cstdint>

class CCode;
struct VMArray;

// The array of that handle when some variable, argument, container or array reaches it.
const VMArray* Debug_FindLiveArray(uint64_t handle);
// The handle a code object is known by: its bytecode's address, else its own.
uint64_t Debug_CodeHandle(const CCode* code);
