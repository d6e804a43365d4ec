// The debug overlay's switches.
#include "engine/debug/debug_flags.h"

uint32_t Debug_Flags = 0;
