// The argument check of the Steam, maker and checked sound builtins: an exact count and an
// exact kind per argument, a non-fatal run-time error otherwise.
#pragma once

#include "engine/code/vm_value.h"

// pattern holds one letter per expected argument: 'r' a real, 's' a string. The whole kind
// word must match, so a real marked as a container id is not a plain real. On a mismatch
// "Illegal argument count" or "Illegal argument type" is reported and false returned.
bool Builtin_CheckArgs(int argc, const VMValue* args, const char* pattern);
// Only the count; reports "Illegal argument count".
bool Builtin_CheckCount(int argc, int expected);
